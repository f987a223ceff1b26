/*
 * Checks that computeEVValues() yields the same numbers as computeEV() while leaving the
 * explanation texts alone. A parameter names a line kind and some inputs; makeLineVariantForKind()
 * builds the variant, fillIn() sets its actions, and a copy of the filled variant goes through the
 * other calculation. Both runs handle the actions first and the variant last, so their results can
 * be compared action by action and then for the whole variant.
 */
#include "evfe/LineTemplates.h"
#include "evfe/LineVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The inputs that differ between cases; fillIn() fixes the rest. Player 2's stack stays at 60, so
// stacks of 25 and 40 make player 1 the shorter one, while 80, 90 and 100 make player 2 the
// shorter one.
struct ValuesCase
{
    const char* lineKind;
    const char* firstActor;
    float rakePercentage;
    float player1sStack;
    float player1sLast;
    float equityP1;
};

// Inputs that reach every formula: sizes, stacks that cap an all in, last investments, rake below and above
// its cap, and a rake that is not a number.
void fillIn(LineVariant& variant, const ValuesCase& c)
{
    // The actions get 3, 8, 13 and so on, so that a weight taken from the wrong action would
    // change the result.
    float combinations = 3;
    for (LineAction& action : variant.LineActions) {
        action.deadmoney = 7.5f;
        action.previousMoney = 4.0f;
        action.size = action.needsOwnSize ? 13.0f : 0.0f;
        action.player1sEffectiveStackSizeBeforeAction = c.player1sStack;
        action.player2sEffectiveStackSizeBeforeAction = 60.0f;
        action.player1sLastInvestmentBeforeAction = c.player1sLast;
        action.player2sLastInvestmentBeforeAction = 1.0f;
        action.rakePercentage = c.rakePercentage;
        action.rakeCap = 2.0f;
        action.equityP1 = c.equityP1;
        action.equityP2 = 1.0f - c.equityP1;
        action.effectiveCombinations = combinations;
        combinations += 5;
    }
}

// Compares bit patterns because NaN == NaN is false, which would fail a case where both sides are
// NaN. It is also stricter than ==, since 0.0f and -0.0f differ here.
bool sameNumber(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class EvValuesTest : public testing::TestWithParam<ValuesCase>
{
};

TEST_P(EvValuesTest, NumbersWithoutExplanationAreTheSame)
{
    const ValuesCase& c = GetParam();
    LineVariant explained = makeLineVariantForKind(c.lineKind, c.firstActor, "Main Variant");
    fillIn(explained, c);
    LineVariant valuesOnly = explained;
    // A marker text that must survive: a calculation that writes or clears an explanation would
    // replace it.
    for (LineAction& action : valuesOnly.LineActions)
        action.explanation = "kept";
    valuesOnly.explanation = "kept";

    for (LineAction& action : explained.LineActions)
        action.computeEV();
    explained.computeEV();
    for (LineAction& action : valuesOnly.LineActions)
        action.computeEVValues();
    valuesOnly.computeEVValues();

    for (std::size_t i = 0; i < explained.LineActions.size(); ++i) {
        SCOPED_TRACE("action " + std::to_string(i));
        EXPECT_TRUE(sameNumber(valuesOnly.LineActions[i].EV_P1, explained.LineActions[i].EV_P1));
        EXPECT_TRUE(sameNumber(valuesOnly.LineActions[i].EV_P2, explained.LineActions[i].EV_P2));
        EXPECT_EQ(valuesOnly.LineActions[i].explanation, "kept");
    }
    EXPECT_TRUE(sameNumber(valuesOnly.EV_P1, explained.EV_P1));
    EXPECT_TRUE(sameNumber(valuesOnly.EV_P2, explained.EV_P2));
    EXPECT_TRUE(sameNumber(valuesOnly.FE_P1, explained.FE_P1));
    EXPECT_TRUE(sameNumber(valuesOnly.FE_P2, explained.FE_P2));
    EXPECT_EQ(valuesOnly.explanation, "kept");
    // Shows that the first run did write a text, so the two runs really differ in that respect.
    EXPECT_FALSE(explained.explanation.empty());
}

// Used once as the rake and once as the equity; in the latter case equityP2 becomes NaN too, as 1
// - NaN is NaN.
const float notANumber = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(EveryShape, EvValuesTest,
                         testing::Values(ValuesCase{"Check/Fold", "Player1", 0.05f, 80.0f, 0.0f, 0.4f},
                                         ValuesCase{"Check/Call", "Player2", 0.05f, 80.0f, 0.0f, 0.55f},
                                         ValuesCase{"Check/Raise", "Player1", 0.2f, 80.0f, 0.5f, 0.3f},
                                         ValuesCase{"Bet/Fold", "Player2", 0.0f, 80.0f, 0.0f, 0.6f},
                                         ValuesCase{"Bet/Call", "Player1", 0.05f, 80.0f, 2.0f, 0.45f},
                                         ValuesCase{"Bet/Ship", "Player1", 0.05f, 40.0f, 0.0f, 0.5f},
                                         ValuesCase{"Bet/Ship", "Player2", 0.05f, 90.0f, 3.0f, 0.5f},
                                         ValuesCase{"Raise/Ship", "Player1", 0.2f, 100.0f, 1.0f, 0.35f},
                                         ValuesCase{"3-Bet/Call", "Player2", 0.05f, 100.0f, 1.0f, 0.65f},
                                         ValuesCase{"7-Bet/Ship", "Player1", notANumber, 25.0f, 0.0f, 0.5f},
                                         ValuesCase{"Bet/Call", "Player1", 0.05f, 80.0f, 0.0f, notANumber}));

} // namespace
