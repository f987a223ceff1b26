#include "evfe/EvFeTabState.h"

#include "common/LexicalFloat.h"
#include "common/XmlNestingGuard.h"
#include "common/XmlStrictReading.h"

#include <boost/lexical_cast.hpp>

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

using Document = rapidxml::xml_document<char>;
using Node = rapidxml::xml_node<char>;

void appendValueElement(Document& document, Node& parent, const char* name, const std::string& value)
{
    char* storedValue = document.allocate_string(value.c_str(), value.size() + 1);
    parent.append_node(document.allocate_node(rapidxml::node_element, name, storedValue, 0, value.size()));
}

const char* const valueNames[] = {"rakePercentage", "rakeCap",      "selectedStreet",
                                  "selectedPlayer", "selectedLine", "selectedVariant"};

Node* firstElement(Node* parent)
{
    for (Node* node = parent->first_node(); node; node = node->next_sibling()) {
        if (node->type() == rapidxml::node_element)
            return node;
    }
    return nullptr;
}

} // namespace

void writeEvFeTabXml(std::ostream& stream, float rakePercentage, float rakeCap, Street street, int player, int line,
                     int variant)
{
    Document document;
    Node* root = document.allocate_node(rapidxml::node_element, "EV_FE_Tab");
    document.append_node(root);
    appendValueElement(document, *root, "rakePercentage", floatToXmlText(rakePercentage));
    appendValueElement(document, *root, "rakeCap", floatToXmlText(rakeCap));
    appendValueElement(document, *root, "selectedStreet", streetToText(street));
    appendValueElement(document, *root, "selectedPlayer", std::to_string(player));
    appendValueElement(document, *root, "selectedLine", std::to_string(line));
    appendValueElement(document, *root, "selectedVariant", std::to_string(variant));
    rapidxml::print(std::ostream_iterator<char>(stream), document);
}

void checkEvFeTabElement(const Node& element)
{
    XmlReading::checkAttributes(element, {});
    XmlReading::checkHoldsElementsOnly(element);
    for (const Node* child = element.first_node(); child; child = child->next_sibling()) {
        const std::string name = XmlReading::nameOf(*child);
        if (std::find(std::begin(valueNames), std::end(valueNames), name) == std::end(valueNames))
            XmlReading::throwUnknownElement(*child);
        XmlReading::checkHoldsTextOnly(*child);
    }
}

EvFeTabValues readEvFeTabXml(const std::string& text)
{
    if (text.empty())
        throw std::runtime_error("File to read is not existing or empty.");

    // The parser works in place on a writable, terminated copy.
    XmlReading::SourceText source(text);
    if (XmlNestingGuard::isNestedDeeperThan(source.data(), XmlNestingGuard::defaultLimit))
        throw std::runtime_error(XmlNestingGuard::nestedTooDeeplyMessage);
    Document document;
    document.parse<XmlReading::parseFlags>(source.data());

    EvFeTabValues values;
    Node* root = firstElement(&document);
    if (!root)
        return values;
    try {
        checkEvFeTabElement(*root);
    } catch (const XmlReading::UnknownMarkup& unknown) {
        throw std::runtime_error(source.told(unknown, false));
    }
    for (Node* child = firstElement(root); child; child = child->next_sibling()) {
        const std::string name(child->name(), child->name_size());
        const std::string value(child->value(), child->value_size());
        if (name == "rakePercentage")
            values.rakePercentage = floatFromXmlText(value);
        else if (name == "rakeCap")
            values.rakeCap = floatFromXmlText(value);
        else if (name == "selectedStreet")
            values.selectedStreet = streetFromText(value);
        else if (name == "selectedPlayer")
            values.selectedPlayer = boost::lexical_cast<int>(value);
        else if (name == "selectedLine")
            values.selectedLine = boost::lexical_cast<int>(value);
        else if (name == "selectedVariant")
            values.selectedVariant = boost::lexical_cast<int>(value);
    }
    return values;
}
