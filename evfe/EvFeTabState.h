#pragma once

#include "evfe/LineCodes.h"

#include <rapidxml/rapidxml.hpp>

#include <optional>
#include <ostream>
#include <string>

// The EV/FE tab's own state (rake, selected street, first actor, line and variant) as the text of one XML
// element "EV_FE_Tab"; carried inside analysis files and undo snapshots.
class EV_FE_TabState
{
public:
    EV_FE_TabState() = default;
    explicit EV_FE_TabState(std::string xml) : xml(std::move(xml)) {}

    const std::string& getXml() const { return xml; }
    void setXml(std::string text) { xml = std::move(text); }

private:
    std::string xml;
};

// What the tab shows: the street, and the current indices of the first-actor, line and variant boxes (-1 for none).
struct EvFeTabView
{
    Street street = Street::Preflop;
    int player = -1;
    int line = -1;
    int variant = -1;
};

// What a state text holds; an element that is missing stays empty.
struct EvFeTabValues
{
    std::optional<float> rakePercentage;
    std::optional<float> rakeCap;
    std::optional<Street> selectedStreet;
    std::optional<int> selectedPlayer;
    std::optional<int> selectedLine;
    std::optional<int> selectedVariant;
};

// Prints the element "EV_FE_Tab" with its six children. rakePercentage is in percent; the indices are the
// boxes' current indices (-1 for none).
void writeEvFeTabXml(std::ostream& stream, float rakePercentage, float rakeCap, Street street, int player, int line,
                     int variant);

// Reads the children of the text's first element, whatever its name and order. Throws std::runtime_error for an
// empty text, a text nested too deeply to parse safely, an unknown street, or an element, attribute or text the
// state does not hold (its place in the text named), rapidxml::parse_error for malformed XML (a closing tag that
// does not match its element among it) and boost::bad_lexical_cast for a number that does not convert.
EvFeTabValues readEvFeTabXml(const std::string& text);

// Throws XmlReading::UnknownMarkup unless the element holds only the state's children, each a value.
void checkEvFeTabElement(const rapidxml::xml_node<char>& element);
