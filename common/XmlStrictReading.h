#pragma once
// What every XML reader of the program shares beyond the nesting guard: closing tags checked against their
// elements, and what a reader meets but does not know (an element, an attribute, text where none belongs) told with
// its place instead of passed over. A damaged file is refused rather than opened with other contents, and a file of a
// later version says so.

#include <rapidxml/rapidxml.hpp>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace XmlReading {

using Node = rapidxml::xml_node<char>;
using Document = rapidxml::xml_document<char>;

// rapidxml's defaults (declarations, comments, DOCTYPE and processing instructions passed over) with closing tags
// checked.
constexpr int parseFlags = rapidxml::parse_validate_closing_tags;

// Markup a reader does not know, at a position in the parsed buffer; the reader owning the text names the place.
class UnknownMarkup : public std::runtime_error
{
public:
    UnknownMarkup(const std::string& what, const char* position) : std::runtime_error(what), where(position) {}
    const char* position() const { return where; }

private:
    const char* where;
};

// A text to parse: a zero-terminated copy the parser writes into (terminators, translated entities), and the text as
// it came, to count lines and columns in. A leading UTF-8 byte-order mark is dropped.
class SourceText
{
public:
    explicit SourceText(std::string_view text);

    bool empty() const { return original.empty(); }
    char* data() { return buffer.data(); }

    // "line 3, column 7" (counted from 1, columns in characters) of a position in data().
    std::string placeOf(const char* position) const;
    // Parses into document with parseFlags; the reason with its place when the markup does not read, else empty.
    std::string parse(Document& document);
    // The message of what a check found, with its place, and that a later version may have written the file.
    std::string told(const UnknownMarkup& error, bool laterVersion) const;

private:
    std::string original;
    std::vector<char> buffer;
};

std::string nameOf(const Node& node);

// Each throws UnknownMarkup.
[[noreturn]] void throwUnknownElement(const Node& element);
void checkAttributes(const Node& element, std::initializer_list<std::string_view> known);
// Only child elements: no text or CDATA beside them.
void checkHoldsElementsOnly(const Node& element);
// A value's element: no attribute, no child element, no CDATA.
void checkHoldsTextOnly(const Node& element);

// Whether the element's "version" reads as a number above ownVersion.
bool namesLaterVersion(const Node& element, float ownVersion);

} // namespace XmlReading
