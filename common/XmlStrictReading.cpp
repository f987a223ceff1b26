#include "common/XmlStrictReading.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace XmlReading {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Where a node's own text lies, for the place of a message: an element's name, or the first character of text that
// is not blank.
const char* positionOf(const Node& node)
{
    if (node.type() == rapidxml::node_element)
        return node.name();
    const char* position = node.value();
    const char* const end = position + node.value_size();
    while (position < end && (*position == ' ' || *position == '\t' || *position == '\r' || *position == '\n'))
        ++position;
    return position;
}

std::string parentOf(const Node& node)
{
    const Node* parent = node.parent();
    return parent && parent->type() == rapidxml::node_element ? " in " + quoted(nameOf(*parent)) : std::string();
}

} // namespace

SourceText::SourceText(std::string_view text)
{
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix(byteOrderMark.size());
    original.assign(text);
    buffer.assign(text.begin(), text.end());
    buffer.push_back('\0');
}

std::string SourceText::placeOf(const char* position) const
{
    std::size_t offset = original.size();
    if (position >= buffer.data() && position < buffer.data() + buffer.size())
        offset = std::size_t(position - buffer.data());
    offset = std::min(offset, original.size());
    const std::size_t lineStart = original.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t line = 1 + std::size_t(std::count(original.begin(), original.begin() + offset, '\n'));
    std::size_t column = 1;
    for (std::size_t at = lineStart == std::string::npos || offset == 0 ? 0 : lineStart + 1; at < offset; ++at) {
        // UTF-8 continuation bytes belong to the character before them.
        if ((static_cast<unsigned char>(original[at]) & 0xC0) != 0x80)
            ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string SourceText::parse(Document& document)
{
    try {
        document.parse<parseFlags>(buffer.data());
        return std::string();
    } catch (const rapidxml::parse_error& error) {
        const char* position = error.where<char>();
        // The parser stops behind a wrong closing tag's name; its place is where the tag begins. The parser may have
        // written a terminator over the tag's "<", so the tag is looked for in the text as it came.
        if (std::strcmp(error.what(), "invalid closing tag name") == 0 && position >= buffer.data() &&
            position < buffer.data() + buffer.size()) {
            const std::size_t tag = original.rfind("</", std::size_t(position - buffer.data()));
            position = buffer.data() + (tag == std::string::npos ? 0 : tag);
        }
        return "Malformed XML at " + placeOf(position) + ": " + error.what() + ".";
    }
}

std::string SourceText::told(const UnknownMarkup& error, bool laterVersion) const
{
    std::string message = error.what();
    message[0] = char(std::toupper(static_cast<unsigned char>(message[0])));
    message += " at " + placeOf(error.position()) + ".";
    if (laterVersion)
        message += " The file may have been written by a later version of Velmarquint.";
    return message;
}

std::string nameOf(const Node& node)
{
    return std::string(node.name(), node.name_size());
}

void throwUnknownElement(const Node& element)
{
    throw UnknownMarkup("unknown element " + quoted(nameOf(element)) + parentOf(element), positionOf(element));
}

void checkAttributes(const Node& element, std::initializer_list<std::string_view> known)
{
    for (const auto* attribute = element.first_attribute(); attribute; attribute = attribute->next_attribute()) {
        const std::string_view name(attribute->name(), attribute->name_size());
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw UnknownMarkup("unknown attribute " + quoted(name) + " of " + quoted(nameOf(element)),
                                attribute->name());
    }
}

void checkHoldsElementsOnly(const Node& element)
{
    for (const Node* child = element.first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            throw UnknownMarkup("text where " + quoted(nameOf(element)) + " holds only elements", positionOf(*child));
    }
}

void checkHoldsTextOnly(const Node& element)
{
    checkAttributes(element, {});
    for (const Node* child = element.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element)
            throwUnknownElement(*child);
        if (child->type() != rapidxml::node_data)
            throw UnknownMarkup("markup where " + quoted(nameOf(element)) + " holds only text", positionOf(*child));
    }
}

bool namesLaterVersion(const Node& element, float ownVersion)
{
    const auto* version = element.first_attribute("version");
    if (!version)
        return false;
    try {
        return boost::lexical_cast<float>(std::string(version->value(), version->value_size())) > ownVersion;
    } catch (const boost::bad_lexical_cast&) {
        return false;
    }
}

} // namespace XmlReading
