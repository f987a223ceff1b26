#include "app/model/AnalysisFile.h"
#include "app/model/AnalysisXmlElements.h"

#include "evfe/Line.h"

#include "Range/Tree.h"
#include "Range/TreeXml.h"

#include "common/LexicalFloat.h"
#include "common/ProgramVersion.h"
#include "common/XmlNestingGuard.h"
#include "common/XmlStrictReading.h"

#include <rapidxml/rapidxml_print.hpp>

#include <boost/lexical_cast.hpp>

#include <array>
#include <cctype>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Root, "Scenarios", "Scenario" and "Player1" lie above a player's range tree, which may be as deep as any tree.
constexpr std::size_t maxNesting = Range::maxTreeDepth + 4;

using XmlReading::nameOf;

// The text of an element that holds a value, and nothing else.
std::string textOf(const XmlNode& node)
{
    XmlReading::checkHoldsTextOnly(node);
    return std::string(node.value(), node.value_size());
}

std::string attributeOf(const XmlNode& element, const char* name)
{
    const auto* attribute = element.first_attribute(name);
    return attribute ? std::string(attribute->value(), attribute->value_size()) : std::string();
}

// The child elements of an element that holds nothing else.
template <typename Visit> void forEachChildElement(const XmlNode& element, Visit visit)
{
    XmlReading::checkHoldsElementsOnly(element);
    for (XmlNode* child = element.first_node(); child; child = child->next_sibling())
        visit(*child, nameOf(*child));
}

template <typename Number> Number numberOf(const XmlNode& element)
{
    const std::string text = textOf(element);
    try {
        if constexpr (std::is_same_v<Number, float>)
            return floatFromXmlText(text);
        else
            return boost::lexical_cast<Number>(text);
    } catch (const boost::bad_lexical_cast&) {
        throw AnalysisReadError("\"" + nameOf(element) + "\" holds \"" + text + "\", which is no number of its kind.");
    }
}

// Counts above what a range can hold would be written in a float form that no reader takes back.
unsigned combinationsOf(const XmlNode& element)
{
    const std::string text = textOf(element);
    long long count = -1;
    try {
        count = boost::lexical_cast<long long>(text);
    } catch (const boost::bad_lexical_cast&) {
        throw AnalysisReadError("\"" + nameOf(element) + "\" holds \"" + text + "\", which is no number of its kind.");
    }
    if (count < 0 || count > static_cast<long long>(Range::comboCountAll))
        throw AnalysisReadError("\"" + nameOf(element) + "\" holds " + text + ", but a range holds 0 to " +
                                std::to_string(Range::comboCountAll) + " combinations.");
    return static_cast<unsigned>(count);
}

bool flagOf(const XmlNode& element)
{
    return textOf(element) == "true";
}

// Every range of a player's tree must read cleanly; where names the player ("In the scenario "S", player 1").
void checkTreeRangeTexts(const XmlNode& element, const std::string& where)
{
    forEachChildElement(element, [&](const XmlNode& child, const std::string&) {
        const Range::TreeXmlNodeData data = Range::readRangeAttributes(child);
        if (!data.isFolder)
            checkRangeText(data.text, where + "'s range \"" + data.rangeName + "\"");
        checkTreeRangeTexts(child, where);
    });
}

// A player's ranges: the element's child ranges become the tree's top-level nodes, as in a tree's own document.
std::vector<Range::TreeNodeRecord> rangeSnapshotOf(const XmlNode& element, const std::string& where)
{
    Range::Tree tree;
    XmlReading::checkAttributes(element, {});
    forEachChildElement(element,
                        [](const XmlNode& child, const std::string&) { Range::checkTreeXmlElement(child, 0); });
    checkTreeRangeTexts(element, where);
    Range::readTreeXmlChildren(element, tree, nullptr, Range::appendPosition);
    return tree.CreateInternalMemento(Range::wholeTreeId);
}

// The fields of a line action, each of which a file must hold, with how each is read.
using ActionFieldReader = void (*)(const XmlNode&, RangeTexts&, LineAction&);
const std::array<std::pair<const char*, ActionFieldReader>, 20> actionFields = {{
    {"equityP1", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.equityP1 = numberOf<float>(e); }},
    {"equityP2", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.equityP2 = numberOf<float>(e); }},
    {"EV_P1", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.EV_P1 = numberOf<float>(e); }},
    {"EV_P2", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.EV_P2 = numberOf<float>(e); }},
    {"deadmoney", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.deadmoney = numberOf<float>(e); }},
    {"rangeCombinations",
     [](const XmlNode& e, RangeTexts&, LineAction& a) { a.rangeCombinations = combinationsOf(e); }},
    {"rangePercentage", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.rangePercentage = numberOf<float>(e); }},
    {"size", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.size = numberOf<float>(e); }},
    {"firstToAct", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.firstToAct = flagOf(e); }},
    {"needsOwnSize", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.needsOwnSize = flagOf(e); }},
    {"parentRangePercentage",
     [](const XmlNode& e, RangeTexts&, LineAction& a) { a.parentRangePercentage = numberOf<float>(e); }},
    {"player1FirstToAct", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.player1FirstToAct = flagOf(e); }},
    {"player1sEffectiveStackSizeBeforeAction",
     [](const XmlNode& e, RangeTexts&, LineAction& a) {
         a.player1sEffectiveStackSizeBeforeAction = numberOf<float>(e);
     }},
    {"player1sLastInvestmentBeforeAction",
     [](const XmlNode& e, RangeTexts&, LineAction& a) { a.player1sLastInvestmentBeforeAction = numberOf<float>(e); }},
    {"player2sEffectiveStackSizeBeforeAction",
     [](const XmlNode& e, RangeTexts&, LineAction& a) {
         a.player2sEffectiveStackSizeBeforeAction = numberOf<float>(e);
     }},
    {"player2sLastInvestmentBeforeAction",
     [](const XmlNode& e, RangeTexts&, LineAction& a) { a.player2sLastInvestmentBeforeAction = numberOf<float>(e); }},
    {"previousMoney", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.previousMoney = numberOf<float>(e); }},
    {"range", [](const XmlNode& e, RangeTexts& r, LineAction& a) { r.assign(a.range->GetRange(), textOf(e)); }},
    {"addition", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.addition = textOf(e); }},
    {"verb", [](const XmlNode& e, RangeTexts&, LineAction& a) { a.verb = textOf(e); }},
}};

// The whole stream, parsed strictly.
void parseXmlStream(XmlReading::SourceText& source, XmlDocument& document)
{
    if (source.empty())
        throw AnalysisReadError("File to read is not existing or empty.");
    if (XmlNestingGuard::isNestedDeeperThan(source.data(), maxNesting))
        throw AnalysisReadError(XmlNestingGuard::nestedTooDeeplyMessage);
    const std::string error = source.parse(document);
    if (!error.empty())
        throw AnalysisReadError(error);
}

std::string printXmlNode(const XmlNode& node)
{
    std::string text;
    rapidxml::print(std::back_inserter(text), node);
    return text;
}

} // namespace

void readLineActionXml(const XmlNode& element, RangeTexts& rangeTexts, LineAction& action)
{
    const auto* code = element.first_attribute("action");
    if (!code)
        throw AnalysisReadError("A line action has no \"action\".");
    XmlReading::checkAttributes(element, {"action"});
    action.action = actionTypeFromText(std::string(code->value(), code->value_size()));
    std::array<bool, actionFields.size()> seen{};
    forEachChildElement(element, [&](const XmlNode& child, const std::string& name) {
        for (std::size_t field = 0; field < actionFields.size(); ++field) {
            if (name == actionFields[field].first) {
                actionFields[field].second(child, rangeTexts, action);
                seen[field] = true;
                return;
            }
        }
        XmlReading::throwUnknownElement(child);
    });
    for (std::size_t field = 0; field < actionFields.size(); ++field) {
        if (!seen[field])
            throw AnalysisReadError(std::string("A line action lacks \"") + actionFields[field].first + "\".");
    }
}

void readLineVariantXml(const XmlNode& element, const FullRanges& fullRanges, RangeTexts& rangeTexts,
                        LineVariant& variant)
{
    XmlReading::checkAttributes(element, {"name"});
    variant.name = attributeOf(element, "name");
    rangeTexts.place.variant = variant.name;
    bool hasFirstActor = false;
    forEachChildElement(element, [&](const XmlNode& child, const std::string& name) {
        if (name == "deadmoney")
            variant.deadmoney = numberOf<float>(child);
        else if (name == "player1sEffectiveStackSize")
            variant.player1sEffectiveStackSize = numberOf<float>(child);
        else if (name == "player1sLastInvestment")
            variant.player1sLastInvestment = numberOf<float>(child);
        else if (name == "player2sEffectiveStackSize")
            variant.player2sEffectiveStackSize = numberOf<float>(child);
        else if (name == "player2sLastInvestment")
            variant.player2sLastInvestment = numberOf<float>(child);
        else if (name == "EV_P1")
            variant.EV_P1 = numberOf<float>(child);
        else if (name == "EV_P2")
            variant.EV_P2 = numberOf<float>(child);
        else if (name == "FE_P1")
            variant.FE_P1 = numberOf<float>(child);
        else if (name == "FE_P2")
            variant.FE_P2 = numberOf<float>(child);
        else if (name == "actionSequence")
            variant.actionSequence = actionSequenceFromText(textOf(child));
        else if (name == "forPlayer") {
            // Once only: the actions' ranges hang below the top ranges it creates.
            if (hasFirstActor)
                throw AnalysisReadError("A line variant names its first actor twice.");
            hasFirstActor = true;
            variant.forPlayer = textOf(child);
            createTopRanges(variant, fullRanges);
        } else if (name == "LineActions") {
            if (!hasFirstActor)
                throw AnalysisReadError("A line variant's actions come before its first actor.");
            if (!variant.LineActions.empty())
                throw AnalysisReadError("A line variant holds its actions twice.");
            XmlReading::checkAttributes(child, {});
            std::size_t index = 0;
            forEachChildElement(child, [&](const XmlNode& actionElement, const std::string& actionName) {
                if (actionName != "LineAction")
                    XmlReading::throwUnknownElement(actionElement);
                rangeTexts.place.action = index + 1;
                LineAction action(*variant.createSubRange(index++ == 0));
                readLineActionXml(actionElement, rangeTexts, action);
                variant.LineActions.push_back(std::move(action));
            });
        } else {
            XmlReading::throwUnknownElement(child);
        }
    });
    if (!hasFirstActor)
        throw AnalysisReadError("A line variant names no first actor.");
}

void readLineXml(const XmlNode& element, const FullRanges& fullRanges, RangeTexts& rangeTexts, Line& line)
{
    XmlReading::checkAttributes(element, {"name"});
    line.name = attributeOf(element, "name");
    rangeTexts.place.line = line.name;
    forEachChildElement(element, [&](const XmlNode& child, const std::string& name) {
        if (name == "forStreet") {
            line.forStreet = streetFromText(textOf(child));
        } else if (name == "actionSequence") {
            line.actionSequence = actionSequenceFromText(textOf(child));
        } else if (name == "LineVariants") {
            XmlReading::checkAttributes(child, {});
            line.LineVariants.clear();
            forEachChildElement(child, [&](const XmlNode& variantElement, const std::string& variantName) {
                if (variantName != "LineVariant")
                    XmlReading::throwUnknownElement(variantElement);
                LineVariant variant;
                readLineVariantXml(variantElement, fullRanges, rangeTexts, variant);
                line.LineVariants.push_back(std::move(variant));
            });
        } else {
            XmlReading::throwUnknownElement(child);
        }
    });
}

void readScenarioXml(const XmlNode& element, RangeTexts& rangeTexts, Scenario& scenario)
{
    XmlReading::checkAttributes(element, {"name"});
    scenario.name = attributeOf(element, "name");
    if (nameOf(element) != "Scenario")
        return;
    rangeTexts.place.scenario = scenario.name;
    const std::string where = "In the scenario \"" + scenario.name + "\", player ";
    forEachChildElement(element, [&](const XmlNode& child, const std::string& name) {
        if (name == "Player1") {
            scenario.player1Snapshot = rangeSnapshotOf(child, where + "1");
        } else if (name == "Player2") {
            scenario.player2Snapshot = rangeSnapshotOf(child, where + "2");
        } else if (name == "Board") {
            scenario.board = textOf(child);
        } else if (name == "Deadcards") {
            scenario.deadCards = textOf(child);
        } else if (name == "EV_FE_Lines") {
            // Every variant starts from both players' whole ranges as read so far.
            XmlReading::checkAttributes(child, {});
            std::optional<FullRanges> fullRanges;
            std::list<Line> lines;
            forEachChildElement(child, [&](const XmlNode& lineElement, const std::string& lineName) {
                if (lineName != "Line")
                    XmlReading::throwUnknownElement(lineElement);
                if (!fullRanges)
                    fullRanges = fullRangesOf(scenario);
                Line line(std::string(), Street::Preflop, ActionSequence::CheckFold);
                readLineXml(lineElement, *fullRanges, rangeTexts, line);
                lines.push_back(std::move(line));
            });
            scenario.lines = std::move(lines);
        } else {
            XmlReading::throwUnknownElement(child);
        }
    });
}

namespace {

// Whether the stream begins, after blanks, with the root element the writer writes; the stream is left where it was.
bool beginsAsAnalysis(std::istream& stream)
{
    static const std::string_view root = "<VelmarquintAnalysis";
    const std::istream::pos_type start = stream.tellg();
    skipByteOrderMark(stream);
    std::string head;
    for (int character = stream.get(); character != std::istream::traits_type::eof() && head.size() <= root.size();
         character = stream.get()) {
        if (head.empty() && std::isspace(character))
            continue;
        head.push_back(char(character));
    }
    stream.clear();
    stream.seekg(start);
    if (head.compare(0, root.size(), root) != 0)
        return false;
    // The name whole: cut right after it, or ended by a blank, ">" or "/".
    const char after = head.size() > root.size() ? head.back() : ' ';
    return std::isspace(static_cast<unsigned char>(after)) || after == '>' || after == '/';
}

} // namespace

AnalysisData parseAnalysisXml(std::istream& stream)
{
    // Text that is no XML, or XML nested beyond any analysis, is a damaged analysis only where it begins as one.
    const bool beginsAsOne = beginsAsAnalysis(stream);
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    XmlReading::SourceText source(text);
    XmlDocument document;
    try {
        parseXmlStream(source, document);
    } catch (const AnalysisReadError&) {
        if (!beginsAsOne)
            throw NotAnAnalysisError();
        throw;
    }
    XmlNode* root = document.first_node();
    while (root && root->type() != rapidxml::node_element)
        root = root->next_sibling();
    if (!root)
        throw NotAnAnalysisError();
    // XML of another kind: a range tree, a web page, a picture.
    bool holdsAnalysis = false;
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
        forEachChildElement(*root, [&](XmlNode& child, const std::string& name) {
            if (name == "selectedScenario") {
                read.selectedScenario = numberOf<int>(child);
            } else if (name == "Scenarios") {
                XmlReading::checkAttributes(child, {});
                forEachChildElement(child, [&](const XmlNode& scenarioElement, const std::string& scenarioName) {
                    if (scenarioName != "Scenario")
                        XmlReading::throwUnknownElement(scenarioElement);
                    Scenario scenario;
                    readScenarioXml(scenarioElement, rangeTexts, scenario);
                    read.scenarios.push_back(std::move(scenario));
                });
            } else if (name == "EV_FE_Wrapper") {
                XmlReading::checkAttributes(child, {});
                read.tabState.reset();
                forEachChildElement(child, [&](const XmlNode& tabElement, const std::string& tabName) {
                    if (tabName != "EV_FE_Tab" || read.tabState)
                        XmlReading::throwUnknownElement(tabElement);
                    checkEvFeTabElement(tabElement);
                    read.tabState = EV_FE_TabState(printXmlNode(tabElement));
                    // Read once here, so that a state the tab would refuse fails the file, not the window later.
                    readEvFeTabXml(read.tabState->getXml());
                });
            } else {
                XmlReading::throwUnknownElement(child);
            }
        });
    } catch (const XmlReading::UnknownMarkup& unknown) {
        throw AnalysisReadError(source.told(unknown, XmlReading::namesLaterVersion(*root, programVersion)));
    }
    checkScenariosComplete(read.scenarios);
    if (read.selectedScenario < 0 || static_cast<std::size_t>(read.selectedScenario) >= read.scenarios.size())
        read.selectedScenario = -1;
    return read;
}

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
