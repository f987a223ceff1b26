/*
 * Builds the text of an analysis file from the scenarios, the selected row and the tab state.
 * analysisXml reserves room, opens the root and lets the element writers nest from scenario to
 * line, variant and action, all appending through one XmlTextWriter. Range trees and the tab state
 * arrive as finished XML texts and are parsed again, so that their elements can be set into the
 * document. Every start needs its end, and element names and some of their order must suit the
 * readers.
 */
#include "app/model/AnalysisFile.h"
#include "app/model/AnalysisXmlElements.h"

#include "evfe/Line.h"

#include "Range/tree/Tree.h"

#include "common/LexicalFloat.h"
#include "common/ProgramVersion.h"

namespace {

// Passes over text, comments and other nodes. It also takes a whole document, since rapidxml's
// document is itself a node, and then gives the root element.
const XmlNode* firstChildElement(const XmlNode& element)
{
    for (const XmlNode* child = element.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element)
            return child;
    }
    return nullptr;
}

// Writes the first element of an XML text, as the printer prints it; or, with firstChild, that element's first
// child element when it has one. Nothing for a text without elements.
void writeParsedElement(XmlTextWriter& writer, std::string text, bool firstChild)
{
    // The text is taken by value because rapidxml changes it in place while parsing and its nodes
    // point into it. It must stay alive until the element is written.
    XmlDocument document;
    document.parse<rapidxml::parse_default>(text.data());
    const XmlNode* root = firstChildElement(document);
    if (!root)
        return;
    // An element without child elements is written itself, even when its first child was asked
    // for.
    const XmlNode* child = firstChild ? firstChildElement(*root) : nullptr;
    writer.element(child ? *child : *root);
}

// The player's "Full Range" element with its groups, as the range tree writes it.
void writeRangeSnapshotXml(XmlTextWriter& writer, const char* name, const std::vector<Range::TreeNodeRecord>& snapshot)
{
    Range::Tree tree;
    // The snapshot is put back into a tree of its own because the tree is what can write the XML.
    tree.RestoreInternalMemento(snapshot, Range::wholeTreeId);
    writer.start(name);
    // The tree's text has an outer element around the range. The player's element takes its place,
    // so only the child goes in, where rangeSnapshotOf looks for it.
    writeParsedElement(writer, tree.CreateMemento(Range::wholeTreeId), true);
    writer.end();
}

void number(XmlTextWriter& writer, const char* name, float value)
{
    writer.leaf(name, floatToXmlText(value));
}

void flag(XmlTextWriter& writer, const char* name, bool value)
{
    writer.leaf(name, value ? "true" : "false");
}

} // namespace

// The attribute directly follows the start, before any child. The players come ahead of the lines
// because the reader gives each line the ranges it has read up to then.
void writeScenarioXml(XmlTextWriter& writer, const Scenario& scenario)
{
    writer.start("Scenario");
    writer.attribute("name", scenario.name);
    writeRangeSnapshotXml(writer, "Player1", scenario.player1Snapshot);
    writeRangeSnapshotXml(writer, "Player2", scenario.player2Snapshot);
    writer.leaf("Board", scenario.board);
    writer.leaf("Deadcards", scenario.deadCards);
    writer.start("EV_FE_Lines");
    for (const Line& line : scenario.lines)
        writeLineXml(writer, line);
    writer.end();
    writer.end();
}

// A line without variants still gets its empty "LineVariants" element, just as an empty scenario
// gets "EV_FE_Lines".
void writeLineXml(XmlTextWriter& writer, const Line& line)
{
    writer.start("Line");
    writer.attribute("name", line.name);
    writer.leaf("forStreet", streetToText(line.forStreet));
    writer.leaf("actionSequence", actionSequenceToText(line.actionSequence));
    writer.start("LineVariants");
    for (const LineVariant& variant : line.LineVariants)
        writeLineVariantXml(writer, variant);
    writer.end();
    writer.end();
}

void writeLineVariantXml(XmlTextWriter& writer, const LineVariant& variant)
{
    writer.start("LineVariant");
    writer.attribute("name", variant.name);
    number(writer, "deadmoney", variant.deadmoney);
    number(writer, "player1sEffectiveStackSize", variant.player1sEffectiveStackSize);
    number(writer, "player1sLastInvestment", variant.player1sLastInvestment);
    number(writer, "player2sEffectiveStackSize", variant.player2sEffectiveStackSize);
    number(writer, "player2sLastInvestment", variant.player2sLastInvestment);
    number(writer, "EV_P1", variant.EV_P1);
    number(writer, "EV_P2", variant.EV_P2);
    number(writer, "FE_P1", variant.FE_P1);
    number(writer, "FE_P2", variant.FE_P2);
    writer.leaf("actionSequence", actionSequenceToText(variant.actionSequence));
    // Must stay ahead of "LineActions": the reader creates the top ranges at this element and
    // refuses actions that come before it.
    writer.leaf("forPlayer", variant.forPlayer);
    writer.start("LineActions");
    for (const LineAction& action : variant.LineActions)
        writeLineActionXml(writer, action);
    writer.end();
    writer.end();
}

// Writes the 20 fields of the reader's actionFields table under the same names. A field added or
// renamed on one side has to change on the other, or files written here are refused.
void writeLineActionXml(XmlTextWriter& writer, const LineAction& action)
{
    writer.start("LineAction");
    writer.attribute("action", actionTypeToText(action.action));
    number(writer, "equityP1", action.equityP1);
    number(writer, "equityP2", action.equityP2);
    number(writer, "EV_P1", action.EV_P1);
    number(writer, "EV_P2", action.EV_P2);
    number(writer, "deadmoney", action.deadmoney);
    // The cast loses nothing for real counts, since a float holds whole numbers up to 16777216
    // exactly.
    number(writer, "rangeCombinations", static_cast<float>(action.rangeCombinations));
    number(writer, "rangePercentage", action.rangePercentage);
    number(writer, "size", action.size);
    flag(writer, "firstToAct", action.firstToAct);
    flag(writer, "needsOwnSize", action.needsOwnSize);
    number(writer, "parentRangePercentage", action.parentRangePercentage);
    flag(writer, "player1FirstToAct", action.player1FirstToAct);
    number(writer, "player1sEffectiveStackSizeBeforeAction", action.player1sEffectiveStackSizeBeforeAction);
    number(writer, "player1sLastInvestmentBeforeAction", action.player1sLastInvestmentBeforeAction);
    number(writer, "player2sEffectiveStackSizeBeforeAction", action.player2sEffectiveStackSizeBeforeAction);
    number(writer, "player2sLastInvestmentBeforeAction", action.player2sLastInvestmentBeforeAction);
    number(writer, "previousMoney", action.previousMoney);
    writer.leaf("range", action.range->GetRange().ToString());
    writer.leaf("addition", action.addition);
    writer.leaf("verb", action.verb);
    writer.end();
}

// Room for the whole text at once: growing a text of megabytes step by step copies it again and again.
std::size_t estimatedSize(const std::vector<Scenario>& scenarios)
{
    // An estimate only: too low a value costs another copy, not content. One scenario with 5 range
    // nodes and one variant of 4 actions gives 1024 + 1024 + 1280 + 768 + 5120 = 9216 bytes.
    std::size_t size = 1024;
    for (const Scenario& scenario : scenarios) {
        size += 1024 + 256 * (scenario.player1Snapshot.size() + scenario.player2Snapshot.size());
        for (const Line& line : scenario.lines) {
            for (const LineVariant& variant : line.LineVariants)
                size += 768 + 1280 * variant.LineActions.size();
        }
    }
    return size;
}

std::string analysisXml(const std::vector<Scenario>& scenarios, int selectedScenario, const EV_FE_TabState& tabState)
{
    std::string text;
    // Reserved before the writer starts to append to this string.
    text.reserve(estimatedSize(scenarios));
    XmlTextWriter writer(text);
    writer.start("VelmarquintAnalysis");
    writer.attribute("version", floatToXmlText(programVersion));
    writer.leaf("selectedScenario", std::to_string(selectedScenario));
    writer.start("Scenarios");
    for (const Scenario& scenario : scenarios)
        writeScenarioXml(writer, scenario);
    writer.end();
    writer.start("EV_FE_Wrapper");
    // The tab's element goes in whole. A state without any element leaves the wrapper empty, which
    // the reader accepts.
    writeParsedElement(writer, tabState.getXml(), false);
    writer.end();
    writer.end();
    // A printed document ends with one more line break after its root.
    text += '\n';
    return text;
}

std::ostream& writeAnalysisXml(std::ostream& stream, const std::vector<Scenario>& scenarios, int selectedScenario,
                               const EV_FE_TabState& tabState)
{
    const std::string text = analysisXml(scenarios, selectedScenario, tabState);
    // A failed write throws nothing by default and shows only in the state of the returned stream,
    // which the caller has to check.
    return stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}
