#pragma once
// What every XML reader of the program shares beyond the nesting guard. A text is first read by a conforming XML
// parser (Qt's stream reader): only well-formed XML 1.0 in UTF-8 without a document type declaration goes on to
// rapidxml, whose tree the readers walk. The readers then hold the tree to their format: each element where the
// format has it and as often, each value the whole text of its element and within its range, and what they do not
// know (an element, an attribute, text where none belongs) told with its place instead of passed over. A damaged
// file is refused rather than opened with other contents, and a file of a later version says so.

#include <rapidxml/rapidxml.hpp>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace XmlReading {

using Node = rapidxml::xml_node<char>;
using Attribute = rapidxml::xml_attribute<char>;
using Document = rapidxml::xml_document<char>;

// Closing tags checked; comments and processing instructions kept as nodes, so that one inside a value is seen.
constexpr int parseFlags =
    rapidxml::parse_validate_closing_tags | rapidxml::parse_comment_nodes | rapidxml::parse_pi_nodes;

// What a reader refuses, at a position in the parsed buffer: the reader owning the text puts the place between
// subject and complaint ("\"size\"" at line 3, column 7 " holds \"-1\", which is below 0.").
class MarkupError : public std::runtime_error
{
public:
    // unknown: markup the reader does not know, which a later version may have written.
    MarkupError(const std::string& subject, const std::string& complaint, const char* position, bool unknown = false)
        : std::runtime_error(subject + complaint), subjectText(subject), complaintText(complaint), where(position),
          unknownMarkup(unknown)
    {
    }
    const std::string& subject() const { return subjectText; }
    const std::string& complaint() const { return complaintText; }
    const char* position() const { return where; }
    bool isUnknown() const { return unknownMarkup; }

private:
    std::string subjectText;
    std::string complaintText;
    const char* where;
    bool unknownMarkup;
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
    // The refusal of a text whose elements nest deeper than limit levels (XmlNestingGuard), naming the first
    // element too deep; else empty. Only before parse(), which writes into the text.
    std::string nestingError(std::size_t limit);
    // Checks that the text is well-formed XML in UTF-8 without a document type declaration, then parses it into
    // document with parseFlags; the reason with its place when it does not read, else empty.
    std::string parse(Document& document);
    // The message of what a check found, with its place, and for unknown markup that a later version may have
    // written the file.
    std::string told(const MarkupError& error, bool laterVersion) const;

private:
    std::string wellFormedError() const;

    std::string original;
    std::vector<char> buffer;
};

std::string nameOf(const Node& node);
std::string quoted(std::string_view text);

// Each of the following throws MarkupError.

[[noreturn]] void refuse(const Node& element, const std::string& complaint);
[[noreturn]] void refuse(const Node& element, const Attribute& attribute, const std::string& complaint);
[[noreturn]] void throwUnknownElement(const Node& element);
void checkAttributes(const Node& element, std::initializer_list<std::string_view> known);
// Only child elements: no text or CDATA beside them (comments and processing instructions between them pass).
void checkHoldsElementsOnly(const Node& element);
// A value's element: no attribute, no child element, comment or processing instruction; text and CDATA sections.
void checkHoldsTextOnly(const Node& element);
// Only child elements, each named in required or optional, none twice, every required one present.
void checkChildren(const Node& element, const std::vector<std::string_view>& required,
                   const std::vector<std::string_view>& optional = {});
// Only child elements, each named childName.
void checkListOf(const Node& element, std::string_view childName);
const Node* firstChildElement(const Node& element);
const Node* nextSiblingElement(const Node& element);

// A value's whole text (checkHoldsTextOnly): its texts and CDATA sections joined as they stand.
std::string textOf(const Node& element);
// The attribute's value; refused when the element lacks it.
std::string requiredAttribute(const Node& element, const char* name);
// "true" or "false", as the program writes them.
bool flagOf(const Node& element);
bool flagOf(const Node& element, const Attribute& attribute);
// A decimal integer from low to high.
int integerOf(const Node& element, int low, int high);
// A single-precision number in the lexical form of our files ("nan" and "infinity" too).
float floatOf(const Node& element);
// A finite number from low to high.
float finiteOf(const Node& element, float low, float high);

// Whether text can stand in an XML 1.0 document as a value: well-formed UTF-8 without the characters XML forbids
// (controls other than tab, line feed and carriage return; U+FFFE and U+FFFF).
bool isXmlText(std::string_view text);
// The text with each byte that is no UTF-8 and each character XML forbids replaced by U+FFFD, for writers: a name
// pasted with a control character must not make a file or an undo step that no reader takes.
std::string xmlTextOf(std::string_view text);

// Whether the element's "version" reads as a number above ownVersion.
bool namesLaterVersion(const Node& element, float ownVersion);

} // namespace XmlReading
