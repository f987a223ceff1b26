/*
 * Checks a text more strictly than rapidxml does, parses it, and reads values out of the tree,
 * refusing what a reader does not expect. SourceText holds the same bytes twice: the buffer is
 * what rapidxml works in, while the original stays as it was for counting lines and columns. The
 * checking and reading functions throw MarkupError with a pointer into the buffer; told has
 * placeOf turn that pointer into a line and column and makes the message. The nesting check
 * belongs first, then parse, then the reading of values.
 */
#include "common/XmlStrictReading.h"

#include "common/LexicalFloat.h"
#include "common/XmlNestingGuard.h"

#include <QString>
#include <QXmlStreamReader>

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace XmlReading {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Where the first byte lies that does not belong to well-formed UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF), or npos.
std::size_t firstNonUtf8(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
        // These bound the second byte alone, where the forbidden ranges show: E0 80 80 would be an
        // overlong form, so E0 needs at least A0, and ED A0 80 would be a surrogate, so ED allows
        // at most 9F. In the same way F0 needs at least 90, and F4 allows at most 8F, which ends
        // at U+10FFFF. Later bytes may be anything from 80 to BF.
        unsigned char low = 0x80, high = 0xBF;
        if (lead < 0x80) {
            ++at;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            // Stray continuation bytes (80 to BF) land here, and so do C0 and C1, which could only
            // begin overlong forms.
            return at;
        }
        if (at + length > text.size())
            return at;
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if (byte < (next == 1 ? low : 0x80) || byte > (next == 1 ? high : 0xBF))
                return at;
        }
        at += length;
    }
    return std::string_view::npos;
}

// The place the stream reader stopped at, counted from 1 as placeOf counts.
std::string readerPlace(const QXmlStreamReader& reader)
{
    return "line " + std::to_string(reader.lineNumber()) + ", column " +
           std::to_string(std::max<qint64>(reader.columnNumber(), 1));
}

// Whether the text holds a "<" that may open an element (not "<!" or "<?").
bool beginsAnElement(std::string_view text)
{
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] != '!' && text[at + 1] != '?' && text[at + 1] != '/' &&
            !std::isspace(static_cast<unsigned char>(text[at + 1])))
            return true;
    }
    return false;
}

// The shortest text that reads back as value, for messages.
std::string shortest(float value)
{
    // 32 characters are more than the shortest form of any float takes. The float 0.1 comes out as
    // "0.1", not as "0.100000001".
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Where a node's own text lies, for the place of a message: an element's name, or the first character of text that
// is not blank.
const char* positionOf(const Node& node)
{
    if (node.type() == rapidxml::node_element)
        return node.name();
    // Markup from its "<": rapidxml points behind "<!--", "<?" and "<![CDATA[".
    if (node.type() == rapidxml::node_comment)
        return node.value() - 4;
    if (node.type() == rapidxml::node_pi)
        return node.name() - 2;
    if (node.type() == rapidxml::node_cdata)
        return node.value() - 9;
    // Text may begin with a line break and indentation; the place named is the first character
    // after them, or the end of the text when it is all blank.
    const char* position = node.value();
    const char* const end = position + node.value_size();
    while (position < end && (*position == ' ' || *position == '\t' || *position == '\r' || *position == '\n'))
        ++position;
    return position;
}

std::string parentOf(const Node& node)
{
    // The root's parent is the document node, not an element, so a message about the root gets no
    // "in" part.
    const Node* parent = node.parent();
    return parent && parent->type() == rapidxml::node_element ? " in " + quoted(nameOf(*parent)) : std::string();
}

} // namespace

SourceText::SourceText(std::string_view text)
{
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix(byteOrderMark.size());
    // Both copies start after the byte order mark, so an offset in one is the same place in the
    // other. The added zero is the end that rapidxml and the nesting guard look for.
    original.assign(text);
    buffer.assign(text.begin(), text.end());
    buffer.push_back('\0');
}

std::string SourceText::placeOf(const char* position) const
{
    // A pointer from outside the buffer counts as the end of the text.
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

std::string SourceText::wellFormedError() const
{
    // This has to come before the decoding below, which would replace bad bytes by U+FFFD and so
    // hide them from the stream reader.
    const std::size_t badByte = firstNonUtf8(original);
    if (badByte != std::string_view::npos)
        return "The XML holds bytes that are no UTF-8 text at " + placeOf(buffer.data() + badByte) + ".";
    QXmlStreamReader reader(QString::fromUtf8(original.data(), int(original.size())));
    bool sawElement = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD)
            return "The XML holds a document type declaration at " + readerPlace(reader) +
                   ", which Velmarquint's files never hold.";
        // The text was decoded as UTF-8 whatever it declares, so a different declaration would
        // mean misread characters. No declared encoding passes, and so does "utf-8" in any case of
        // letters.
        if (token == QXmlStreamReader::StartDocument && !reader.documentEncoding().isEmpty() &&
            reader.documentEncoding().compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
            return "The XML declares the encoding \"" + reader.documentEncoding().toString().toStdString() + "\" at " +
                   readerPlace(reader) + ", but Velmarquint's files are in UTF-8.";
        sawElement = sawElement || token == QXmlStreamReader::StartElement;
    }
    if (!reader.hasError())
        return std::string();
    // Qt gives this one error both for a text without elements and for an element left open. A
    // comment alone has no root; "<a" yields no start element either, but its "<" before a letter
    // shows that one was begun.
    if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
        // Blanks, comments or a declaration alone; not a start tag cut short.
        if (!sawElement && !beginsAnElement(original))
            return "The XML holds no root element.";
        return "Malformed XML at " + placeOf(buffer.data() + original.size()) + ": the text ends inside an element.";
    }
    return "Malformed XML at " + readerPlace(reader) + ": " + reader.errorString().toStdString();
}

// parse does not ask this itself, so it is to be called before it: the parser goes one call deeper
// for each level, and this scan needs the buffer as it was before parsing.
std::string SourceText::nestingError(std::size_t limit)
{
    const char* const tooDeep = XmlNestingGuard::firstElementBeyond(buffer.data(), limit);
    if (!tooDeep)
        return std::string();
    return told(MarkupError(XmlNestingGuard::nestedTooDeeplySubject, ".", tooDeep), false);
}

std::string SourceText::parse(Document& document)
{
    // rapidxml takes some texts that are not well-formed, such as an element with the same
    // attribute twice, so Qt's reader has to pass the text first.
    const std::string notWellFormed = wellFormedError();
    if (!notWellFormed.empty())
        return notWellFormed;
    try {
        // The tree points into buffer instead of copying names and values, so it can be used only
        // while this object lives and the buffer stays unchanged.
        document.parse<parseFlags>(buffer.data());
        return std::string();
    } catch (const rapidxml::parse_error& error) {
        // Not reached for text that the stream reader took; kept so that no parser's own text is shown.
        return "Malformed XML at " + placeOf(error.where<char>()) + ".";
    }
}

std::string SourceText::told(const MarkupError& error, bool laterVersion) const
{
    std::string message = error.subject() + " at " + placeOf(error.position()) + error.complaint();
    // Subjects such as "unknown element" begin small for use inside a sentence; one that begins
    // with a quotation mark stays as it is.
    message[0] = char(std::toupper(static_cast<unsigned char>(message[0])));
    // The hint needs both: markup that is unknown, and a caller who says the file is of a later
    // version. A bad value in a known element never gets it.
    if (error.isUnknown() && laterVersion)
        message += " The file may have been written by a later version of Velmarquint.";
    return message;
}

std::string nameOf(const Node& node)
{
    // The length is passed along because a name in the buffer need not have a zero behind it.
    return std::string(node.name(), node.name_size());
}

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

void refuse(const Node& element, const std::string& complaint)
{
    throw MarkupError(quoted(nameOf(element)), complaint, positionOf(element));
}

// Names the attribute and its element, but gives the place of the attribute, which may stand lines
// below the element's name.
void refuse(const Node& element, const Attribute& attribute, const std::string& complaint)
{
    throw MarkupError(quoted(std::string_view(attribute.name(), attribute.name_size())) + " of " +
                          quoted(nameOf(element)),
                      complaint, attribute.name());
}

// The last argument marks the error as unknown markup, which is what lets told add its hint about
// a later version.
void throwUnknownElement(const Node& element)
{
    throw MarkupError("unknown element " + quoted(nameOf(element)) + parentOf(element), ".", positionOf(element), true);
}

// An empty list allows no attribute at all. Names are compared whole and with their case, and the
// first unknown one ends the check.
void checkAttributes(const Node& element, std::initializer_list<std::string_view> known)
{
    for (const auto* attribute = element.first_attribute(); attribute; attribute = attribute->next_attribute()) {
        const std::string_view name(attribute->name(), attribute->name_size());
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw MarkupError("unknown attribute " + quoted(name) + " of " + quoted(nameOf(element)), ".",
                              attribute->name(), true);
    }
}

void checkHoldsElementsOnly(const Node& element)
{
    for (const Node* child = element.first_node(); child; child = child->next_sibling()) {
        // Indentation between children makes no node in rapidxml, so a text node met here holds
        // something besides blanks. A CDATA section is refused even when it is blank or empty.
        const rapidxml::node_type type = child->type();
        if (type != rapidxml::node_element && type != rapidxml::node_comment && type != rapidxml::node_pi)
            throw MarkupError("text where " + quoted(nameOf(element)) + " holds only elements", ".",
                              positionOf(*child));
    }
}

// Allows no attributes either, and since textOf starts with this check, so do the element forms of
// flagOf, integerOf, floatOf and finiteOf.
void checkHoldsTextOnly(const Node& element)
{
    checkAttributes(element, {});
    for (const Node* child = element.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element)
            throwUnknownElement(*child);
        // A CDATA section is text written another way; a comment or instruction is markup inside the value.
        if (child->type() != rapidxml::node_data && child->type() != rapidxml::node_cdata)
            throw MarkupError("markup where " + quoted(nameOf(element)) + " holds only text", ".", positionOf(*child));
    }
}

// The order of children is free, and attributes are left to the caller. With a and b required and
// c optional, "a c b" passes, a second a is refused at its own place, and "a c" is refused at the
// parent for lacking b.
void checkChildren(const Node& element, const std::vector<std::string_view>& required,
                   const std::vector<std::string_view>& optional)
{
    checkHoldsElementsOnly(element);
    std::vector<std::string_view> seen;
    for (const Node* child = firstChildElement(element); child; child = nextSiblingElement(*child)) {
        const std::string_view name(child->name(), child->name_size());
        if (std::find(required.begin(), required.end(), name) == required.end() &&
            std::find(optional.begin(), optional.end(), name) == optional.end())
            throwUnknownElement(*child);
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            throw MarkupError("a second " + quoted(name) + " in " + quoted(nameOf(element)), ", which holds one only.",
                              positionOf(*child));
        seen.push_back(name);
    }
    for (const std::string_view name : required) {
        if (std::find(seen.begin(), seen.end(), name) == seen.end())
            refuse(element, " lacks " + quoted(name) + ".");
    }
}

// Any number of children will do, none included, as long as each has this name.
void checkListOf(const Node& element, std::string_view childName)
{
    checkAttributes(element, {});
    checkHoldsElementsOnly(element);
    for (const Node* child = firstChildElement(element); child; child = nextSiblingElement(*child)) {
        if (std::string_view(child->name(), child->name_size()) != childName)
            throwUnknownElement(*child);
    }
}

// Steps over texts, comments and instructions; null when no element is among the children.
const Node* firstChildElement(const Node& element)
{
    for (const Node* child = element.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element)
            return child;
    }
    return nullptr;
}

// The element must have a parent, as rapidxml asserts one when asked for siblings.
const Node* nextSiblingElement(const Node& element)
{
    for (const Node* sibling = element.next_sibling(); sibling; sibling = sibling->next_sibling()) {
        if (sibling->type() == rapidxml::node_element)
            return sibling;
    }
    return nullptr;
}

namespace {

// Just the four blanks of XML; std::isspace would also take form feeds and vertical tabs.
bool isBlank(char character)
{
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

// The blanks in front of a CDATA section ("<![CDATA[" ends at value) up to the markup before them. rapidxml drops a
// run of blanks that ends at "<" instead of making it a text, but leaves its characters in place.
std::string_view blanksBefore(const Node& cdata)
{
    const char* const end = cdata.value() - 9;
    const char* start = end;
    // No bound is needed: a section lies inside an element, so the end of a tag or of another
    // section stands before the blanks, as ">" or as a zero that rapidxml wrote over it.
    while (isBlank(start[-1]))
        --start;
    return std::string_view(start, std::size_t(end - start));
}

// The blanks behind a CDATA section's "]]>", up to the next markup.
std::string_view blanksAfter(const Node& cdata)
{
    // The 3 passes "]]>". The run then ends at the "<" of the next markup at the latest.
    const char* const start = cdata.value() + cdata.value_size() + 3;
    const char* end = start;
    while (isBlank(*end))
        ++end;
    return std::string_view(start, std::size_t(end - start));
}

} // namespace

std::string textOf(const Node& element)
{
    checkHoldsTextOnly(element);
    bool hasSection = false;
    for (const Node* child = element.first_node(); child && !hasSection; child = child->next_sibling())
        hasSection = child->type() == rapidxml::node_cdata;
    // Without a section the element's own value is the text. An element that holds only blanks
    // gives an empty one, since rapidxml makes no node of them.
    if (!hasSection)
        return std::string(element.value(), element.value_size());
    // Texts and sections in document order, with the blanks between them that a text would have held.
    std::string text;
    for (const Node* child = element.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_cdata) {
            // A text node before the section already holds the blanks between them, so adding them
            // here would double them. Each gap is taken once: a blank, section x, a blank, section
            // y and a blank give " x y ", with the middle blank added before y and the last one
            // behind it.
            const Node* previous = child->previous_sibling();
            if (!previous || previous->type() != rapidxml::node_data)
                text += blanksBefore(*child);
        }
        text.append(child->value(), child->value_size());
        if (child->type() == rapidxml::node_cdata && !child->next_sibling())
            text += blanksAfter(*child);
    }
    return text;
}

std::string requiredAttribute(const Node& element, const char* name)
{
    const Attribute* attribute = element.first_attribute(name);
    // Only a missing attribute is refused; an empty value is returned as it is. refuse throws, so
    // null never reaches the line below.
    if (!attribute)
        refuse(element, " has no " + quoted(name) + ".");
    return std::string(attribute->value(), attribute->value_size());
}

namespace {

// "true" or "false"; what it says about anything else.
bool flagText(const std::string& text, std::string& complaint)
{
    if (text == "true" || text == "false")
        return text == "true";
    // false is returned here too, so callers tell a bad text from a real "false" by the complaint
    // being filled.
    complaint = " holds " + quoted(text) + ", which is neither \"true\" nor \"false\".";
    return false;
}

} // namespace

bool flagOf(const Node& element)
{
    // The text must match exactly: "1", "True" or "true" with a blank beside it is refused.
    std::string complaint;
    const bool flag = flagText(textOf(element), complaint);
    if (!complaint.empty())
        refuse(element, complaint);
    return flag;
}

bool flagOf(const Node& element, const Attribute& attribute)
{
    std::string complaint;
    const bool flag = flagText(std::string(attribute.value(), attribute.value_size()), complaint);
    if (!complaint.empty())
        refuse(element, attribute, complaint);
    return flag;
}

int integerOf(const Node& element, int low, int high)
{
    const std::string text = textOf(element);
    long long value = 0;
    try {
        // Reading into a wider type lets 3000000000 be refused as out of range rather than as no
        // number; what does not fit even here counts as no whole number. The cast takes no blanks
        // and no fraction, so "5.0" is refused.
        value = boost::lexical_cast<long long>(text);
    } catch (const boost::bad_lexical_cast&) {
        refuse(element, " holds " + quoted(text) + ", which is no whole number.");
    }
    if (value < low || value > high)
        refuse(element,
               " holds " + text + ", which lies outside " + std::to_string(low) + " to " + std::to_string(high) + ".");
    // The bounds are ints and the value lies between them, so nothing is lost.
    return int(value);
}

// Sets no bounds and does not ask whether the number is finite; finiteOf adds both.
float floatOf(const Node& element)
{
    const std::string text = textOf(element);
    try {
        return floatFromXmlText(text);
    } catch (const boost::bad_lexical_cast&) {
        refuse(element, " holds " + quoted(text) + ", which is no number.");
    }
}

float finiteOf(const Node& element, float low, float high)
{
    const float value = floatOf(element);
    // The message shows the text as written, not the float: 16777217 is held as 16777216, which
    // the file does not say.
    const std::string held = " holds " + quoted(textOf(element));
    // This has to come before the bounds, since a NaN compares false with both and would pass. The
    // bounds themselves are allowed values.
    if (!std::isfinite(value))
        refuse(element, held + ", which is no finite number.");
    if (value < low)
        refuse(element, held + ", which is below " + shortest(low) + ".");
    if (value > high)
        refuse(element, held + ", which is above " + shortest(high) + ".");
    return value;
}

namespace {

// The length of the UTF-8 character at the start of text, 0 for a byte that begins none.
std::size_t characterLength(std::string_view text)
{
    const auto byte = static_cast<unsigned char>(text[0]);
    // The text must not be empty. A continuation byte is first given length 2, but firstNonUtf8
    // then turns it down, as it does a lead byte with the wrong bytes behind it.
    const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    return length <= text.size() && firstNonUtf8(text.substr(0, length)) == std::string_view::npos ? length : 0;
}

// Whether the character of that length at the start of text may stand in XML.
bool isXmlCharacter(std::string_view text, std::size_t length)
{
    const auto byte = static_cast<unsigned char>(text[0]);
    if (length == 1)
        return byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r';
    // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
    return !(length == 3 && byte == 0xEF && static_cast<unsigned char>(text[1]) == 0xBF &&
             static_cast<unsigned char>(text[2]) >= 0xBE);
}

} // namespace

bool isXmlText(std::string_view text)
{
    // An empty text passes. A length of 0 returns at once, so each round moves on by at least one
    // byte.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text.substr(at));
        if (length == 0 || !isXmlCharacter(text.substr(at), length))
            return false;
        at += length;
    }
    return true;
}

std::string xmlTextOf(std::string_view text)
{
    if (isXmlText(text))
        return std::string(text);
    std::string held;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t utf8Length = characterLength(text.substr(at));
        // A byte that begins no character is replaced alone, and reading goes on at the next: 61
        // C3 62 becomes "a", U+FFFD, "b". A whole character that XML forbids, such as the three
        // bytes of U+FFFE, becomes a single U+FFFD. The result therefore passes isXmlText.
        const std::size_t length = std::max<std::size_t>(utf8Length, 1);
        const bool allowed = utf8Length != 0 && isXmlCharacter(text.substr(at), length);
        held += allowed ? text.substr(at, length) : std::string_view("\xEF\xBF\xBD");
        at += length;
    }
    return held;
}

// A missing or unreadable version counts as not later, and so does an equal one: with 1.5 as its
// own, "2" gives true, while "1.5" and "new" give false.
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
