#include "app/model/AnalysisFile.h"
#include "app/model/AnalysisXmlElements.h"

#include "evfe/Line.h"

#include "Range/Tree.h"

#include "common/LexicalFloat.h"
#include "common/ProgramVersion.h"

#include <rapidxml/rapidxml_print.hpp>

#include <iterator>

namespace {

// Element and attribute names are literals, which the document may keep as they are; values are copied into it.
class ElementWriter
{
public:
    explicit ElementWriter(XmlDocument& document) : m_document(document) {}

    XmlNode& child(XmlNode& parent, const char* name)
    {
        XmlNode* node = m_document.allocate_node(rapidxml::node_element, name);
        parent.append_node(node);
        return *node;
    }

    void value(XmlNode& parent, const char* name, const std::string& text)
    {
        child(parent, name).value(copy(text), text.size());
    }
    void number(XmlNode& parent, const char* name, float value) { this->value(parent, name, floatToXmlText(value)); }
    void flag(XmlNode& parent, const char* name, bool value) { this->value(parent, name, value ? "true" : "false"); }

    void attribute(XmlNode& element, const char* name, const std::string& text)
    {
        element.append_attribute(m_document.allocate_attribute(name, copy(text), 0, text.size()));
    }

    // Parses an XML text into the document's own memory and gives its first element.
    XmlNode* firstElementOf(const std::string& text)
    {
        char* buffer = m_document.allocate_string(text.c_str(), text.size() + 1);
        XmlDocument parsed;
        parsed.parse<rapidxml::parse_default>(buffer);
        XmlNode* root = parsed.first_node();
        while (root && root->type() != rapidxml::node_element)
            root = root->next_sibling();
        // The names and values stay in buffer, which the document owns; only the nodes are copied over.
        return root ? m_document.clone_node(root) : nullptr;
    }

private:
    char* copy(const std::string& text) { return m_document.allocate_string(text.c_str(), text.size()); }

    XmlDocument& m_document;
};

XmlNode* firstChildElement(XmlNode& element)
{
    for (XmlNode* child = element.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element)
            return child;
    }
    return nullptr;
}

// The player's "Full Range" element with its groups, as the range tree writes it.
XmlNode* rangeSnapshotXml(XmlDocument& document, const std::vector<Range::TreeNodeRecord>& snapshot)
{
    Range::Tree tree;
    tree.RestoreInternalMemento(snapshot, Range::wholeTreeId);
    XmlNode* root = ElementWriter(document).firstElementOf(tree.CreateMemento(Range::wholeTreeId));
    XmlNode* fullRange = firstChildElement(*root);
    if (!fullRange)
        return root;
    root->remove_node(fullRange);
    return fullRange;
}

} // namespace

void writeScenarioXml(XmlDocument& document, XmlNode& element, const Scenario& scenario)
{
    ElementWriter writer(document);
    writer.attribute(element, "name", scenario.name);
    writer.child(element, "Player1").append_node(rangeSnapshotXml(document, scenario.player1Snapshot));
    writer.child(element, "Player2").append_node(rangeSnapshotXml(document, scenario.player2Snapshot));
    writer.value(element, "Board", scenario.board);
    writer.value(element, "Deadcards", scenario.deadCards);
    XmlNode& lines = writer.child(element, "EV_FE_Lines");
    for (const Line& line : scenario.lines)
        writeLineXml(document, writer.child(lines, "Line"), line);
}

void writeLineXml(XmlDocument& document, XmlNode& element, const Line& line)
{
    ElementWriter writer(document);
    writer.attribute(element, "name", line.name);
    writer.value(element, "forStreet", streetToText(line.forStreet));
    writer.value(element, "actionSequence", actionSequenceToText(line.actionSequence));
    XmlNode& variants = writer.child(element, "LineVariants");
    for (const LineVariant& variant : line.LineVariants)
        writeLineVariantXml(document, writer.child(variants, "LineVariant"), variant);
}

void writeLineVariantXml(XmlDocument& document, XmlNode& element, const LineVariant& variant)
{
    ElementWriter writer(document);
    writer.attribute(element, "name", variant.name);
    writer.number(element, "deadmoney", variant.deadmoney);
    writer.number(element, "player1sEffectiveStackSize", variant.player1sEffectiveStackSize);
    writer.number(element, "player1sLastInvestment", variant.player1sLastInvestment);
    writer.number(element, "player2sEffectiveStackSize", variant.player2sEffectiveStackSize);
    writer.number(element, "player2sLastInvestment", variant.player2sLastInvestment);
    writer.number(element, "EV_P1", variant.EV_P1);
    writer.number(element, "EV_P2", variant.EV_P2);
    writer.number(element, "FE_P1", variant.FE_P1);
    writer.number(element, "FE_P2", variant.FE_P2);
    writer.value(element, "actionSequence", actionSequenceToText(variant.actionSequence));
    writer.value(element, "forPlayer", variant.forPlayer);
    XmlNode& actions = writer.child(element, "LineActions");
    for (const LineAction& action : variant.LineActions)
        writeLineActionXml(document, writer.child(actions, "LineAction"), action);
}

void writeLineActionXml(XmlDocument& document, XmlNode& element, const LineAction& action)
{
    ElementWriter writer(document);
    writer.attribute(element, "action", actionTypeToText(action.action));
    writer.number(element, "equityP1", action.equityP1);
    writer.number(element, "equityP2", action.equityP2);
    writer.number(element, "EV_P1", action.EV_P1);
    writer.number(element, "EV_P2", action.EV_P2);
    writer.number(element, "deadmoney", action.deadmoney);
    writer.number(element, "rangeCombinations", static_cast<float>(action.rangeCombinations));
    writer.number(element, "rangePercentage", action.rangePercentage);
    writer.number(element, "size", action.size);
    writer.flag(element, "firstToAct", action.firstToAct);
    writer.flag(element, "needsOwnSize", action.needsOwnSize);
    writer.number(element, "parentRangePercentage", action.parentRangePercentage);
    writer.flag(element, "player1FirstToAct", action.player1FirstToAct);
    writer.number(element, "player1sEffectiveStackSizeBeforeAction", action.player1sEffectiveStackSizeBeforeAction);
    writer.number(element, "player1sLastInvestmentBeforeAction", action.player1sLastInvestmentBeforeAction);
    writer.number(element, "player2sEffectiveStackSizeBeforeAction", action.player2sEffectiveStackSizeBeforeAction);
    writer.number(element, "player2sLastInvestmentBeforeAction", action.player2sLastInvestmentBeforeAction);
    writer.number(element, "previousMoney", action.previousMoney);
    writer.value(element, "range", action.range->GetRange().ToString());
    writer.value(element, "addition", action.addition);
    writer.value(element, "verb", action.verb);
}

std::ostream& writeAnalysisXml(std::ostream& stream, const std::vector<Scenario>& scenarios, int selectedScenario,
                               const EV_FE_TabState& tabState)
{
    XmlDocument document;
    ElementWriter writer(document);
    XmlNode* root = document.allocate_node(rapidxml::node_element, "VelmarquintAnalysis");
    document.append_node(root);
    writer.attribute(*root, "version", floatToXmlText(programVersion));
    writer.value(*root, "selectedScenario", std::to_string(selectedScenario));
    XmlNode& scenarioList = writer.child(*root, "Scenarios");
    for (const Scenario& scenario : scenarios)
        writeScenarioXml(document, writer.child(scenarioList, "Scenario"), scenario);
    XmlNode& wrapper = writer.child(*root, "EV_FE_Wrapper");
    if (XmlNode* tabElement = writer.firstElementOf(tabState.getXml()))
        wrapper.append_node(tabElement);
    rapidxml::print(std::ostream_iterator<char>(stream), document);
    return stream;
}
