/*
 * Turns the text of an analysis file into AnalysisData and refuses what does not fit.
 * parseAnalysisXml first decides whether the text is an analysis at all, then parses it and hands
 * the elements down a chain from scenario to line, variant and action. One RangeTexts goes down
 * the whole chain, its place updated on the way. Order matters twice: lines start from the player
 * ranges read before them, and a variant's actions need its first actor. A refusal travels up as a
 * MarkupError and becomes an AnalysisReadError in parseAnalysisXml.
 */
#include "app/model/AnalysisFile.h"
#include "app/model/AnalysisXmlElements.h"

#include "evfe/EvFeTabIndices.h"
#include "evfe/Line.h"
#include "evfe/LineCodesXml.h"

#include "Range/tree/Tree.h"
#include "Range/tree/TreeXml.h"

#include "common/ProgramVersion.h"
#include "common/XmlStrictReading.h"

#include <rapidxml/rapidxml_print.hpp>

#include <array>
#include <cctype>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Root, "Scenarios", "Scenario" and "Player1" lie above a player's range tree, which may be as deep as any tree.
constexpr std::size_t maxNesting = Range::maxTreeDepth + 4;

using XmlReading::nameOf;

// The child elements of an element whose children checkChildren or checkListOf has checked.
template <typename Visit> void forEachChildElement(const XmlNode& element, Visit visit)
{
    // Goes through the children in document order and passes over nodes that are no elements, such
    // as comments.
    for (const XmlNode* child = XmlReading::firstChildElement(element); child;
         child = XmlReading::nextSiblingElement(*child))
        visit(*child, nameOf(*child));
}

// Money (stacks, investments, sizes): what the program's fields can hold.
float moneyOf(const XmlNode& element)
{
    // The lower bound refuses negative amounts, and the finite reading refuses "nan" and
    // "infinity", which figureOf lets through.
    return XmlReading::finiteOf(element, 0.0f, std::numeric_limits<float>::max());
}

// Figures the program works out (equities, EVs, percentages): any number, "nan" and "infinity" among them.
float figureOf(const XmlNode& element)
{
    return XmlReading::floatOf(element);
}

// Counts above what a range can hold would be written in a float form that no reader takes back.
unsigned combinationsOf(const XmlNode& element)
{
    // The lower bound of 0 has to hold before the cast: -1 would otherwise become the largest
    // unsigned value.
    return static_cast<unsigned>(XmlReading::integerOf(element, 0, static_cast<int>(Range::comboCountAll)));
}

// A player's ranges: the element's one child range becomes the tree's top-level node, as in a tree's own document.
// What the tree's reader refuses is told with the scenario, as the message of the file names no other.
std::vector<Range::TreeNodeRecord> rangeSnapshotOf(const XmlNode& element, const std::string& scenario)
{
    // The tree lives only for this call; what leaves it is the snapshot of its nodes. An element
    // without a range passes the checks and gives the snapshot of a tree to which nothing was
    // added.
    Range::Tree tree;
    XmlReading::checkAttributes(element, {});
    XmlReading::checkHoldsElementsOnly(element);
    const XmlNode* range = XmlReading::firstChildElement(element);
    if (range && XmlReading::nextSiblingElement(*range))
        XmlReading::refuse(element, " holds more than the player's whole range.");
    // Filled by the checking pass and handed to the building pass below, so both work from the
    // same selections.
    Range::RangeSelections checked;
    try {
        // The whole range is checked before any of it goes into the tree. The depth starts at 0
        // because the child becomes a top-level node.
        forEachChildElement(element, [&checked](const XmlNode& child, const std::string&) {
            Range::checkTreeXmlElement(child, 0, &checked);
        });
    } catch (const XmlReading::MarkupError& refused) {
        // Only the subject changes. The complaint, position and unknown mark are carried over, so
        // that parseAnalysisXml can still tell the place in the text.
        throw XmlReading::MarkupError("in the scenario " + XmlReading::quoted(scenario) + ", " + refused.subject(),
                                      refused.complaint(), refused.position(), refused.isUnknown());
    }
    Range::readTreeXmlChildren(element, tree, nullptr, Range::appendPosition, &checked);
    return tree.CreateInternalMemento(Range::wholeTreeId);
}

// The fields of a line action, each of which a file must hold, with how each is read.
using ActionFieldReader = void (*)(const XmlNode&, RangeTexts&, LineAction&);
// The table serves readLineActionXml twice: its names are the list that the children are checked
// against, and its functions read them. A new field needs an entry here, an element in
// writeLineActionXml and a larger array size. With a size above the number of entries, the rest
// would hold null names and null functions.
const std::array<std::pair<const char*, ActionFieldReader>, 20> actionFields = {{
    {"equityP1", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.equityP1 = figureOf(e); }},
    {"equityP2", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.equityP2 = figureOf(e); }},
    {"EV_P1", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.EV_P1 = figureOf(e); }},
    {"EV_P2", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.EV_P2 = figureOf(e); }},
    {"deadmoney", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.deadmoney = moneyOf(e); }},
    {"rangeCombinations",
     [](const XmlNode& e, RangeTexts&, LineAction& a) { a.rangeCombinations = combinationsOf(e); }},
    {"rangePercentage", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.rangePercentage = figureOf(e); }},
    {"size", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.size = moneyOf(e); }},
    {"firstToAct", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.firstToAct = XmlReading::flagOf(e); }},
    {"needsOwnSize", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.needsOwnSize = XmlReading::flagOf(e); }},
    {"parentRangePercentage",
     [](const XmlNode& e, RangeTexts&, LineAction& a) { a.parentRangePercentage = figureOf(e); }},
    {"player1FirstToAct",
     [](const XmlNode& e, RangeTexts&, LineAction& a) { a.player1FirstToAct = XmlReading::flagOf(e); }},
    {"player1sEffectiveStackSizeBeforeAction",
     [](const XmlNode& e, RangeTexts&, LineAction& a) { a.player1sEffectiveStackSizeBeforeAction = figureOf(e); }},
    {"player1sLastInvestmentBeforeAction",
     [](const XmlNode& e, RangeTexts&, LineAction& a) { a.player1sLastInvestmentBeforeAction = figureOf(e); }},
    {"player2sEffectiveStackSizeBeforeAction",
     [](const XmlNode& e, RangeTexts&, LineAction& a) { a.player2sEffectiveStackSizeBeforeAction = figureOf(e); }},
    {"player2sLastInvestmentBeforeAction",
     [](const XmlNode& e, RangeTexts&, LineAction& a) { a.player2sLastInvestmentBeforeAction = figureOf(e); }},
    {"previousMoney", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.previousMoney = figureOf(e); }},
    {"range",
     [](const XmlNode& e, RangeTexts& r, LineAction& a) { r.assign(a.range->GetRange(), XmlReading::textOf(e)); }},
    {"addition", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.addition = XmlReading::textOf(e); }},
    {"verb", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.verb = XmlReading::textOf(e); }},
}};

// The whole stream, parsed strictly.
void parseXmlStream(XmlReading::SourceText& source, XmlDocument& document)
{
    if (source.empty())
        throw AnalysisReadError("File to read is not existing or empty.");
    // The depth is checked before parsing because rapidxml descends into nested elements by
    // recursion, so a text nested deeply enough could use up the stack. The parse runs only when
    // this check has nothing to report.
    std::string error = source.nestingError(maxNesting);
    if (error.empty())
        error = source.parse(document);
    if (!error.empty())
        throw AnalysisReadError(error);
}

// Gives an element back as text of its own, independent of the document it was parsed in. The tab
// state is kept in this form.
std::string printXmlNode(const XmlNode& node)
{
    std::string text;
    rapidxml::print(std::back_inserter(text), node);
    return text;
}

} // namespace

// The action must already have its range when it comes here: the "range" field is read into the
// object behind action.range, and nothing here creates one. readLineVariantXml sees to that by
// building the action on a new sub-range.
void readLineActionXml(const XmlNode& element, RangeTexts& rangeTexts, LineAction& action)
{
    XmlReading::checkAttributes(element, {"action"});
    const auto* code = element.first_attribute("action");
    if (!code)
        XmlReading::refuse(element, " has no \"action\".");
    action.action = actionTypeOf(element, *code);
    // The views point at the string literals of the table, which live as long as the program.
    std::vector<std::string_view> fieldNames;
    for (const auto& field : actionFields)
        fieldNames.emplace_back(field.first);
    XmlReading::checkChildren(element, fieldNames);
    forEachChildElement(element, [&](const XmlNode& child, const std::string& name) {
        // The names in the table all differ, so at most one function runs for a child.
        for (const auto& [fieldName, readField] : actionFields) {
            if (name == fieldName)
                readField(child, rangeTexts, action);
        }
    });
}

// Fills a variant field by field as the children come. Amounts of money go through moneyOf, while
// EVs and FEs go through figureOf and may be negative or "nan".
void readLineVariantXml(const XmlNode& element, const FullRanges& fullRanges, RangeTexts& rangeTexts,
                        LineVariant& variant)
{
    XmlReading::checkAttributes(element, {"name"});
    variant.name = XmlReading::requiredAttribute(element, "name");
    // Set before the children are read, because the actions' range texts go through this same
    // object.
    rangeTexts.place.variant = variant.name;
    XmlReading::checkChildren(element, {"deadmoney", "player1sEffectiveStackSize", "player1sLastInvestment",
                                        "player2sEffectiveStackSize", "player2sLastInvestment", "EV_P1", "EV_P2",
                                        "FE_P1", "FE_P2", "actionSequence", "forPlayer", "LineActions"});
    // Turns true once the top ranges exist. The "LineActions" branch relies on it, since
    // createSubRange has nothing to hang a range below before then.
    bool hasFirstActor = false;
    forEachChildElement(element, [&](const XmlNode& child, const std::string& name) {
        if (name == "deadmoney")
            variant.deadmoney = moneyOf(child);
        else if (name == "player1sEffectiveStackSize")
            variant.player1sEffectiveStackSize = moneyOf(child);
        else if (name == "player1sLastInvestment")
            variant.player1sLastInvestment = moneyOf(child);
        else if (name == "player2sEffectiveStackSize")
            variant.player2sEffectiveStackSize = moneyOf(child);
        else if (name == "player2sLastInvestment")
            variant.player2sLastInvestment = moneyOf(child);
        else if (name == "EV_P1")
            variant.EV_P1 = figureOf(child);
        else if (name == "EV_P2")
            variant.EV_P2 = figureOf(child);
        else if (name == "FE_P1")
            variant.FE_P1 = figureOf(child);
        else if (name == "FE_P2")
            variant.FE_P2 = figureOf(child);
        else if (name == "actionSequence")
            variant.actionSequence = actionSequenceOf(child);
        else if (name == "forPlayer") {
            // The text is stored first and then checked. A refusal leaves the function by
            // exception, so createTopRanges never sees a player other than the two allowed.
            variant.forPlayer = XmlReading::textOf(child);
            if (!isFirstActorText(variant.forPlayer))
                XmlReading::refuse(child, " holds " + XmlReading::quoted(variant.forPlayer) +
                                              ", which is neither \"Player1\" nor \"Player2\".");
            hasFirstActor = true;
            createTopRanges(variant, fullRanges);
        } else {
            // The actions' ranges hang below the top ranges that the first actor creates.
            if (!hasFirstActor)
                XmlReading::refuse(child, " comes before its first actor (\"forPlayer\").");
            XmlReading::checkListOf(child, "LineAction");
            std::size_t index = 0;
            forEachChildElement(child, [&](const XmlNode& actionElement, const std::string&) {
                // Places count from 1 and index from 0. For the first action the place is 1 and
                // createSubRange gets true; index is then 1, so the second action has place 2 and
                // createSubRange gets false. The place must be set before the next line raises
                // index.
                rangeTexts.place.action = index + 1;
                LineAction action(*variant.createSubRange(index++ == 0));
                readLineActionXml(actionElement, rangeTexts, action);
                variant.LineActions.push_back(std::move(action));
            });
        }
    });
}

// Reads the line's own fields and builds its variants one after the other. All of them take their
// top ranges from the same fullRanges, which the caller worked out once for the scenario.
void readLineXml(const XmlNode& element, const FullRanges& fullRanges, RangeTexts& rangeTexts, Line& line)
{
    XmlReading::checkAttributes(element, {"name"});
    line.name = XmlReading::requiredAttribute(element, "name");
    rangeTexts.place.line = line.name;
    XmlReading::checkChildren(element, {"forStreet", "actionSequence", "LineVariants"});
    forEachChildElement(element, [&](const XmlNode& child, const std::string& name) {
        if (name == "forStreet") {
            line.forStreet = streetOf(child);
        } else if (name == "actionSequence") {
            line.actionSequence = actionSequenceOf(child);
        } else {
            XmlReading::checkListOf(child, "LineVariant");
            // Variants that the line already holds make way, so it ends up with those of the file
            // alone. An empty list leaves a line without variants.
            line.LineVariants.clear();
            forEachChildElement(child, [&](const XmlNode& variantElement, const std::string&) {
                LineVariant variant;
                readLineVariantXml(variantElement, fullRanges, rangeTexts, variant);
                // The variant joins the line only after it was read to its end; a refusal inside
                // it never leaves a half-filled one in the list.
                line.LineVariants.push_back(std::move(variant));
            });
        }
    });
}

void readScenarioXml(const XmlNode& element, RangeTexts& rangeTexts, Scenario& scenario)
{
    XmlReading::checkAttributes(element, {"name"});
    scenario.name = XmlReading::requiredAttribute(element, "name");
    // An element of another name gives its name attribute and nothing else: ranges, cards and
    // lines stay as they were, and rangeTexts keeps its earlier place.
    if (nameOf(element) != "Scenario")
        return;
    rangeTexts.place.scenario = scenario.name;
    XmlReading::checkChildren(element, {"Player1", "Player2", "Board", "Deadcards", "EV_FE_Lines"});
    forEachChildElement(element, [&](const XmlNode& child, const std::string& name) {
        if (name == "Player1") {
            scenario.player1Snapshot = rangeSnapshotOf(child, scenario.name);
        } else if (name == "Player2") {
            scenario.player2Snapshot = rangeSnapshotOf(child, scenario.name);
        } else if (name == "Board") {
            scenario.board = XmlReading::textOf(child);
        } else if (name == "Deadcards") {
            scenario.deadCards = XmlReading::textOf(child);
        } else {
            // Every variant starts from both players' whole ranges as read so far.
            XmlReading::checkListOf(child, "Line");
            // Worked out at the first line and shared by all the lines after it. A scenario
            // without lines skips the work.
            std::optional<FullRanges> fullRanges;
            std::list<Line> lines;
            forEachChildElement(child, [&](const XmlNode& lineElement, const std::string&) {
                if (!fullRanges)
                    fullRanges = fullRangesOf(scenario);
                // These values only satisfy the constructor; readLineXml overwrites them from the
                // element's name, "forStreet" and "actionSequence".
                Line line(std::string(), Street::Preflop, ActionSequence::CheckFold);
                readLineXml(lineElement, *fullRanges, rangeTexts, line);
                lines.push_back(std::move(line));
            });
            // The new lines replace the old ones only when every line was read, so a refusal
            // halfway leaves scenario.lines untouched.
            scenario.lines = std::move(lines);
        }
    });
}

namespace {

// Whether the stream begins, after blanks, with the root element the writer writes; the stream is left where it was.
bool beginsAsAnalysis(std::istream& stream)
{
    // The tag is 20 characters long, and the loop below collects up to 21: the tag and the one
    // character that shows whether the name ends there.
    static const std::string_view root = "<VelmarquintAnalysis";
    const std::istream::pos_type start = stream.tellg();
    skipByteOrderMark(stream);
    std::string head;
    for (int character = stream.get(); character != std::istream::traits_type::eof() && head.size() <= root.size();
         character = stream.get()) {
        // Blanks are dropped only ahead of the first other character. Later ones are kept, since a
        // blank after the name is one of its valid endings.
        if (head.empty() && std::isspace(character))
            continue;
        head.push_back(char(character));
    }
    // Reading to the end of a short text sets the fail bit, and seekg does nothing on a failed
    // stream, so the state has to be cleared first.
    stream.clear();
    stream.seekg(start);
    // A head shorter than the tag, or an empty one, differs from it and gives false here.
    // "<VelmarquintAnalysis>" passes this test and the next, while "<VelmarquintAnalysisX" passes
    // this one and fails on its "X".
    if (head.compare(0, root.size(), root) != 0)
        return false;
    // The name whole: cut right after it, or ended by a blank, ">" or "/".
    const char after = head.size() > root.size() ? head.back() : ' ';
    return std::isspace(static_cast<unsigned char>(after)) || after == '>' || after == '/';
}

} // namespace

// Works in four steps: recognise the kind of text, parse it, read the elements, and check what
// depends on several of them together. The first two decide between NotAnAnalysisError, for a file
// of another kind, and AnalysisReadError, for a damaged analysis.
AnalysisData parseAnalysisXml(std::istream& stream)
{
    // Text that is no XML, or XML nested beyond any analysis, is a damaged analysis only where it begins as one (or
    // names its root behind a declaration of its own).
    bool beginsAsOne = beginsAsAnalysis(stream);
    // beginsAsAnalysis has put the stream back, so this takes the text from the same starting
    // point, with any byte order mark.
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    beginsAsOne = beginsAsOne || (text.find("<!DOCTYPE") != std::string::npos &&
                                  text.find("<VelmarquintAnalysis") != std::string::npos);
    // rapidxml's nodes point into the text they were parsed from instead of copying it. Text and
    // source are therefore declared before the document and outlive it, and source is needed again
    // below to tell the place of a refusal.
    XmlReading::SourceText source(text);
    XmlDocument document;
    try {
        parseXmlStream(source, document);
    } catch (const AnalysisReadError&) {
        if (!beginsAsOne)
            throw NotAnAnalysisError();
        throw;
    }
    // Nodes such as a declaration or a comment may come before the root element and are passed
    // over.
    XmlNode* root = document.first_node();
    while (root && root->type() != rapidxml::node_element)
        root = root->next_sibling();
    if (!root)
        throw NotAnAnalysisError();
    // XML of another kind: a range tree, a web page, a picture.
    bool holdsAnalysis = false;
    // One known child element is enough. A root of another name that holds "Scenarios" is thus
    // read on as an analysis, while a web page with neither the root's name nor such a child is
    // turned away.
    for (const XmlNode* child = root->first_node(); child; child = child->next_sibling()) {
        const std::string name = nameOf(*child);
        holdsAnalysis =
            holdsAnalysis || (child->type() == rapidxml::node_element &&
                              (name == "selectedScenario" || name == "Scenarios" || name == "EV_FE_Wrapper"));
    }
    if (!holdsAnalysis && !beginsAsOne)
        throw NotAnAnalysisError();

    AnalysisData read;
    RangeTexts rangeTexts([](Range::HandRange& range, const std::string& text) { range.FromString(text); });
    try {
        XmlReading::checkAttributes(*root, {"version"});
        XmlReading::checkChildren(*root, {}, {"selectedScenario", "Scenarios", "EV_FE_Wrapper"});
        // Both elements are remembered because they can be judged only against the scenarios,
        // which may come later in the file. They also give a later refusal its place in the text.
        const XmlNode* selected = nullptr;
        const XmlNode* tabStateElement = nullptr;
        EvFeTabValues tabValues;
        forEachChildElement(*root, [&](const XmlNode& child, const std::string& name) {
            if (name == "selectedScenario") {
                // Only the lower bound can be checked here, as the number of scenarios may not be
                // known yet.
                read.selectedScenario = XmlReading::integerOf(child, -1, std::numeric_limits<int>::max());
                selected = &child;
            } else if (name == "Scenarios") {
                XmlReading::checkListOf(child, "Scenario");
                forEachChildElement(child, [&](const XmlNode& scenarioElement, const std::string&) {
                    Scenario scenario;
                    readScenarioXml(scenarioElement, rangeTexts, scenario);
                    read.scenarios.push_back(std::move(scenario));
                });
            } else {
                // Empty where the analysis came from an older file, which holds no tab state.
                XmlReading::checkAttributes(child, {});
                XmlReading::checkChildren(child, {}, {"EV_FE_Tab"});
                if (const XmlNode* tabElement = XmlReading::firstChildElement(child)) {
                    // Read once here, so that a state the tab would refuse fails the file, not the window later.
                    tabValues = readEvFeTabElement(*tabElement);
                    tabStateElement = tabElement;
                    read.tabState = EV_FE_TabState(printXmlNode(*tabElement));
                }
            }
        });
        // From here on the whole file has been read, so the parts can be compared. With 3
        // scenarios the rows are 0 to 2: a selection of 2 passes and 3 is refused. The size is
        // cast to int so that -1 is not compared as a huge unsigned number. A selection from the
        // file has passed this check before it picks the scenario whose lines the tab's indices
        // are tested against.
        checkScenariosComplete(read.scenarios);
        // -1 is what the program writes when no scenario is selected.
        if (selected && read.selectedScenario >= static_cast<int>(read.scenarios.size()))
            XmlReading::refuse(*selected, " holds " + std::to_string(read.selectedScenario) + ", but the file holds " +
                                              std::to_string(read.scenarios.size()) + " scenarios.");
        // The tab's state is shown with the selected scenario's lines.
        if (tabStateElement && read.selectedScenario >= 0)
            checkEvFeTabIndices(*tabStateElement, tabValues, read.scenarios[std::size_t(read.selectedScenario)].lines);
    } catch (const XmlReading::MarkupError& refused) {
        // Only markup refusals are reworded here, with their place in the source and with whether
        // the root names a later program version. Other errors pass through as they are.
        throw AnalysisReadError(source.told(refused, XmlReading::namesLaterVersion(*root, programVersion)));
    }
    return read;
}

// The result is assigned only after the parse has succeeded, so on failure analysis keeps its old
// content and only error changes. On success error is left as it was.
bool readAnalysisXml(std::istream& stream, AnalysisData& analysis, std::string& error)
{
    try {
        analysis = parseAnalysisXml(stream);
        return true;
    } catch (const std::exception& exception) {
        error = exception.what();
        return false;
    }
}
