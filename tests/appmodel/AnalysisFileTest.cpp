// The analysis file: the writer against files written by hand from the format, both readers against them.

#include "AnalysisTestSupport.h"

#include "app/model/Scenario.h"

#include "evfe/Line.h"

#include "Range/tree/Tree.h"

#include <boost/algorithm/string/replace.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Goes through the same tab writer whose XML the program stores, so a tab state built in a test
// carries that writer's exact text. Line and variant are passed on as given, -1 included.
std::string tabStateText(float rake, float cap, Street street, int player, int line, int variant)
{
    std::ostringstream text;
    writeEvFeTabXml(text, rake, cap, street, player, line, variant);
    return text.str();
}

// Filled by position from braced lists in twoScenarioAnalysis, so the order of the members is what
// gives each number its meaning. In {0.75f, 0.25f, 0, 0, 12, 0.125f, 4.5f, 0.5f, 0} the 12 is
// combinations, 4.5 the size and the last 0 previousMoney. Reordering members of the same type
// would still compile and silently move the figures.
struct ActionFigures
{
    float equityP1, equityP2, evP1, evP2;
    unsigned combinations;
    float rangePercentage, size, parentRangePercentage, previousMoney;
};

// Appends one action to the variant in playing order. Dead money and both stacks are copied from
// the variant at this moment, so they have to be set before the first call, as flopVariant does;
// later changes to the variant do not reach the action.
void addAction(LineVariant& variant, ActionType code, const std::string& verb, const std::string& addition,
               const std::string& range, const ActionFigures& figures)
{
    // Position in the line decides everything about who acts: an empty list means this is the
    // opening action, which belongs to the first actor's tree and takes its own size. It must be
    // read before the push_back below.
    const bool first = variant.LineActions.empty();
    // The node is created inside the variant's own tree and the action is built on that node, not
    // on a free-standing range. The reading tests check the same tie by comparing tree addresses.
    Range::TreeRangeNode* node = variant.createSubRange(first);
    node->GetRange().FromString(range);
    LineAction action(first, variant.forPlayer == "Player1", verb, code, addition, *node, first);
    action.equityP1 = figures.equityP1;
    action.equityP2 = figures.equityP2;
    action.EV_P1 = figures.evP1;
    action.EV_P2 = figures.evP2;
    action.deadmoney = variant.deadmoney;
    action.rangeCombinations = figures.combinations;
    action.rangePercentage = figures.rangePercentage;
    action.size = figures.size;
    action.parentRangePercentage = figures.parentRangePercentage;
    action.previousMoney = figures.previousMoney;
    action.player1sEffectiveStackSizeBeforeAction = variant.player1sEffectiveStackSize;
    action.player2sEffectiveStackSizeBeforeAction = variant.player2sEffectiveStackSize;
    variant.LineActions.push_back(std::move(action));
}

// The ranges are given by order of acting, not by player: for a variant that Player2 opens,
// firstRange is player 2's range. The actions are added afterwards by addAction, which takes over
// the money set here.
LineVariant flopVariant(const std::string& name, const std::string& firstActor, const std::string& firstRange,
                        const std::string& otherRange)
{
    LineVariant variant(name, ActionSequence::BetCall, firstActor);
    variant.createTopRange(true)->GetRange().FromString(firstRange);
    variant.createTopRange(false)->GetRange().FromString(otherRange);
    variant.deadmoney = 6.5f;
    variant.player1sEffectiveStackSize = 97;
    variant.player2sEffectiveStackSize = 97;
    return variant;
}

// The analysis of two_scenarios.vqa.
AnalysisData twoScenarioAnalysis()
{
    // These trees are locals that end with the function while the returned analysis lives on, so
    // all ranges and groups are filled in before the scenario is constructed from them.
    Range::Tree player1Tree;
    Range::TreeRangeNode& player1Range = addFullRange(player1Tree);
    player1Range.GetRange().FromString("QQ+,AKs");
    // The order of adding is part of the expected file: reading it back finds the full range at
    // place 0 of the snapshot, "Value" at 1 and "Draws" at 2.
    player1Tree
        .AddExclusiveRange(player1Range.GetId(), "Value", Range::insertModeBlock, false,
                           RangeColor(252, 112, 91, 232, 112, 101), Range::appendPosition)
        ->GetRange()
        .FromString("KK+");
    player1Tree
        .AddExclusiveRange(player1Range.GetId(), "Draws", Range::insertModeBlock, false,
                           RangeColor(111, 232, 122, 91, 202, 101), Range::appendPosition)
        ->GetRange()
        .FromString("AKs");
    Range::Tree player2Tree;
    addFullRange(player2Tree).GetRange().FromString("TT+");

    LineVariant mainVariant = flopVariant("Main Variant", "Player1", "QQ+,AKs", "TT+");
    // Infinity has no digits to write; the file holds it as the word "infinity", and
    // NumbersAndFlagsReadInTheirLexicalForms replaces exactly that text.
    mainVariant.EV_P1 = std::numeric_limits<float>::infinity();
    mainVariant.EV_P2 = -1.25f;
    mainVariant.FE_P1 = 0.5f;
    mainVariant.FE_P2 = 0.1f;
    // The angle brackets in the addition are markup characters, so the writer has to escape them
    // and the reader has to bring them back. The figures are plain inputs that nothing here
    // calculates; only the call's previousMoney of 4.5 mirrors the size of this bet.
    addAction(mainVariant, ActionType::Bet, "bet", "thin <value>", "KK+",
              {0.75f, 0.25f, 0, 0, 12, 0.125f, 4.5f, 0.5f, 0});
    addAction(mainVariant, ActionType::Call, "call", "", "QQ+", {0.25f, 0.75f, -4.5f, 11, 6, 0.5f, 0, 1, 4.5f});
    // Player 2 opens here, so the two ranges change places compared with the main variant. This is
    // what tells a mix-up of "first actor" with "player 1" apart from correct handling.
    LineVariant villainVariant = flopVariant("Villain Variant", "Player2", "TT+", "QQ+,AKs");
    addAction(villainVariant, ActionType::Bet, "bet", "", "JJ", {0, 0, 0, 0, 6, 0.25f, 3, 0.25f, 0});
    addAction(villainVariant, ActionType::Call, "call", "", "AKs", {0, 0, 0, 0, 4, 0.125f, 0, 0.25f, 3});
    std::vector<LineVariant> variants;
    variants.push_back(std::move(mainVariant));
    variants.push_back(std::move(villainVariant));

    AnalysisData analysis;
    // The ampersand in the name has to be escaped in the file, just like the angle brackets in the
    // bet's addition.
    analysis.scenarios.emplace_back("Flop & Turn", &player1Tree, &player2Tree, "AhKd2c", "");
    analysis.scenarios.back().lines.emplace_back("Bet/Call", Street::Flop, ActionSequence::BetCall, &variants);
    analysis.scenarios.push_back(standardScenario());
    analysis.scenarios.back().deadCards = "Qs";
    // Selects the second scenario, so that the index differs both from the first scenario's 0 and
    // from the -1 that stands for none.
    analysis.selectedScenario = 1;
    analysis.tabState = EV_FE_TabState(tabStateText(5, 3, Street::Flop, 1, -1, -1));
    return analysis;
}

// A fatal ASSERT cannot be used in a function that returns a value, so a read error is recorded as
// a failure and the caller still gets whatever was read. The tests that look into the contents
// therefore assert the scenario count before indexing.
AnalysisData readFixture(const std::string& name)
{
    AnalysisData analysis;
    EXPECT_EQ(readErrorOf(readAnalysisFixture(name), analysis), "");
    return analysis;
}

// Restores the snapshot into a fresh tree, so that the comparison is made on range text and also
// shows that the snapshot can be restored. The id names a node of that tree, 0 being the full
// range.
std::string rangeText(const std::vector<Range::TreeNodeRecord>& snapshot, std::uint32_t id)
{
    Range::Tree tree;
    tree.RestoreInternalMemento(snapshot, Range::wholeTreeId);
    return tree.GetRange(id).ToString();
}

// Chooses by order of acting, not by player: in the villain's variant, true gives player 2's
// range.
std::string topRangeText(const LineVariant& variant, bool firstActor)
{
    const Range::Tree* tree = firstActor ? variant.getFirstActorRanges() : variant.getOtherPlayerRanges();
    return tree->GetRange(0).ToString();
}

TEST(AnalysisFile, DefaultAnalysisIsWrittenAsTheFileWrittenByHand)
{
    AnalysisData analysis;
    analysis.scenarios.push_back(standardScenario());
    analysis.selectedScenario = 0;
    analysis.tabState = EV_FE_TabState(tabStateText(0, 0, Street::Preflop, 0, -1, -1));
    EXPECT_EQ(xmlOf(analysis), readAnalysisFixture("default.vqa"));
}

TEST(AnalysisFile, TwoScenariosAreWrittenAsTheFileWrittenByHand)
{
    EXPECT_EQ(xmlOf(twoScenarioAnalysis()), readAnalysisFixture("two_scenarios.vqa"));
}

// The tests above hold the writer to the fixtures by itself, so a difference that appears only
// here points to something the reader lost or altered.
TEST(AnalysisFile, ReadingThenWritingGivesTheFileBack)
{
    for (const char* name : {"default.vqa", "two_scenarios.vqa"})
        EXPECT_EQ(xmlOf(readFixture(name)), readAnalysisFixture(name)) << name;
}

TEST(AnalysisFile, ReadingRestoresRangesGroupsLinesAndTheTabState)
{
    const AnalysisData analysis = readFixture("two_scenarios.vqa");
    ASSERT_EQ(analysis.scenarios.size(), 2u);
    EXPECT_EQ(analysis.selectedScenario, 1);
    ASSERT_TRUE(analysis.tabState);
    // The tab state is kept as XML text, so it is parsed again to compare values and not
    // formatting.
    const EvFeTabValues tab = readEvFeTabXml(analysis.tabState->getXml());
    EXPECT_EQ(tab.rakePercentage, 5.0f);
    EXPECT_EQ(tab.selectedStreet, Street::Flop);
    EXPECT_EQ(tab.selectedLine, -1);
    EXPECT_EQ(tab.selectedVariant, -1);

    const Scenario& scenario = analysis.scenarios[0];
    EXPECT_EQ(scenario.name, "Flop & Turn");
    EXPECT_EQ(scenario.board, "AhKd2c");
    ASSERT_EQ(scenario.player1Snapshot.size(), 3u);
    EXPECT_EQ(scenario.player1Snapshot[0].name, "Full Range");
    EXPECT_EQ(scenario.player1Snapshot[2].name, "Draws");
    EXPECT_EQ(scenario.player1Snapshot[2].color, RangeColor(111, 232, 122, 91, 202, 101));
    EXPECT_TRUE(scenario.player1Snapshot[2].exclusive);
    EXPECT_EQ(rangeText(scenario.player1Snapshot, 0), "QQ+,AKs");
    EXPECT_EQ(rangeText(scenario.player1Snapshot, 1), "KK+");
    EXPECT_EQ(rangeText(scenario.player2Snapshot, 0), "TT+");
    EXPECT_EQ(analysis.scenarios[1].deadCards, "Qs");

    ASSERT_EQ(scenario.lines.size(), 1u);
    const Line& line = scenario.lines.front();
    EXPECT_EQ(line.forStreet, Street::Flop);
    EXPECT_EQ(line.actionSequence, ActionSequence::BetCall);
    ASSERT_EQ(line.LineVariants.size(), 2u);
    const LineVariant& main = line.LineVariants.front();
    EXPECT_TRUE(std::isinf(main.EV_P1));
    // An exact comparison on purpose: 0.1 has no exact binary form, so the written digits must be
    // enough to give back the very same float.
    EXPECT_EQ(main.FE_P2, 0.1f);
    EXPECT_EQ(topRangeText(main, true), "QQ+,AKs");
    ASSERT_EQ(main.LineActions.size(), 2u);
    EXPECT_EQ(main.LineActions[0].addition, "thin <value>");
    EXPECT_EQ(main.LineActions[0].range->GetRange().ToString(), "KK+");
    // Compares addresses, not contents. An action whose range was a copy outside the variant's
    // tree would pass the text check above and fail here. The opening bet belongs to the first
    // actor's tree, the answering call to the other one.
    EXPECT_EQ(&main.LineActions[0].range->GetTree(), main.getFirstActorRanges());
    EXPECT_EQ(&main.LineActions[1].range->GetTree(), main.getOtherPlayerRanges());
    EXPECT_EQ(main.LineActions[1].EV_P2, 11.0f);
    // The villain acts first in his variant, so his tree carries player 2's range.
    const LineVariant& villain = line.LineVariants.back();
    EXPECT_EQ(topRangeText(villain, true), "TT+");
    EXPECT_EQ(topRangeText(villain, false), "QQ+,AKs");
    // The flag describes the whole variant, not the single action: it is false for both of the
    // villain's actions, including the call that player 1 makes.
    EXPECT_FALSE(villain.LineActions[1].player1FirstToAct);
}

// Both expectations are checked in every case, so a case that changes one field also shows that
// the other kept its fixture value.
struct ValueCase
{
    const char* written;
    const char* replacement;
    bool infiniteEv;     // the main variant's EV_P1
    bool firstToActFlag; // its first action's firstToAct
};

TEST(AnalysisFile, NumbersAndFlagsReadInTheirLexicalForms)
{
    const ValueCase cases[] = {
        {"<EV_P1>infinity</EV_P1>", "<EV_P1>INFINITY</EV_P1>", true, true},
        {"<EV_P1>infinity</EV_P1>", "<EV_P1>Inf</EV_P1>", true, true},
        {"<EV_P1>infinity</EV_P1>", "<EV_P1>1e1</EV_P1>", false, true},
        {"<firstToAct>true</firstToAct>", "<firstToAct>false</firstToAct>", true, false},
    };
    for (const ValueCase& valueCase : cases) {
        // Starts from the unchanged fixture each time, so replacements do not add up from case to
        // case.
        std::string text = readAnalysisFixture("two_scenarios.vqa");
        boost::algorithm::replace_first(text, valueCase.written, valueCase.replacement);
        AnalysisData analysis;
        ASSERT_EQ(readErrorOf(text, analysis), "") << valueCase.replacement;
        const LineVariant& main = analysis.scenarios[0].lines.front().LineVariants.front();
        EXPECT_EQ(std::isinf(main.EV_P1), valueCase.infiniteEv) << valueCase.replacement;
        EXPECT_EQ(main.LineActions[0].firstToAct, valueCase.firstToActFlag) << valueCase.replacement;
    }
}

TEST(AnalysisFile, AnyRootNameVersionAndLeadingBlanksRead)
{
    std::string text = readAnalysisFixture("default.vqa");
    // Two replacements are needed because the version stands only in the opening tag. The first
    // renames that tag and drops the attribute, the second renames the closing tag to match.
    boost::algorithm::replace_all(text, "VelmarquintAnalysis version=\"1.20204997\"", "Other");
    boost::algorithm::replace_all(text, "/VelmarquintAnalysis", "/Other");
    AnalysisData analysis;
    EXPECT_EQ(readErrorOf(" \n\t\r\n" + text, analysis), "");
    // Writing gives the usual root name and version again, so neither is carried over from the
    // file that was read.
    EXPECT_EQ(xmlOf(analysis), readAnalysisFixture("default.vqa"));
}

// An editor may begin a file with a byte-order mark; the program never writes one.
TEST(AnalysisFile, AByteOrderMarkIsPassedOver)
{
    for (const char* name : {"default.vqa", "two_scenarios.vqa"}) {
        const std::string text = readAnalysisFixture(name);
        AnalysisData analysis;
        EXPECT_EQ(readErrorOf("\xEF\xBB\xBF" + text, analysis), "") << name;
        EXPECT_EQ(xmlOf(analysis), text) << name;
    }
}

TEST(AnalysisFile, SelectedScenarioNoneOrMissingReadsAsNone)
{
    // The first case puts the element back unchanged as a control; the empty string removes it
    // altogether, which must read the same as an explicit -1.
    const std::pair<const char*, int> cases[] = {
        {"<selectedScenario>1</selectedScenario>", 1},
        {"<selectedScenario>0</selectedScenario>", 0},
        {"<selectedScenario>-1</selectedScenario>", -1},
        {"", -1},
    };
    for (const auto& [element, selected] : cases) {
        std::string text = readAnalysisFixture("two_scenarios.vqa");
        boost::algorithm::replace_first(text, "<selectedScenario>1</selectedScenario>", element);
        AnalysisData analysis;
        ASSERT_EQ(readErrorOf(text, analysis), "") << element;
        EXPECT_EQ(analysis.selectedScenario, selected) << element;
    }
}

TEST(AnalysisFile, WithoutTheWrapperThereIsNoTabState)
{
    std::string text = readAnalysisFixture("default.vqa");
    const std::size_t wrapper = text.find("\t<EV_FE_Wrapper>");
    // Cuts from the tab before the wrapper up to the closing root tag, which leaves well-formed
    // XML because the wrapper is the root's last child. An element added after it in the fixture
    // would be cut as well.
    text.erase(wrapper, text.find("</VelmarquintAnalysis>") - wrapper);
    AnalysisData analysis;
    ASSERT_EQ(readErrorOf(text, analysis), "");
    EXPECT_FALSE(analysis.tabState);
    EXPECT_EQ(analysis.selectedScenario, 0);
}

TEST(AnalysisFile, OlderFormReadsToTheAnalysisItHolds)
{
    const AnalysisData analysis = readFixture("older_form.vqa");
    // This file yields neither a selection nor a tab state, and both must come out as "none"
    // without the read failing.
    EXPECT_EQ(analysis.selectedScenario, -1);
    EXPECT_FALSE(analysis.tabState);
    ASSERT_EQ(analysis.scenarios.size(), 1u);
    const Scenario& scenario = analysis.scenarios[0];
    EXPECT_EQ(scenario.name, "Older one");
    EXPECT_EQ(scenario.board, "AhKd2c");
    EXPECT_EQ(scenario.deadCards, "");
    ASSERT_EQ(scenario.player1Snapshot.size(), 2u);
    EXPECT_EQ(scenario.player1Snapshot[1].name, "Value");
    EXPECT_EQ(rangeText(scenario.player1Snapshot, 0), "QQ+,AKs");
    EXPECT_EQ(rangeText(scenario.player1Snapshot, 1), "KK+");
    EXPECT_EQ(rangeText(scenario.player2Snapshot, 0), "TT+");

    ASSERT_EQ(scenario.lines.size(), 1u);
    const Line& line = scenario.lines.front();
    EXPECT_EQ(line.name, "Bet/Call");
    EXPECT_EQ(line.forStreet, Street::Flop);
    EXPECT_EQ(line.actionSequence, ActionSequence::BetCall);
    ASSERT_EQ(line.LineVariants.size(), 1u);
    const LineVariant& variant = line.LineVariants.front();
    EXPECT_EQ(variant.name, "Main Variant");
    EXPECT_EQ(variant.forPlayer, "Player1");
    EXPECT_EQ(variant.actionSequence, ActionSequence::BetCall);
    EXPECT_EQ(variant.deadmoney, 6.5f);
    EXPECT_EQ(variant.EV_P2, -1.5f);
    EXPECT_EQ(variant.FE_P2, 0.25f);
    EXPECT_EQ(topRangeText(variant, false), "TT+");
    ASSERT_EQ(variant.LineActions.size(), 2u);
    const LineAction& bet = variant.LineActions[0];
    EXPECT_EQ(bet.action, ActionType::Bet);
    EXPECT_EQ(bet.rangePercentage, 0.125f); // the second of the two
    EXPECT_EQ(bet.rangeCombinations, 12u);
    EXPECT_EQ(bet.size, 4.5f);
    EXPECT_TRUE(bet.firstToAct && bet.needsOwnSize && bet.player1FirstToAct);
    EXPECT_EQ(bet.range->GetRange().ToString(), "KK+");
    // The separator after the range word stays in front of the addition, as the form has it.
    EXPECT_EQ(bet.addition, "\nthin");
    EXPECT_EQ(bet.verb, "bet");
    const LineAction& call = variant.LineActions[1];
    EXPECT_EQ(call.action, ActionType::Call);
    EXPECT_EQ(call.previousMoney, 4.5f);
    // Negating the "or" demands that both flags are false, the counterpart of the "and" on the
    // opening bet.
    EXPECT_FALSE(call.firstToAct || call.needsOwnSize);
    EXPECT_EQ(call.range->GetRange().ToString(), "QQ+");
    EXPECT_EQ(&call.range->GetTree(), variant.getOtherPlayerRanges());
    EXPECT_EQ(call.verb, "call");
}

} // namespace

namespace {

// Despite its name, secondWrite is looked for in the output of the first write; the second write
// is then covered by having to equal the first.
struct RoundTripCase
{
    const char* name;
    const char* written; // a text of two_scenarios.vqa
    const char* replacement;
    const char* secondWrite; // a part of what writing gives, once read
};

// Reading a file, writing it, reading that and writing again gives the same bytes; each case is an input that once
// did not (found by mutating the fixtures).
TEST(AnalysisFile, WritingWhatWasReadIsStable)
{
    // A blank given as a character reference is content and must be written as a reference again,
    // while a raw blank alone in an element reads as empty. So "&#32;" comes back as "&#32;", but
    // " " ends as <addition/>.
    const RoundTripCase cases[] = {
        {"a blank addition", "<addition/>", "<addition>&#32;</addition>", "<addition>&#32;</addition>"},
        {"blanks of every kind as verb", "<verb>call</verb>", "<verb>&#9;&#10;&#13;&#32;</verb>",
         "<verb>&#9;&#10;&#13;&#32;</verb>"},
        {"a blank text as written before", "<addition/>", "<addition> </addition>", "<addition/>"},
    };
    for (const RoundTripCase& c : cases) {
        std::string text = readAnalysisFixture("two_scenarios.vqa");
        // replace_first leaves the text alone when it finds nothing, so without this check a
        // changed fixture would have the case run on an unmodified file.
        ASSERT_NE(text.find(c.written), std::string::npos) << c.name;
        boost::algorithm::replace_first(text, c.written, c.replacement);
        AnalysisData first;
        ASSERT_EQ(readErrorOf(text, first), "") << c.name;
        const std::string firstWrite = xmlOf(first);
        AnalysisData second;
        ASSERT_EQ(readErrorOf(firstWrite, second), "") << c.name;
        EXPECT_EQ(xmlOf(second), firstWrite) << c.name;
        EXPECT_NE(firstWrite.find(c.secondWrite), std::string::npos) << c.name << "\n" << firstWrite;
    }
}

TEST(AnalysisFile, BlankTextsSurviveWritingAndReading)
{
    // Sets the blanks in memory instead of in the file's text, so the writer itself has to choose
    // a form that the reader does not take for empty.
    AnalysisData analysis = readFixture("two_scenarios.vqa");
    LineVariant& variant = analysis.scenarios[0].lines.front().LineVariants.front();
    variant.LineActions[0].addition = " ";
    variant.LineActions[1].verb = "\t\n";
    AnalysisData read;
    ASSERT_EQ(readErrorOf(xmlOf(analysis), read), "");
    const LineVariant& readVariant = read.scenarios[0].lines.front().LineVariants.front();
    EXPECT_EQ(readVariant.LineActions[0].addition, " ");
    EXPECT_EQ(readVariant.LineActions[1].verb, "\t\n");
}

// The older form puts the separator after a range word in front of the addition, so a missing addition reads as a
// line break; the XML form keeps it.
TEST(AnalysisFile, AnOlderFileWrittenAndReadAgainIsStable)
{
    const AnalysisData older = readFixture("older_form.vqa");
    ASSERT_EQ(older.scenarios[0].lines.front().LineVariants.front().LineActions[1].addition, "\n");
    const std::string firstWrite = xmlOf(older);
    // The line break has to be written as a reference: blanks standing raw and alone in an element
    // read as empty, and the second write would then differ from the first.
    EXPECT_NE(firstWrite.find("<addition>&#10;</addition>"), std::string::npos);
    AnalysisData read;
    ASSERT_EQ(readErrorOf(firstWrite, read), "");
    EXPECT_EQ(xmlOf(read), firstWrite);
}

// Random damage to the fixtures: whatever reads must write the same bytes after one more reading.
TEST(AnalysisFile, MutatedFilesThatReadAreWrittenStably)
{
    const std::string fixtures[] = {readAnalysisFixture("two_scenarios.vqa"), readAnalysisFixture("older_form.vqa")};
    const std::string alphabet = " \t\n<>/&;#x\"'=-+.0123456789eEaAKsQoTtrueINFna";
    // The fixed seed repeats the same damage on every run with one standard library. The
    // distributions below are not specified to the last detail by the standard, so another library
    // may produce other files.
    std::mt19937 generator(35);
    int stillReading = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string text = fixtures[round % 2];
        std::uniform_int_distribution<std::size_t> position(0, text.size() - 1);
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        // Makes one to three edits, as the loop counts down to 0 inclusive. Round 5 takes the
        // older form (5 % 2 = 1) and edits it three times (5 % 3 = 2). As 2 and 3 share no factor,
        // every six rounds pair each fixture with each number of edits.
        for (int edit = round % 3; edit >= 0; --edit) {
            const std::size_t at = position(generator);
            switch (generator() % 3) {
            case 0:
                text[at] = alphabet[pick(generator)];
                break;
            case 1:
                text.insert(at, 1, alphabet[pick(generator)]);
                break;
            default:
                text.erase(at, 1);
            }
        }
        AnalysisData first;
        // A rejected file is a fine outcome here; the promise of stable writing covers only what
        // the reader accepts.
        if (!readErrorOf(text, first).empty())
            continue;
        ++stillReading;
        const std::string firstWrite = xmlOf(first);
        AnalysisData second;
        // What was written must read without error even though its source was damaged. The damaged
        // text is printed on failure, so the case can be repeated without the generator.
        ASSERT_EQ(readErrorOf(firstWrite, second), "") << text;
        ASSERT_EQ(xmlOf(second), firstWrite) << text;
    }
    // Keeps the test from passing emptily: if the reader refused nearly everything, the loop would
    // compare next to nothing and still succeed. At least 101 of the 1500 files have to get
    // through.
    EXPECT_GT(stillReading, 100);
}

} // namespace
