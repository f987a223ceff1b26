/*
 * Appends indented XML to the caller's string as the calls arrive, keeping only a stack of open
 * elements. A start tag stays unclosed until the first child, the text or end() decides how it
 * finishes, so attributes can still be added to it. Each nested element must be ended before its
 * parent, and every value passes through the escaping step unless it is empty or all blanks.
 */
#include "common/XmlTextWriter.h"

#include "common/XmlStrictReading.h"

#include <string>

void XmlTextWriter::start(const char* name)
{
    beginChild();
    // Indents by the ancestors alone, since the element is pushed only afterwards; end() pops
    // before indenting, so both tags line up.
    indent();
    m_text += '<';
    m_text += name;
    m_open.emplace_back(name, false);
}

void XmlTextWriter::attribute(const char* name, std::string_view value)
{
    // The printer quotes with apostrophes a value that holds a quotation mark.
    const char quote = value.find('"') == std::string_view::npos ? '"' : '\'';
    m_text += ' ';
    m_text += name;
    m_text += '=';
    m_text += quote;
    escaped(value, quote == '"' ? '\'' : '"', true);
    m_text += quote;
}

void XmlTextWriter::end()
{
    // Needs an open element: back() on an empty stack is undefined.
    const auto [name, hasChildren] = m_open.back();
    m_open.pop_back();
    if (!hasChildren) {
        m_text += "/>\n";
        return;
    }
    indent();
    m_text += "</";
    m_text += name;
    m_text += ">\n";
}

void XmlTextWriter::leaf(const char* name, std::string_view value)
{
    start(name);
    endWithText(value);
}

void XmlTextWriter::endWithText(std::string_view value)
{
    if (value.empty()) {
        end();
        return;
    }
    const char* const name = m_open.back().first;
    m_open.pop_back();
    // No line break or tab goes around the text, as it would become part of the value.
    m_text += '>';
    // The parser skips a text made only of blanks, which would then read back as none; written as character
    // references it reads back as it was.
    if (value.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        // A space and a tab become "&#32;&#9;".
        for (const char blank : value)
            m_text += "&#" + std::to_string(static_cast<int>(blank)) + ';';
    } else {
        escaped(value, '\0', false);
    }
    m_text += "</";
    m_text += name;
    m_text += ">\n";
}

void XmlTextWriter::element(const rapidxml::xml_node<char>& node)
{
    start(node.name());
    for (const auto* attribute = node.first_attribute(); attribute; attribute = attribute->next_attribute())
        this->attribute(attribute->name(), std::string_view(attribute->value(), attribute->value_size()));
    // Text and CDATA pieces are joined, so "a" and a CDATA "b" come out as "ab"; they are written
    // only when there is no child element.
    std::string text;
    bool hasChildElements = false;
    for (const auto* child = node.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element) {
            element(*child);
            hasChildElements = true;
        } else if (child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata) {
            text.append(child->value(), child->value_size());
        }
    }
    if (hasChildElements || text.empty())
        end();
    else
        endWithText(text);
}

void XmlTextWriter::beginChild()
{
    // Only the first child closes the parent's start tag; later siblings find the flag set.
    if (!m_open.empty() && !m_open.back().second) {
        m_open.back().second = true;
        m_text += ">\n";
    }
}

void XmlTextWriter::escaped(std::string_view value, char unescapedQuote, bool inAttribute)
{
    const std::string held = XmlReading::xmlTextOf(value);
    const std::string_view special = inAttribute ? std::string_view("<>&'\"\t\n\r") : std::string_view("<>&'\"\r");
    std::size_t at = 0;
    for (std::size_t found = held.find_first_of(special); found != std::string::npos;
         found = held.find_first_of(special, at)) {
        m_text.append(held, at, found - at);
        at = found + 1;
        const char character = held[found];
        // For the value a"b the attribute is delimited by apostrophes and its quotation mark
        // stays. Text passes '\0', which matches nothing in the special set, so both quotes become
        // entities.
        if (character == unescapedQuote) {
            m_text += character;
            continue;
        }
        switch (character) {
        case '<':
            m_text += "&lt;";
            break;
        case '>':
            m_text += "&gt;";
            break;
        case '&':
            m_text += "&amp;";
            break;
        case '\'':
            m_text += "&apos;";
            break;
        case '"':
            m_text += "&quot;";
            break;
        default:
            // Tab, line feed and carriage return.
            m_text += "&#" + std::to_string(static_cast<int>(character)) + ';';
        }
    }
    // Copies the rest after the last special character, or the whole value if there was none.
    m_text.append(held, at, std::string::npos);
}
