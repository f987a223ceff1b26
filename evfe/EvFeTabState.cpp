/*
 * Turns the EV/FE tab's state into a small XML element and back. Writing builds a rapidxml
 * document and prints it in one go. Reading takes a text through a nesting check, the parser and
 * then the element reader, which can also be called directly on an element of a larger document.
 * Values that are absent stay empty in the result, so the caller can tell them from values that
 * were stored.
 */
#include "evfe/EvFeTabState.h"

#include "evfe/LineCodesXml.h"

#include "common/LexicalFloat.h"
#include "common/XmlNestingGuard.h"
#include "common/XmlStrictReading.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include <iterator>
#include <limits>
#include <stdexcept>

namespace {

using Document = rapidxml::xml_document<char>;
using Node = rapidxml::xml_node<char>;

// rapidxml nodes keep pointers, not copies. The value is therefore copied into the document's own
// pool, while the name has to outlive the document, which the string literals passed here do.
void appendValueElement(Document& document, Node& parent, const char* name, const std::string& value)
{
    char* storedValue = document.allocate_string(value.c_str(), value.size() + 1);
    parent.append_node(document.allocate_node(rapidxml::node_element, name, storedValue, 0, value.size()));
}

// What the rake fields can hold.
constexpr float maxRake = 99.99f;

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
    // Printing comes last, so when streetToText throws for an unknown street nothing has reached
    // the stream yet.
    rapidxml::print(std::ostream_iterator<char>(stream), document);
}

EvFeTabValues readEvFeTabElement(const Node& element)
{
    XmlReading::checkAttributes(element, {});
    // The names allowed here and the branches below belong together: the final else takes whatever
    // is left as selectedVariant, so a new child needs an entry in this list and a branch of its
    // own.
    XmlReading::checkChildren(
        element, {},
        {"rakePercentage", "rakeCap", "selectedStreet", "selectedPlayer", "selectedLine", "selectedVariant"});
    EvFeTabValues values;
    for (const Node* child = XmlReading::firstChildElement(element); child;
         child = XmlReading::nextSiblingElement(*child)) {
        const std::string name = XmlReading::nameOf(*child);
        // The tab's fields hold 0 to 99.99; the boxes' indices are -1 for none.
        if (name == "rakePercentage")
            values.rakePercentage = XmlReading::finiteOf(*child, 0.0f, maxRake);
        else if (name == "rakeCap")
            values.rakeCap = XmlReading::finiteOf(*child, 0.0f, maxRake);
        else if (name == "selectedStreet")
            values.selectedStreet = streetOf(*child);
        else if (name == "selectedPlayer")
            values.selectedPlayer = XmlReading::integerOf(*child, -1, 1);
        else if (name == "selectedLine")
            values.selectedLine = XmlReading::integerOf(*child, -1, std::numeric_limits<int>::max());
        else
            values.selectedVariant = XmlReading::integerOf(*child, -1, std::numeric_limits<int>::max());
    }
    return values;
}

EvFeTabValues readEvFeTabXml(const std::string& text)
{
    if (text.empty())
        throw std::runtime_error("File to read is not existing or empty.");

    // The parser works in place on a writable, terminated copy.
    XmlReading::SourceText source(text);
    // The nodes point into the source's buffer, so the source is declared first and outlives the
    // document.
    Document document;
    // Has to come before the parse, because rapidxml descends recursively and deep nesting could
    // exhaust the stack.
    std::string error = source.nestingError(XmlNestingGuard::defaultLimit);
    if (error.empty())
        error = source.parse(document);
    if (!error.empty())
        throw std::runtime_error(error);

    // A text that parses but has no element counts as a state with nothing stored, not as an
    // error.
    const Node* root = XmlReading::firstChildElement(document);
    if (!root)
        return EvFeTabValues();
    try {
        return readEvFeTabElement(*root);
    } catch (const XmlReading::MarkupError& refused) {
        // The source text is still at hand here and turns the refused place into the message.
        throw std::runtime_error(source.told(refused, false));
    }
}
