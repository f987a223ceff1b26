/*
 * Builds XML text by appending to m_text as calls arrive, with m_open as the stack of elements
 * started but not yet ended. A start tag is left without its closing bracket so that attributes
 * can follow; the first child closes it through beginChild, and an element that never had a child
 * ends as "/>". Attributes must therefore come before any child of their element, and each start
 * needs its own end.
 */
#include "app/model/XmlTextWriter.h"

#include "common/XmlStrictReading.h"

#include <rapidxml/rapidxml_print.hpp>

#include <iterator>
#include <string>

void XmlTextWriter::start(const char* name)
{
    beginChild();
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
    // The quote passed is the one not used as delimiter; it stays as it is, while a delimiter
    // inside the value would be expanded: 5" is written as '5"'.
    escaped(value, quote == '"' ? '\'' : '"');
    m_text += quote;
}

void XmlTextWriter::end()
{
    // Copied, because pop_back destroys the entry. The stack must not be empty here.
    const auto [name, hasChildren] = m_open.back();
    m_open.pop_back();
    if (!hasChildren) {
        m_text += "/>\n";
        return;
    }
    // The stack is again as deep as when start indented, so both tags line up.
    indent();
    m_text += "</";
    m_text += name;
    m_text += ">\n";
}

void XmlTextWriter::leaf(const char* name, std::string_view value)
{
    beginChild();
    indent();
    m_text += '<';
    m_text += name;
    if (value.empty()) {
        m_text += "/>\n";
        return;
    }
    m_text += '>';
    // The parser skips a text made only of blanks, which would then read back as none; written as character
    // references it reads back as it was.
    if (value.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        // A single space becomes "&#32;".
        for (const char blank : value)
            m_text += "&#" + std::to_string(static_cast<int>(blank)) + ';';
    } else {
        // No quote is spared here, so both kinds are written as entities.
        escaped(value, '\0');
    }
    m_text += "</";
    m_text += name;
    m_text += ">\n";
}

void XmlTextWriter::element(const rapidxml::xml_node<char>& node)
{
    beginChild();
    rapidxml::internal::print_node(std::back_inserter(m_text), &node, 0, static_cast<int>(m_open.size()));
}

void XmlTextWriter::beginChild()
{
    // Only the first child finds the flag unset; later ones, and a root element, add nothing.
    if (!m_open.empty() && !m_open.back().second) {
        m_open.back().second = true;
        m_text += ">\n";
    }
}

void XmlTextWriter::escaped(std::string_view value, char unescapedQuote)
{
    const std::string held = XmlReading::xmlTextOf(value);
    rapidxml::internal::copy_and_expand_chars(held.data(), held.data() + held.size(), unescapedQuote,
                                              std::back_inserter(m_text));
}
