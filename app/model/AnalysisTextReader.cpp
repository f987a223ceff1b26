/*
 * Reads the older text form from front to back, and picks the reader for a file of either form.
 * The items carry no names, so the order of the reads is the format: scenario, both range trees,
 * cards, then lines, their variants and their actions. OlderFormReader turns a failed extraction
 * into an AnalysisReadError that names the item. One RangeTexts serves the whole text, and its
 * place is updated on the way down so that messages can say where a bad range stands. The two
 * public readers turn exceptions into their results.
 */
#include "app/model/AnalysisFile.h"
#include "app/model/AnalysisReading.h"

#include "evfe/Line.h"

#include "Range/text/RangeTextManipulator.h"
#include "Range/tree/Tree.h"
#include "Range/tree/TreeLineImport.h"

#include "common/XmlStrictReading.h"

#include <cmath>
#include <iterator>
#include <locale>
#include <sstream>

namespace {

// The items of the older form, read as the formatted input that wrote them was meant to be read. Every item is
// checked, and every count is bounded by the size of the text, since each counted record takes at least a byte.
class OlderFormReader
{
public:
    explicit OlderFormReader(const std::string& text) : m_in(text), m_size(text.size())
    {
        // A string stream starts with the global locale, which may expect a decimal comma or digit
        // grouping; the classic one reads "1.5" the same everywhere.
        m_in.imbue(std::locale::classic());
    }

    std::istream& stream() { return m_in; }

    // Skips white space before the number and leaves the stream right behind it, so a separator
    // that follows is still there for the next read. A value too large for Number fails like a
    // missing one.
    template <typename Number> Number number(const char* what)
    {
        Number value{};
        if (!(m_in >> value))
            fail(what);
        return value;
    }

    // Without boolalpha the stream accepts only 0 and 1 as a bool, so another number is refused.
    bool flag(const char* what) { return number<bool>(what); }

    // Stacks, investments and sizes, as the XML form holds them: the rules of both forms are one, so that what this
    // reader takes is written in a form that reads again.
    float money(const char* what)
    {
        const float value = number<float>(what);
        // The negated comparison also catches NaN, which a plain test for less than zero would let
        // through.
        if (!(value >= 0.0f) || std::isinf(value))
            throw AnalysisReadError("The file holds " + std::to_string(value) + " as " + what +
                                    ", which is no amount of 0 or more.");
        return value;
    }

    std::size_t count(const char* what)
    {
        // Read as signed because an unsigned extraction would turn "-1" into a huge number without
        // failing. In a text of 200 bytes a count of 5000 is refused here, before a loop or an
        // allocation depends on it.
        long long value = 0;
        if (!(m_in >> value))
            fail(what);
        if (value < 0 || static_cast<unsigned long long>(value) > m_size)
            throw AnalysisReadError(std::string("The file holds an impossible count of ") + what + ".");
        return static_cast<std::size_t>(value);
    }

    std::string word(const char* what)
    {
        std::string text;
        if (!(m_in >> text))
            fail(what);
        return text;
    }

    // Everything up to the next NUL, which is dropped; nothing before it is skipped.
    std::string nulTerminated(const char* what)
    {
        std::string text;
        // getline also succeeds when the text ends without a NUL, but then sets eof, so an
        // unterminated item is refused. A NUL as the very last byte does not set eof, and an
        // immediate NUL gives an empty text.
        if (!std::getline(m_in, text, '\0') || m_in.eof())
            fail(what);
        return text;
    }

    // Drops exactly one character, whatever it is. It is needed between a number and a NUL-ended
    // text: nulTerminated skips nothing, so in "3 name" the blank would become part of the name.
    void skip(const char* what)
    {
        if (m_in.get() == std::istream::traits_type::eof())
            fail(what);
    }

    // For reads that other code makes directly on stream(), whose failures the methods here do not
    // see.
    void checkStream(const char* what)
    {
        if (!m_in)
            fail(what);
    }

private:
    [[noreturn]] void fail(const char* what)
    {
        throw AnalysisReadError(std::string("The file ends early or cannot be read at ") + what + ".");
    }

    std::istringstream m_in;
    std::size_t m_size;
};

void readLineActionText(OlderFormReader& in, RangeTexts& rangeTexts, LineAction& action)
{
    action.equityP1 = in.number<float>("an action's equity");
    action.equityP2 = in.number<float>("an action's equity");
    action.EV_P1 = in.number<float>("an action's EV");
    action.EV_P2 = in.number<float>("an action's EV");
    action.deadmoney = in.money("an action's dead money");
    // Taken as a wide signed number so that a negative or oversized value is still visible to the
    // range test; narrowing to unsigned first could turn it into a plausible one.
    const long long combinations = in.number<long long>("an action's combinations");
    if (combinations < 0 || combinations > static_cast<long long>(Range::comboCountAll))
        throw AnalysisReadError("An action holds " + std::to_string(combinations) +
                                " combinations, but a range holds 0 to " + std::to_string(Range::comboCountAll) + ".");
    action.rangeCombinations = static_cast<unsigned>(combinations);
    action.rangePercentage = in.number<float>("an action's range percentage");
    action.size = in.money("an action's size");
    action.firstToAct = in.flag("an action's flags");
    action.needsOwnSize = in.flag("an action's flags");
    action.parentRangePercentage = in.number<float>("an action's range percentage");
    action.player1FirstToAct = in.flag("an action's flags");
    action.player1sEffectiveStackSizeBeforeAction = in.number<float>("an action's stacks");
    action.player1sLastInvestmentBeforeAction = in.number<float>("an action's investments");
    action.player2sEffectiveStackSizeBeforeAction = in.number<float>("an action's stacks");
    action.player2sLastInvestmentBeforeAction = in.number<float>("an action's investments");
    action.previousMoney = in.number<float>("an action's previous money");
    // Written twice; the later one counts.
    action.rangePercentage = in.number<float>("an action's range percentage");
    const int code = in.number<int>("an action's code");
    // Called only for its throw; the code must pass before it is cast into the action.
    actionTypeToText(static_cast<ActionType>(code)); // throws for a code outside the table
    action.action = static_cast<ActionType>(code);
    in.skip("an action's range");
    // The word ends at white space, but a NUL is not white space and so stays in it. Cutting from
    // the last NUL turns "AA,KK" with a NUL behind it into "AA,KK"; a text without a NUL is taken
    // whole.
    std::string rangeText = in.word("an action's range");
    const std::size_t lastNul = rangeText.rfind('\0');
    if (lastNul != std::string::npos)
        rangeText.erase(lastNul);
    rangeTexts.assign(action.range->GetRange(), rangeText);
    action.addition = in.nulTerminated("an action's addition");
    action.verb = in.nulTerminated("an action's verb");
}

// A code outside the table is refused, as an unknown text is in the XML form.
ActionSequence sequenceOf(int code)
{
    // Here the table answers an unknown code with an empty text instead of throwing, so the
    // refusal is made by hand.
    if (actionSequenceToText(static_cast<ActionSequence>(code)).empty())
        throw AnalysisReadError("Unknown action sequence " + std::to_string(code) + ".");
    return static_cast<ActionSequence>(code);
}

void readLineVariantText(OlderFormReader& in, const FullRanges& fullRanges, RangeTexts& rangeTexts,
                         LineVariant& variant)
{
    variant.deadmoney = in.money("a variant's dead money");
    variant.player1sEffectiveStackSize = in.money("a variant's stacks");
    variant.player2sEffectiveStackSize = in.money("a variant's stacks");
    variant.player1sLastInvestment = in.money("a variant's investments");
    variant.player2sLastInvestment = in.money("a variant's investments");
    variant.EV_P1 = in.number<float>("a variant's EV");
    variant.EV_P2 = in.number<float>("a variant's EV");
    variant.FE_P1 = in.number<float>("a variant's fold equity");
    variant.FE_P2 = in.number<float>("a variant's fold equity");
    variant.actionSequence = sequenceOf(in.number<int>("a variant's sequence"));
    in.skip("a variant's name");
    variant.name = in.nulTerminated("a variant's name");
    // Set before the actions are read, since their range messages quote it.
    rangeTexts.place.variant = variant.name;
    variant.forPlayer = in.nulTerminated("a variant's first actor");
    // Must precede createTopRanges, which would take every text other than "Player1" for Player2.
    if (!isFirstActorText(variant.forPlayer))
        throw AnalysisReadError("A variant's first actor is \"" + variant.forPlayer +
                                "\", neither \"Player1\" nor \"Player2\".");
    // Needs the variant's trees still empty, so it comes before the loop creates sub ranges in
    // them.
    createTopRanges(variant, fullRanges);
    const std::size_t actionCount = in.count("actions");
    for (std::size_t index = 0; index < actionCount; ++index) {
        // Counted from 1 for the messages, so the first action, at index 0, is reported as action
        // 1.
        rangeTexts.place.action = index + 1;
        LineAction action(*variant.createSubRange(index == 0));
        readLineActionText(in, rangeTexts, action);
        variant.LineActions.push_back(std::move(action));
    }
}

void readLineText(OlderFormReader& in, const FullRanges& fullRanges, RangeTexts& rangeTexts, Line& line)
{
    line.name = in.nulTerminated("a line's name");
    rangeTexts.place.line = line.name;
    const int street = in.number<int>("a line's street");
    streetToText(static_cast<Street>(street)); // throws for a code outside the table
    line.forStreet = static_cast<Street>(street);
    line.actionSequence = sequenceOf(in.number<int>("a line's sequence"));
    const std::size_t variantCount = in.count("variants");
    for (std::size_t index = 0; index < variantCount; ++index) {
        // A new variant for each round, so that createTopRanges finds empty trees and nothing
        // carries over from the one before.
        LineVariant variant;
        readLineVariantText(in, fullRanges, rangeTexts, variant);
        line.LineVariants.push_back(std::move(variant));
    }
}

std::vector<Range::TreeNodeRecord> readRangeTreeText(OlderFormReader& in, const std::string& where)
{
    Range::Tree tree;
    // The callback checks each range text as the tree is read, so a text that would lose a token
    // stops the reading with the group's name in the message. The stream is tested afterwards,
    // before the tree is turned into records.
    Range::readRangeTreeFromLines(in.stream(), tree, [&where](const std::string& name, const std::string& text) {
        checkRangeText(text, where + "'s range \"" + name + "\"");
    });
    in.checkStream("a player's range");
    return tree.CreateInternalMemento(Range::wholeTreeId);
}

void readScenarioText(OlderFormReader& in, RangeTexts& rangeTexts, Scenario& scenario)
{
    scenario.name = in.nulTerminated("a scenario's name");
    rangeTexts.place.scenario = scenario.name;
    // Left open for the player's number: with "1" added, a message begins: In the scenario "S",
    // player 1's range "Full Range" holds the range text.
    const std::string where = "In the scenario \"" + scenario.name + "\", player ";
    scenario.player1Snapshot = readRangeTreeText(in, where + "1");
    scenario.player2Snapshot = readRangeTreeText(in, where + "2");
    scenario.board = in.nulTerminated("a scenario's board");
    scenario.deadCards = in.nulTerminated("a scenario's dead cards");
    const std::size_t lineCount = in.count("lines");
    // The count leaves the character behind it in the stream; without this step it would become
    // the start of the first line's name. It is taken even for a count of 0.
    in.skip("a line");
    // Possible only once both trees are read, and needed before the first line, because every
    // variant starts from these selections.
    const FullRanges fullRanges = fullRangesOf(scenario);
    for (std::size_t index = 0; index < lineCount; ++index) {
        // The arguments only satisfy the constructor; readLineText replaces all three.
        Line line(std::string(), Street::Preflop, ActionSequence::CheckFold);
        readLineText(in, fullRanges, rangeTexts, line);
        scenario.lines.push_back(std::move(line));
    }
}

} // namespace

namespace {

// The older form holds any bytes in its texts; what the XML form cannot hold would be written into a file that does
// not read again.
void checkXmlText(const std::string& text, const char* what)
{
    if (!XmlReading::isXmlText(text))
        throw AnalysisReadError(std::string("The file holds ") + what +
                                " that is no UTF-8 text or holds control characters.");
}

// Covers the free texts of a scenario. The first actors and the cards are left out, because
// isFirstActorText and isCardText limit them to plain characters.
void checkXmlTexts(const Scenario& scenario)
{
    checkXmlText(scenario.name, "a scenario's name");
    for (const auto* snapshot : {&scenario.player1Snapshot, &scenario.player2Snapshot}) {
        for (const Range::TreeNodeRecord& record : *snapshot)
            checkXmlText(record.name, "a group's name");
    }
    for (const Line& line : scenario.lines) {
        checkXmlText(line.name, "a line's name");
        for (const LineVariant& variant : line.LineVariants) {
            checkXmlText(variant.name, "a variant's name");
            for (const LineAction& action : variant.LineActions) {
                checkXmlText(action.addition, "an action's addition");
                checkXmlText(action.verb, "an action's verb");
            }
        }
    }
}

} // namespace

AnalysisData parseAnalysisText(std::istream& stream)
{
    // The whole text is taken into memory first: its size bounds the counts, and the test for
    // another kind of file searches it for a NUL.
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    OlderFormReader in(text);
    AnalysisData read;
    RangeTexts rangeTexts([](Range::HandRange& range, const std::string& rangeText) {
        HandRangeStringManipulator(&range).SetChecked(rangeText);
    });
    // The form begins with the number of scenarios, and every scenario with a name ended by a NUL; a file that
    // begins otherwise (a text note, a picture, an empty file) is of another kind.
    long long count = 0;
    // A note beginning "12 apples" has a count but no NUL, so it is of another kind. A count of 0
    // or below passes this test: a negative one is then refused by count, and 0 by
    // checkScenariosComplete, both as damage.
    if (!(in.stream() >> count) || (count > 0 && text.find('\0') == std::string::npos))
        throw NotAnAnalysisError();
    // The number was only probed; the reading starts over so that count takes it with its bound.
    in.stream().clear();
    in.stream().seekg(0);
    const std::size_t scenarioCount = in.count("scenarios");
    for (std::size_t index = 0; index < scenarioCount; ++index) {
        Scenario scenario;
        readScenarioText(in, rangeTexts, scenario);
        checkXmlTexts(scenario);
        read.scenarios.push_back(std::move(scenario));
    }
    checkScenariosComplete(read.scenarios);
    return read;
}

bool readAnalysisText(std::istream& stream, AnalysisData& analysis, std::string& error)
{
    try {
        // The assignment runs only after the parser has returned, so a throw leaves the caller's
        // analysis untouched. A file of another kind is reported here like a damaged one, by its
        // message alone.
        analysis = parseAnalysisText(stream);
        return true;
    } catch (const std::exception& exception) {
        error = exception.what();
        return false;
    }
}

AnalysisFileRead readAnalysisFile(std::istream& stream, AnalysisData& analysis, std::string& error)
{
    // Done before the probe, since the mark's first byte would otherwise be taken for the first
    // character and send an XML file to the older reader. start lies behind the mark, so rewinding
    // does not bring it back.
    skipByteOrderMark(stream);
    const std::istream::pos_type start = stream.tellg();
    char first = 0;
    // The extraction skips white space. On an empty file it fails, and parseAnalysisText then
    // reports a file of another kind; clearing the state lets the stream seek again.
    const bool isXml = static_cast<bool>(stream >> first) && first == '<';
    stream.clear();
    stream.seekg(start);
    try {
        analysis = isXml ? parseAnalysisXml(stream) : parseAnalysisText(stream);
        return AnalysisFileRead::Analysis;
    } catch (const NotAnAnalysisError& exception) {
        error = exception.what();
        return AnalysisFileRead::NotAnAnalysis;
    } catch (const std::exception& exception) {
        error = exception.what();
        return AnalysisFileRead::Damaged;
    }
}
