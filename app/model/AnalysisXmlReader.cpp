#include "app/model/AnalysisFile.h"
#include "app/model/AnalysisXmlElements.h"

#include "evfe/Line.h"

#include "Range/Tree.h"
#include "Range/TreeXml.h"

#include "common/LexicalFloat.h"
#include "common/XmlNestingGuard.h"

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

std::string nameOf(const XmlNode& node)
{
    return std::string(node.name(), node.name_size());
}

std::string textOf(const XmlNode& node)
{
    return std::string(node.value(), node.value_size());
}

std::string attributeOf(const XmlNode& element, const char* name)
{
    const auto* attribute = element.first_attribute(name);
    return attribute ? std::string(attribute->value(), attribute->value_size()) : std::string();
}

// Child elements only: the parser also lists text and comments as nodes. The parser's nodes hand out their
// children writable, and so does this, for the one reader that trims what it keeps.
template <typename Visit> void forEachChildElement(const XmlNode& element, Visit visit)
{
    for (XmlNode* child = element.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element)
            visit(*child, nameOf(*child));
    }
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
    forEachChildElement(element,
                        [](const XmlNode& child, const std::string&) { Range::checkTreeXmlElement(child, 0); });
    checkTreeRangeTexts(element, where);
    Range::readTreeXmlChildren(element, tree, nullptr, Range::appendPosition);
    return tree.CreateInternalMemento(Range::wholeTreeId);
}

// Text beside child elements is printed on lines of its own and read back with the indentation around it, so it
// would grow at every save; it carries nothing the tab reads. A blank text reads back as none, so it is none.
void dropStrayText(XmlNode& element)
{
    bool hasChildElement = false;
    for (XmlNode* child = element.first_node(); child; child = child->next_sibling())
        hasChildElement = hasChildElement || child->type() == rapidxml::node_element;
    const bool loneText = !hasChildElement && element.first_node() && !element.first_node()->next_sibling() &&
                          element.first_node()->type() == rapidxml::node_data;
    for (XmlNode* child = element.first_node(); child;) {
        XmlNode* next = child->next_sibling();
        if (child->type() == rapidxml::node_element)
            dropStrayText(*child);
        else if (!loneText)
            element.remove_node(child);
        child = next;
    }
    const std::string_view value(element.value(), element.value_size());
    if (value.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        element.value("", 0);
        if (loneText)
            element.remove_all_nodes();
    }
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

void parseXmlStream(std::vector<char>& buffer, XmlDocument& document, std::istream& stream)
{
    buffer.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (buffer.empty())
        throw AnalysisReadError("File to read is not existing or empty.");
    buffer.push_back('\0');
    if (XmlNestingGuard::isNestedDeeperThan(buffer.data(), maxNesting))
        throw AnalysisReadError(XmlNestingGuard::nestedTooDeeplyMessage);
    try {
        document.parse<rapidxml::parse_default>(buffer.data());
    } catch (const rapidxml::parse_error& error) {
        throw AnalysisReadError(std::string("Malformed XML: ") + error.what() + ".");
    }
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
    });
    for (std::size_t field = 0; field < actionFields.size(); ++field) {
        if (!seen[field])
            throw AnalysisReadError(std::string("A line action lacks \"") + actionFields[field].first + "\".");
    }
}

void readLineVariantXml(const XmlNode& element, const FullRanges& fullRanges, RangeTexts& rangeTexts,
                        LineVariant& variant)
{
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
            std::size_t index = 0;
            forEachChildElement(child, [&](const XmlNode& actionElement, const std::string& actionName) {
                if (actionName != "LineAction")
                    return;
                rangeTexts.place.action = index + 1;
                LineAction action(*variant.createSubRange(index++ == 0));
                readLineActionXml(actionElement, rangeTexts, action);
                variant.LineActions.push_back(std::move(action));
            });
        }
    });
    if (!hasFirstActor)
        throw AnalysisReadError("A line variant names no first actor.");
}

void readLineXml(const XmlNode& element, const FullRanges& fullRanges, RangeTexts& rangeTexts, Line& line)
{
    line.name = attributeOf(element, "name");
    rangeTexts.place.line = line.name;
    forEachChildElement(element, [&](const XmlNode& child, const std::string& name) {
        if (name == "forStreet") {
            line.forStreet = streetFromText(textOf(child));
        } else if (name == "actionSequence") {
            line.actionSequence = actionSequenceFromText(textOf(child));
        } else if (name == "LineVariants") {
            line.LineVariants.clear();
            forEachChildElement(child, [&](const XmlNode& variantElement, const std::string& variantName) {
                if (variantName != "LineVariant")
                    return;
                LineVariant variant;
                readLineVariantXml(variantElement, fullRanges, rangeTexts, variant);
                line.LineVariants.push_back(std::move(variant));
            });
        }
    });
}

void readScenarioXml(const XmlNode& element, RangeTexts& rangeTexts, Scenario& scenario)
{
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
            std::optional<FullRanges> fullRanges;
            std::list<Line> lines;
            forEachChildElement(child, [&](const XmlNode& lineElement, const std::string& lineName) {
                if (lineName != "Line")
                    return;
                if (!fullRanges)
                    fullRanges = fullRangesOf(scenario);
                Line line(std::string(), Street::Preflop, ActionSequence::CheckFold);
                readLineXml(lineElement, *fullRanges, rangeTexts, line);
                lines.push_back(std::move(line));
            });
            scenario.lines = std::move(lines);
        }
    });
}

namespace {

// Whether the stream begins, after blanks, with the root element the writer writes; the stream is left where it was.
bool beginsAsAnalysis(std::istream& stream)
{
    static const std::string_view root = "<VelmarquintAnalysis";
    const std::istream::pos_type start = stream.tellg();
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
    std::vector<char> buffer;
    XmlDocument document;
    try {
        parseXmlStream(buffer, document, stream);
    } catch (const AnalysisReadError&) {
        if (!beginsAsOne)
            throw NotAnAnalysisError();
        throw;
    }
    const XmlNode* root = document.first_node();
    while (root && root->type() != rapidxml::node_element)
        root = root->next_sibling();
    if (!root)
        throw NotAnAnalysisError();

    AnalysisData read;
    bool holdsAnalysis = false;
    RangeTexts rangeTexts([](Range::HandRange& range, const std::string& text) { range.FromString(text); });
    forEachChildElement(*root, [&](XmlNode& child, const std::string& name) {
        if (name == "selectedScenario") {
            holdsAnalysis = true;
            read.selectedScenario = numberOf<int>(child);
        } else if (name == "Scenarios") {
            holdsAnalysis = true;
            forEachChildElement(child, [&](const XmlNode& scenarioElement, const std::string&) {
                Scenario scenario;
                readScenarioXml(scenarioElement, rangeTexts, scenario);
                read.scenarios.push_back(std::move(scenario));
            });
        } else if (name == "EV_FE_Wrapper") {
            holdsAnalysis = true;
            XmlNode* tabElement = child.first_node();
            while (tabElement && tabElement->type() != rapidxml::node_element)
                tabElement = tabElement->next_sibling();
            read.tabState.reset();
            if (tabElement) {
                dropStrayText(*tabElement);
                read.tabState = EV_FE_TabState(printXmlNode(*tabElement));
                // Read once here, so that a state the tab would refuse fails the file, not the window later.
                readEvFeTabXml(read.tabState->getXml());
            }
        }
    });
    // XML of another kind: a range tree, a web page, a picture.
    if (!holdsAnalysis)
        throw NotAnAnalysisError();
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
