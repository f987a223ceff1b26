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

// Reads the children of the text's first element, whatever its name and order. Throws std::runtime_error, its text
// naming the place, for an empty text, a text nested too deeply to parse safely, malformed XML, and an element,
// attribute or text the state does not hold, a child twice, or a value that does not read whole or lies outside its
// field (rake 0 to 99.99, a player -1 to 1, a line or variant -1 or above).
EvFeTabValues readEvFeTabXml(const std::string& text);

// readEvFeTabXml's work on the element, which throws XmlReading::MarkupError instead.
EvFeTabValues readEvFeTabElement(const rapidxml::xml_node<char>& element);
