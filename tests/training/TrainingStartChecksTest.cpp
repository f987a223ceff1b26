/*
 * Feeds table rows of ranges, randomness and board to firstProblem, which returns the first
 * failing start check as a title and text, or nothing when the training may start. A second table
 * feeds a randomness with flop and turn card counts to streetStates and compares the six flags it
 * returns for the turn and river. Both functions get their whole input as arguments, so the rows
 * are independent and can run in any order.
 */
#include "tabs/training/model/TrainingStartChecks.h"

#include <gtest/gtest.h>

using namespace TrainingStartChecks;

namespace {

// The name becomes the suffix of the test name, so it must be unique in the table and hold just
// letters, digits and underscores.
struct StartCase
{
    const char* name;
    Input input;
    QString title; // empty: the training starts
};

class StartCheckTest : public testing::TestWithParam<StartCase>
{
};

TEST_P(StartCheckTest, FirstFailingCheck)
{
    const std::optional<Problem> problem = firstProblem(GetParam().input);
    // No problem becomes a null QString, which Qt compares equal to the empty title of a row that
    // starts.
    EXPECT_EQ(problem ? problem->title : QString(), GetParam().title);
}

// Text and combo count are separate on purpose: "AA" with 0 combos still counts as an empty range,
// so the check goes by the count.
Input input(const QString& hero, unsigned heroCombos, const QString& villain, unsigned villainCombos,
            EquityTrainingRandomness randomness, const QString& board)
{
    return Input{hero, heroCombos, villain, villainCombos, randomness, board};
}

// Rows with several problems pin the order: allEmpty reports Hero, villainEmpty reports Villain
// although the board is empty too. Without randomness two cards are still "Board is empty"; with
// RandomPartialFlop two cards start, while three or more are "Flop is given".
INSTANTIATE_TEST_SUITE_P(
    Inputs, StartCheckTest,
    testing::Values(
        StartCase{"allEmpty", input("", 0, "", 0, RandomNone, ""), "Hero's Range is empty."},
        StartCase{"villainEmpty", input("AA", 6, "", 0, RandomNone, ""), "Villain's Range1 is empty."},
        StartCase{"heroTextWithoutCombos", input("AA", 0, "KK", 6, RandomNone, "Ah7c2d"), "Hero's Range is empty."},
        StartCase{"villainTextWithoutCombos", input("AA", 6, "KK", 0, RandomNone, "Ah7c2d"),
                  "Villain's Range1 is empty."},
        StartCase{"noFlop", input("AA", 6, "KK", 6, RandomNone, "Ah7c"), "Board is empty"},
        StartCase{"fullFlop", input("AA", 6, "KK", 6, RandomNone, "Ah7c2d"), ""},
        StartCase{"randomFlopEmpty", input("AA", 6, "KK", 6, RandomPartialFlop, ""), ""},
        StartCase{"randomFlopTwoGiven", input("AA", 6, "KK", 6, RandomPartialFlop, "Ah7c"), ""},
        StartCase{"randomFlopGiven", input("AA", 6, "KK", 6, RandomPartialFlop, "Ah7c2d"), "Flop is given"},
        StartCase{"randomFlopWithTurn", input("AA", 6, "KK", 6, RandomPartialFlop, "Ah7c2dTs"), "Flop is given"},
        StartCase{"randomTurnAnyBoard", input("AA", 6, "KK", 6, RandomTurn, "Ah7c2dTs"), ""},
        StartCase{"randomRiverFullBoard", input("AA", 6, "KK", 6, RandomRiver, "Ah7c2dTs9s"), ""}),
    [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST(StartCheckTest, WarningTexts)
{
    EXPECT_EQ(firstProblem(input("", 0, "", 0, RandomNone, ""))->text, "Please specify a range for Hero.");
    EXPECT_EQ(firstProblem(input("AA", 6, "", 0, RandomNone, ""))->text, "Please specify at least Villain's range1.");
    EXPECT_EQ(firstProblem(input("AA", 6, "KK", 6, RandomNone, ""))->text,
              "Please specify a flop or tick a random cards radio button.");
    EXPECT_EQ(firstProblem(input("AA", 6, "KK", 6, RandomPartialFlop, "Ah7c2d"))->text,
              "Please remove at least one flop card or choose no randomness.");
}

// flop and turn are numbers of cards, not cards.
struct StreetCase
{
    EquityTrainingRandomness randomness;
    int flop;
    int turn;
    StreetStates expected;
};

class StreetStatesTest : public testing::TestWithParam<StreetCase>
{
};

TEST_P(StreetStatesTest, RandomStreetsAreEmptiedDisabledAndMarked)
{
    const StreetCase& c = GetParam();
    // With RandomNone a street opens once the one before it is complete: 3 and 0 enable the turn
    // but not the river. RandomRiver with 1 and 0 disables the turn without marking or clearing
    // it, as nothing random replaces it.
    const StreetStates states = streetStates(c.randomness, c.flop, c.turn);
    EXPECT_EQ(states.turnEnabled, c.expected.turnEnabled);
    EXPECT_EQ(states.turnMarked, c.expected.turnMarked);
    EXPECT_EQ(states.clearTurn, c.expected.clearTurn);
    EXPECT_EQ(states.riverEnabled, c.expected.riverEnabled);
    EXPECT_EQ(states.riverMarked, c.expected.riverMarked);
    EXPECT_EQ(states.clearRiver, c.expected.clearRiver);
}

// Fields: turn enabled, turn marked, clear turn, river enabled, river marked, clear river.
INSTANTIATE_TEST_SUITE_P(Randomness, StreetStatesTest,
                         testing::Values(StreetCase{RandomNone, 3, 1, {true, false, false, true, false, false}},
                                         StreetCase{RandomNone, 3, 0, {true, false, false, false, false, false}},
                                         StreetCase{RandomNone, 2, 0, {false, false, false, false, false, false}},
                                         StreetCase{RandomPartialFlop, 2, 0, {false, true, true, false, true, true}},
                                         StreetCase{RandomTurn, 3, 1, {false, true, true, false, true, true}},
                                         StreetCase{RandomRiver, 3, 1, {true, false, false, false, true, true}},
                                         StreetCase{RandomRiver, 1, 0, {false, false, false, false, true, true}}));

} // namespace
