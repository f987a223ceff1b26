#pragma once
// Writes XML text straight into a string, laid out exactly as rapidxml's printer lays out a document with its
// default flags (one element a line, a tab per level, text between its tags, childless elements as empty-element
// tags, markup characters as entities; a text of blanks only as character references, which the parser would
// otherwise skip). Building a whole document first and printing it costs several times as much, and the whole
// analysis is written on every recorded change.
//
// Unlike the printer, it writes the characters that a conforming reader would not give back as written as character
// references: tab, line feed and carriage return in attribute values (a reader turns them into spaces), and carriage
// return in text (a reader turns it into a line feed).

#include <rapidxml/rapidxml.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class XmlTextWriter
{
public:
    explicit XmlTextWriter(std::string& text) : m_text(text) {}

    // An element whose attributes and children follow, up to its end(). The name must outlive the element.
    void start(const char* name);
    // Only between start() and the element's first child.
    void attribute(const char* name, std::string_view value);
    void end();
    // An element holding only a text.
    void leaf(const char* name, std::string_view value);
    // A parsed element with its attributes, child elements and text (comments and instructions left out), as the
    // printer prints it at this place.
    void element(const rapidxml::xml_node<char>& node);

private:
    void beginChild();
    // Ends the element just started, before any child, with the text as its content.
    void endWithText(std::string_view value);
    void indent() { m_text.append(m_open.size(), '\t'); }
    void escaped(std::string_view value, char unescapedQuote, bool inAttribute);

    std::string& m_text;
    // The elements started and not ended, each with whether a child has been written into it.
    std::vector<std::pair<const char*, bool>> m_open;
};
