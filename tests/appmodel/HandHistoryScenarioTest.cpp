// The scenario the import command makes of a hand history, or the warning it shows instead.

#include "app/model/AnalysisFile.h"
#include "app/model/HandHistoryScenario.h"

#include "Range/tree/Tree.h"

#include "common/SupportAddress.h"

#include "support/TestData.h"

#include <boost/algorithm/string/replace.hpp>
#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

using Problem = HandHistoryScenario::Problem;

// The name includes the extension and is looked up in the handhistory folder of the test data.
std::string handFixture(const std::string& name)
{
    return readTestData("handhistory/" + name);
}

// Restores the snapshot into a fresh tree and returns the root's range as text. The checks on the
// way insist on a single uncoloured node named "Full Range", so the string a caller compares
// stands for the whole snapshot. They are EXPECT checks because gtest's ASSERT macros return
// without a value, which a function returning a string cannot do.
std::string fullRangeText(const std::vector<Range::TreeNodeRecord>& snapshot)
{
    Range::Tree tree;
    tree.RestoreInternalMemento(snapshot, Range::wholeTreeId);
    EXPECT_EQ(tree.GetNodeCount(), 1u);
    EXPECT_EQ(static_cast<Range::TreeRangeNode*>(tree.GetNode(0))->GetName(), "Full Range");
    EXPECT_FALSE(static_cast<Range::TreeRangeNode*>(tree.GetNode(0))->GetColor().usesColor);
    return tree.GetRange(0).ToString();
}

// Gives one text per line in scenario order: street, line name, then the name of the first
// variant, as in "Preflop Raise/Fold Hero Raise/Fold". A line needs at least one variant, since
// front() on an empty container is undefined.
std::vector<std::string> lineNames(const Scenario& scenario)
{
    std::vector<std::string> names;
    for (const Line& line : scenario.lines)
        names.push_back(streetToText(line.forStreet) + " " + line.name + " " + line.LineVariants.front().name);
    return names;
}

// The seed is fixed and the generator is made anew on each call, so a failing input comes back on
// the next run and two calls with the same size return the same bytes.
std::string randomBytes(std::size_t size)
{
    std::mt19937 generator(27);
    // The standard does not allow char as the type of this distribution, so it draws an int and
    // the loop casts it.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (char& character : bytes)
        character = static_cast<char>(byte(generator));
    return bytes;
}

TEST(HandHistoryScenario, TheHeroHoldsHisCardsAndEveryBetGivesItsLines)
{
    // A name of blanks is a name, kept as it is.
    const HandHistoryScenario imported =
        scenarioFromHandHistoryText(handFixture("lines_hero_raise_one_caller.txt"), "  ");
    // An assertion, not an expectation: a refused import holds no scenario, and the next line
    // dereferences it.
    ASSERT_EQ(imported.problem, Problem::None);
    const Scenario& scenario = *imported.scenario;
    EXPECT_EQ(scenario.name, "  ");
    EXPECT_EQ(fullRangeText(scenario.player1Snapshot), "AhKd");
    EXPECT_EQ(fullRangeText(scenario.player2Snapshot), "");
    EXPECT_EQ(scenario.board, "9c7d2sQh3c");
    EXPECT_EQ(scenario.deadCards, "");
    const std::vector<std::string> expected = {"Preflop Raise/Fold Hero Raise/Fold",
                                               "Preflop Raise/Call Hero Raise/Call",
                                               "Preflop Raise/Ship Hero Raise/Ship"};
    EXPECT_EQ(lineNames(scenario), expected);
}

// Cutting the "Dealt to" line leaves only the betting to tell who the hero is. If the fixture no
// longer held that exact line, replace_first would change nothing and the range below would come
// out as "AhKd".
TEST(HandHistoryScenario, WithoutDealtCardsTheFirstRaiserIsTheHeroWithAnEmptyRange)
{
    std::string text = handFixture("lines_hero_raise_one_caller.txt");
    boost::algorithm::replace_first(text, "Dealt to Tamsin Oru [Ah Kd]\n", "");
    const HandHistoryScenario imported = scenarioFromHandHistoryText(text, "Board: 9c7d2sQh3c");
    ASSERT_EQ(imported.problem, Problem::None);
    EXPECT_EQ(fullRangeText(imported.scenario->player1Snapshot), "");
    EXPECT_EQ(imported.scenario->lines.front().LineVariants.front().name, "Hero Raise/Fold");
}

// The writer takes a list, so the scenario is moved into a list of one and index 0 selects it.
// Comparing two such texts compares whatever the file format stores, without needing an equality
// operator.
std::string xmlOfScenario(Scenario scenario)
{
    std::vector<Scenario> scenarios;
    scenarios.push_back(std::move(scenario));
    std::ostringstream text;
    writeAnalysisXml(text, scenarios, 0, EV_FE_TabState());
    return text.str();
}

TEST(HandHistoryScenario, TheSameHandTwiceGivesTwoEqualScenarios)
{
    const std::string text = handFixture("lines_raise_3bet_flop_bet.txt");
    HandHistoryScenario first = scenarioFromHandHistoryText(text, "Board: Ts6h3c8d2s");
    HandHistoryScenario second = scenarioFromHandHistoryText(text, "Board: Ts6h3c8d2s");
    ASSERT_TRUE(first.scenario && second.scenario);
    EXPECT_EQ(first.scenario->lines.size(), 7u);
    // The scenarios are moved from here, so the count of lines has to be checked before.
    EXPECT_EQ(xmlOfScenario(std::move(*first.scenario)), xmlOfScenario(std::move(*second.scenario)));
}

// One row of the table below: text and scenarioName go into the import, problem is what must come
// out, and name only labels a failure.
struct RefusedImport
{
    const char* name;
    std::string text;
    std::string scenarioName;
    Problem problem;
};

TEST(HandHistoryScenario, WhatCannotBeImportedNamesItsWarning)
{
    const std::string hand = handFixture("lines_hero_raise_one_caller.txt");
    // Each round adds 4096 random bytes and the first half of a real hand, so valid fragments are
    // spread through the noise. At most 1280 rounds reach 5,242,880 bytes.
    std::string pasted;
    while (pasted.size() < 5 * 1024 * 1024)
        pasted += randomBytes(4096) + hand.substr(0, hand.size() / 2);
    // Rows with a faulty text carry a usable name and the last row pairs a good hand with an empty
    // one, so a row has one thing wrong with it. The cut positions rely on the markers being in
    // the fixture: find would otherwise return npos and substr could keep the whole hand. Adding 8
    // to the last marker's position leaves "*** SUMM".
    const RefusedImport cases[] = {
        {"empty text", "", "Board: ", Problem::ParseError},
        {"text that is no hand", "Dear diary, today I folded aces.\n", "Board: ", Problem::ParseError},
        {"a hand cut before its cards", hand.substr(0, hand.find("*** HOLE CARDS ***")),
         "Board: ", Problem::ParseError},
        {"random bytes", randomBytes(2000), "Board: ", Problem::ParseError},
        {"a 5 MB paste", pasted, "Board: ", Problem::ParseError},
        // Half a hand would give lines against players who had not acted yet.
        {"a hand cut after the first folds", hand.substr(0, hand.find("Harlo Benn: folds")),
         "Board: ", Problem::Incomplete},
        {"a hand cut on the river", hand.substr(0, hand.find("*** SUMMARY ***")), "Board: ", Problem::Incomplete},
        {"a hand cut inside its summary's head", hand.substr(0, hand.find("*** SUMMARY ***") + 8),
         "Board: ", Problem::Incomplete},
        {"no hero", handFixture("lines_no_bet_no_hero.txt"), "Board: ", Problem::NoHero},
        {"no name", hand, "", Problem::NoLabel},
    };
    for (const RefusedImport& refused : cases) {
        const HandHistoryScenario imported = scenarioFromHandHistoryText(refused.text, refused.scenarioName);
        EXPECT_EQ(imported.problem, refused.problem) << refused.name;
        EXPECT_FALSE(imported.scenario) << refused.name;
    }
}

// A missing hero shares its title with a parse error, so only the text tells the two warnings
// apart.
TEST(HandHistoryScenario, EachProblemHasItsWarning)
{
    EXPECT_EQ(importWarningTitle(Problem::ParseError), "Parse Error");
    EXPECT_NE(importWarningText(Problem::ParseError).find("mailto:" + supportAddress().toStdString() + "?subject="),
              std::string::npos);
    EXPECT_EQ(importWarningTitle(Problem::NoLabel), "No Label given");
    EXPECT_EQ(importWarningText(Problem::NoLabel),
              "A label for the scenario has to be entered. No lines have been imported.");
    EXPECT_EQ(importWarningTitle(Problem::Incomplete), "Incomplete Hand History");
    EXPECT_NE(importWarningText(Problem::Incomplete).find("incomplete"), std::string::npos);
    EXPECT_EQ(importWarningTitle(Problem::NoHero), "Parse Error");
    EXPECT_EQ(importWarningText(Problem::NoHero),
              "No hero could be found or determined by preflop actions (no raise preflop?).");
}

} // namespace
