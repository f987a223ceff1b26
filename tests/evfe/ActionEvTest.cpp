/*
 * Checks how a LineAction turns pot, bets, stacks, equities and rake into two EVs and an HTML
 * explanation. A table pairs inputs with the expected EVs and text, and the parameterised test
 * sends each row through makeAction and computeEV. The fixture owns a range tree with one node,
 * because a LineAction cannot be built here without a range node. A second suite reuses makeAction
 * for what the table leaves out: codes that must leave the action alone, a rake well above its
 * cap, and the equities that setEquities derives from win and tie counts.
 */
#include "evfe/LineAction.h"

#include "Range/tree/Tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Defined ahead of the table because one row uses it as its rake rate.
const float notANumber = std::numeric_limits<float>::quiet_NaN();

struct ActionInputs
{
    ActionType code;
    // Which player gains depends on this flag together with the code. With true, Fold pays the pot
    // to Player1, while BetFold pays it to Player2 and RaiseFold charges Player1 for the money put
    // in.
    bool player1First;
    // pot becomes deadmoney and bet becomes previousMoney. Which amount counts depends on the
    // code: Call works with bet, BetCall with size, and the RaiseShipCall rows with the shorter
    // stack, so 100 against 40 gives an investment of 40.
    float pot, bet, size, last1, last2, stack1, stack2, equity1, equity2, rate, cap;
};

// EVs and texts worked out by hand from the rules of each code.
struct ActionEvCase
{
    // Becomes part of the generated test name, so it must be unique in the table and hold only
    // characters that GoogleTest accepts in names.
    const char* name;
    ActionInputs in;
    // In each row the two EVs add up to the pot minus the rake, a quick check for a new row.
    // CallWithRake has 6.4 + 2.6 = 9, which is 10 - 1.
    float ev1, ev2;
    // Compared character by character, so trailing spaces and the differing formats count: the
    // all-in texts write "Equity Player 1" and three decimals, the call texts "Equity Player1" and
    // two. A rake of 0.001 still lowers the EVs to 0.4995 but adds no rake line.
    const char* text;
};

// For a call, each gain is the pot plus the opponent's new money minus the rake, and each loss is
// the player's own new money. BetCall with pot 10, size 8 and earlier investments 1 and 2 makes
// Player1 add 7 and Player2 add 6. Player1 therefore gains 10 + 6 = 16 or loses 7, an EV of 8 -
// 3.5 = 4.5. Some rows hold values such as 99 in a field their code must ignore, so a formula
// reading the wrong field shows up clearly.
const ActionEvCase cases[] = {
    {"CallWithRake",
     {ActionType::Call, true, 10, 5, 0, 0, 0, 100, 100, 0.6f, 0.4f, 0.05f, 3},
     6.4f,
     2.6f,
     "<b>Rake:</b> (20.000 [Final Pot] * 0.050 [Rake%]) capped at 3.000 = 1.000<br/><br/>"
     "<b>Player1 EV:</b> 14.00 [Gain Player1] * 60.00 % [Equity Player1] - 5.00 [Loss Player1] * 40.00 % "
     "[Equity Player2] = 6.40<br/><br/>"
     "<b>Player2 EV:</b> 14.00 [Gain Player2] * 40.00 % [Equity Player2] - 5.00 [Loss Player2] * 60.00 % "
     "[Equity Player1] = 2.60<br/>"},
    {"CallCappedRake",
     {ActionType::Call, true, 10, 5, 0, 0, 0, 100, 100, 0.5f, 0.5f, 0.1f, 1},
     4.5f,
     4.5f,
     "<b>Rake:</b> (20.000 [Final Pot] * 0.100 [Rake%]) capped at 1.000 = 1.000<br/><br/>"
     "<b>Player1 EV:</b> 14.00 [Gain Player1] * 50.00 % [Equity Player1] - 5.00 [Loss Player1] * 50.00 % "
     "[Equity Player2] = 4.50<br/><br/>"
     "<b>Player2 EV:</b> 14.00 [Gain Player2] * 50.00 % [Equity Player2] - 5.00 [Loss Player2] * 50.00 % "
     "[Equity Player1] = 4.50<br/>"},
    {"CheckBehindRakeOfExactlyOneThousandth",
     {ActionType::CheckBehind, true, 1, 0, 0, 0, 0, 100, 100, 0.5f, 0.5f, 0.001f, 3},
     0.4995f,
     0.4995f,
     "<b>Player1 EV:</b> 1.00 [Gain Player1] * 50.00 % [Equity Player1] = 0.50<br/><br/>"
     "<b>Player2 EV:</b> 1.00 [Gain Player2] * 50.00 % [Equity Player2] = 0.50<br/>"},
    {"BetCallUsesOwnSizeAndLastInvestments",
     {ActionType::BetCall, true, 10, 99, 8, 1, 2, 100, 100, 0.5f, 0.5f, 0, 3},
     4.5f,
     5.5f,
     "<b>Player1 EV:</b> 16.00 [Gain Player1] * 50.00 % [Equity Player1] - 7.00 [Loss Player1] * 50.00 % "
     "[Equity Player2] = 4.50<br/><br/>"
     "<b>Player2 EV:</b> 17.00 [Gain Player2] * 50.00 % [Equity Player2] - 6.00 [Loss Player2] * 50.00 % "
     "[Equity Player1] = 5.50<br/>"},
    {"RaiseCall",
     {ActionType::RaiseCall, true, 10, 5, 15, 0, 0, 100, 100, 0.5f, 0.5f, 0.1f, 100},
     3,
     3,
     "<b>Rake:</b> (40.000 [Final Pot] * 0.100 [Rake%]) capped at 100.000 = 4.000<br/><br/>"
     "<b>Player1 EV:</b> 21.00 [Gain Player1] * 50.00 % [Equity Player1] - 15.00 [Loss Player1] * 50.00 % "
     "[Equity Player2] = 3.00<br/><br/>"
     "<b>Player2 EV:</b> 21.00 [Gain Player2] * 50.00 % [Equity Player2] - 15.00 [Loss Player2] * 50.00 % "
     "[Equity Player1] = 3.00<br/>"},
    {"CheckRaiseCallIgnoresSizeAndLastInvestments",
     {ActionType::BetRaiseCall, true, 10, 5, 99, 3, 4, 100, 100, 0.6f, 0.4f, 0.05f, 3},
     6.4f,
     2.6f,
     "<b>Rake:</b> (20.000 [Final Pot] * 0.050 [Rake%]) capped at 3.000 = 1.000<br/><br/>"
     "<b>Player1 EV:</b> 14.00 [Gain Player1] * 60.00 % [Equity Player1] - 5.00 [Loss Player1] * 40.00 % "
     "[Equity Player2] = 6.40<br/><br/>"
     "<b>Player2 EV:</b> 14.00 [Gain Player2] * 40.00 % [Equity Player2] - 5.00 [Loss Player2] * 60.00 % "
     "[Equity Player1] = 2.60<br/>"},
    {"AllInShortSecondStack",
     {ActionType::RaiseShipCall, true, 10, 5, 20, 0, 0, 100, 40, 0.5f, 0.5f, 0, 3},
     5,
     5,
     "<b>EV Player1:</b> 50.000 [Gain Player1] * 50.00 % [Equity Player 1] - 40.000 [Additional Investment] * "
     "50.00 % [Equity Player 2] = 5.000<br/><br/>"
     "<b>EV Player2:</b> 50.000 [Gain Player2] * 50.00 % [Equity Player 2] - 40.000 [Additional Investment] * "
     "50.00 % [Equity Player 1] = 5.000<br/><br/>"},
    {"AllInShortFirstStack",
     {ActionType::RaiseShipCall, true, 10, 5, 20, 0, 0, 40, 100, 0.5f, 0.5f, 0, 3},
     5,
     5,
     "<b>EV Player1:</b> 50.000 [Gain Player1] * 50.00 % [Equity Player 1] - 40.000 [Additional Investment] * "
     "50.00 % [Equity Player 2] = 5.000<br/><br/>"
     "<b>EV Player2:</b> 50.000 [Gain Player2] * 50.00 % [Equity Player 2] - 40.000 [Additional Investment] * "
     "50.00 % [Equity Player 1] = 5.000<br/><br/>"},
    // Player2 first: Player1 has 2 in already, so both end with 52 on the street; rake 5.6 is capped at 3.
    {"AllInWithLastInvestmentAndCap",
     {ActionType::RaiseShipCall, false, 10, 5, 20, 2, 0, 50, 100, 0.75f, 0.25f, 0.05f, 3},
     31.75f,
     -24.75f,
     "<b>Rake:</b> (112.000 [Final Pot] * 0.050 [Rake%]) capped at 3.000 = 3.000<br/><br/>"
     "<b>EV Player1:</b> 59.000 [Gain Player1] * 75.00 % [Equity Player 1] - 50.000 [Additional Investment] * "
     "25.00 % [Equity Player 2] = 31.750<br/><br/>"
     "<b>EV Player2:</b> 57.000 [Gain Player2] * 25.00 % [Equity Player 2] - 52.000 [Additional Investment] * "
     "75.00 % [Equity Player 1] = -24.750<br/><br/>"},
    {"FoldWonByPlayer1WithoutRake",
     {ActionType::Fold, true, 10, 5, 0, 0, 0, 100, 100, 0, 0, 0, 3},
     10,
     0,
     "<b>Player1 EV:</b> 10.00 [Deadmoney]<br/><br/><b>Player2 EV:</b> 0"},
    {"FoldWonByPlayer2",
     {ActionType::Fold, false, 10, 5, 0, 0, 0, 100, 100, 0, 0, 0.05f, 3},
     0,
     9.5f,
     "<b>Rake:</b> (10.000 [Final Pot] * 0.050 [Rake%]) capped at 3.000 = 0.500<br/><br/>"
     "<b>Player1 EV:</b> 0<br/><br/><b>Player2 EV:</b> 10.00 [Deadmoney] - 0.50 [Rake] = 9.50"},
    {"CheckBetFoldWonByOtherPlayer",
     {ActionType::BetFold, true, 10, 0, 4, 0, 0, 100, 100, 0, 0, 0.05f, 3},
     0,
     9.5f,
     "<b>Rake:</b> (10.000 [Final Pot] * 0.050 [Rake%]) capped at 3.000 = 0.500<br/><br/>"
     "<b>Player1 EV:</b> 0<br/><br/><b>Player2 EV:</b> 10.00 [Deadmoney] - 0.50 [Rake] = 9.50"},
    {"CheckRaiseFoldPlayer1First",
     {ActionType::BetRaiseFold, true, 10, 0, 20, 0, 0, 100, 100, 0, 0, 0, 3},
     30,
     -20,
     "<b>Player1 EV:</b> 30.00 [Pot]<br/><br/><b>Player2 EV:</b> -20.00 [Player2's Bet Size] "},
    {"CheckRaiseFoldPlayer2First",
     {ActionType::BetRaiseFold, false, 10, 0, 20, 0, 0, 100, 100, 0, 0, 0, 3},
     -20,
     30,
     "<b>Player1 EV:</b> -20.00 [Player1's Bet Size] <br/><br/><b>Player2 EV:</b> 30.00 [Pot]"},
    {"RaiseFoldFirstActorHadInvested",
     {ActionType::RaiseFold, true, 10, 5, 0, 1, 0, 100, 100, 0, 0, 0.05f, 3},
     -4,
     13.3f,
     "<b>Rake:</b> (14.000 [Final Pot] * 0.050 [Rake%]) capped at 3.000 = 0.700<br/><br/>"
     "<b>Player1 EV:</b> -4.00 [Last Additional Investment] <br/><br/>"
     "<b>Player2 EV:</b> 14.00 [Pot] - 0.70 [Rake] = 13.30"},
    {"RaiseFoldOtherPlayerHadInvested",
     {ActionType::RaiseFold, false, 10, 5, 0, 1, 0, 100, 100, 0, 0, 0.05f, 3},
     14.25f,
     -5,
     "<b>Rake:</b> (15.000 [Final Pot] * 0.050 [Rake%]) capped at 3.000 = 0.750<br/><br/>"
     "<b>Player1 EV:</b> 15.00 [Pot] - 0.75 [Rake] = 14.25<br/><br/>"
     "<b>Player2 EV:</b> -5.00 [Last Additional Investment] "},
    {"RaiseShipFold",
     {ActionType::RaiseShipFold, true, 10, 5, 30, 0, 5, 100, 100, 0, 0, 0, 3},
     35,
     -25,
     "<b>Player1 EV:</b> 35.00 [Pot]<br/><br/><b>Player2 EV:</b> -25.00 [Last Additional Investment] "},
    // A rake percentage that is not a number (read from a damaged file) takes no rake.
    {"RakeNotANumberTakesNoRake",
     {ActionType::Call, true, 10, 5, 0, 0, 0, 100, 100, 0.6f, 0.4f, notANumber, 3},
     7.0f,
     3.0f,
     "<b>Player1 EV:</b> 15.00 [Gain Player1] * 60.00 % [Equity Player1] - 5.00 [Loss Player1] * 40.00 % "
     "[Equity Player2] = 7.00<br/><br/>"
     "<b>Player2 EV:</b> 15.00 [Gain Player2] * 40.00 % [Equity Player2] - 5.00 [Loss Player2] * 60.00 % "
     "[Equity Player1] = 3.00<br/>"},
    {"InfiniteRakeOnEmptyPotTakesNoRake",
     {ActionType::Fold, true, 0, 0, 0, 0, 0, 100, 100, 0, 0, std::numeric_limits<float>::infinity(), 3},
     0,
     0,
     "<b>Player1 EV:</b> 0.00 [Deadmoney]<br/><br/><b>Player2 EV:</b> 0"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ActionEvCase. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const ActionEvCase& actionCase, std::ostream* out)
{
    *out << actionCase.name;
}

// Supplies the node and the builder for both suites. GoogleTest creates a new fixture for each
// test, so no tree or node is shared between rows.
class ActionEvTest : public testing::TestWithParam<ActionEvCase>
{
protected:
    ActionEvTest() : node(tree.AddRange(Range::topLevelParentId, "", false, RangeColor(), Range::appendPosition)) {}

    // Copies the inputs into the fields that computeEV works from. EVs and explanation are not set
    // here, so a test that cares about their earlier values has to set them itself.
    LineAction makeAction(const ActionInputs& in)
    {
        // The label "call" is the same for each row, whatever its code, so the differing results
        // come from in.code and not from the text.
        LineAction action(false, in.player1First, "call", in.code, "", *node, false);
        action.deadmoney = in.pot;
        action.previousMoney = in.bet;
        action.size = in.size;
        action.player1sLastInvestmentBeforeAction = in.last1;
        action.player2sLastInvestmentBeforeAction = in.last2;
        action.player1sEffectiveStackSizeBeforeAction = in.stack1;
        action.player2sEffectiveStackSizeBeforeAction = in.stack2;
        action.equityP1 = in.equity1;
        action.equityP2 = in.equity2;
        action.rakePercentage = in.rate;
        action.rakeCap = in.cap;
        return action;
    }

    // Must be declared before node: members are initialised in declaration order, and node gets
    // its value from a call on tree.
    Range::Tree tree;
    Range::TreeRangeNode* node;
};

TEST_P(ActionEvTest, ComputesBothEvsAndTheExplanation)
{
    LineAction action = makeAction(GetParam().in);
    action.computeEV();
    // The tolerance absorbs float rounding yet is narrow enough to tell 0.4995 from 0.5, which the
    // two-decimal text cannot do.
    EXPECT_NEAR(action.EV_P1, GetParam().ev1, 1e-5f);
    EXPECT_NEAR(action.EV_P2, GetParam().ev2, 1e-5f);
    EXPECT_EQ(action.explanation, GetParam().text);

    // A second run on the same action must replace the explanation. If computeEV appended to it,
    // the text would double here.
    const std::string first = action.explanation;
    action.computeEV();
    EXPECT_EQ(action.explanation, first);
}

INSTANTIATE_TEST_SUITE_P(Codes, ActionEvTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<ActionEvCase>& info) { return info.param.name; });

// Tests in this suite use TEST_F and pass their own inputs to makeAction. They have no parameter,
// so GetParam must not be called in them.
class ActionEvUnchangedTest : public ActionEvTest
{
};

TEST_F(ActionEvUnchangedTest, FirstActionsAndUnknownCodesKeepTheirEvsAndText)
{
    // For these codes computeEV must return without touching its outputs. The values set
    // beforehand act as markers, and 1.5 and -2.5 are exact in binary, so plain equality is
    // enough.
    for (const int code : {0, 1, 13, -1}) {
        LineAction action =
            makeAction({static_cast<ActionType>(code), true, 10, 5, 5, 0, 0, 100, 100, 0.5f, 0.5f, 0.05f, 3});
        action.EV_P1 = 1.5f;
        action.EV_P2 = -2.5f;
        action.explanation = "before";
        action.computeEV();
        EXPECT_EQ(action.EV_P1, 1.5f) << code;
        EXPECT_EQ(action.EV_P2, -2.5f) << code;
        EXPECT_EQ(action.explanation, "before") << code;
    }
}

// The rake would be 100 * 0.05 = 5 and is cut to 3. The text still shows the full pot and rate,
// then the cap as limit and again as result. Player1's EV is (100 - 3) * 0.5 = 48.5, which shows
// that the capped amount is the one deducted.
TEST_F(ActionEvUnchangedTest, RakeAboveTheCapShowsTheUncappedBaseAndTheCapTwice)
{
    LineAction action = makeAction({ActionType::CheckBehind, true, 100, 0, 0, 0, 0, 100, 100, 0.5f, 0.5f, 0.05f, 3});
    action.computeEV();
    const std::string rakeLine = "<b>Rake:</b> (100.000 [Final Pot] * 0.050 [Rake%]) capped at 3.000 = 3.000<br/><br/>";
    EXPECT_EQ(action.explanation.substr(0, rakeLine.size()), rakeLine);
    EXPECT_NEAR(action.EV_P1, 48.5f, 1e-5f);
}

// Player1 gets (500 + 200 / 2) / 1000 = 0.6 and Player2 (300 + 100) / 1000 = 0.4, so the two
// equities add up to 1.
TEST_F(ActionEvUnchangedTest, EquitiesCountHalfOfEveryTie)
{
    LineAction action = makeAction({ActionType::Call, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    LongedEvaluation evaluation;
    evaluation.total = 1000;
    evaluation.wins1 = 500;
    evaluation.wins2 = 300;
    evaluation.ties = 200;
    action.setEquities(evaluation);
    EXPECT_FLOAT_EQ(action.equityP1, 0.6f);
    EXPECT_FLOAT_EQ(action.equityP2, 0.4f);

    // A default-constructed evaluation gives NaN for both players, not 0 and not the equities left
    // from the call before.
    action.setEquities(LongedEvaluation());
    EXPECT_TRUE(std::isnan(action.equityP1));
    EXPECT_TRUE(std::isnan(action.equityP2));
}

} // namespace
