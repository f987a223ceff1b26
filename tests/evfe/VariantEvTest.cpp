/*
 * Sets the reactions' effective combination counts and EVs by hand and checks what computeEV makes
 * of them: both players' EVs, both fold equities and the HTML explanation. A helper builds a
 * template's variant, writes the figures into its reactions and hands it over. The tests then call
 * computeEV and read the results from the same variant. No range, board or equity calculation
 * takes part, so the expected figures can be worked out from the numbers in the test.
 */
#include "evfe/LineTemplates.h"
#include "evfe/LineVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A template's variant with the reactions' effective combination counts and EVs set as the action rows would set them.
LineVariant variantWithReactions(ActionSequence sequence, const char* firstActor,
                                 const std::vector<float>& combinations, const std::vector<float>& evs1 = {},
                                 const std::vector<float>& evs2 = {})
{
    // Action 0 is the player's own first action, so figure i belongs to action i + 1. The access
    // through at() throws if a test passes more figures than the shape has reactions.
    LineVariant variant = makeBaseLineVariant(sequence, firstActor, "Main Variant");
    for (std::size_t i = 0; i < combinations.size(); ++i) {
        LineAction& reaction = variant.LineActions.at(i + 1);
        reaction.effectiveCombinations = combinations[i];
        // A list of EVs shorter than the counts is filled up with 0, so a test names only the EVs
        // it needs.
        reaction.EV_P1 = i < evs1.size() ? evs1[i] : 0.0f;
        reaction.EV_P2 = i < evs2.size() ? evs2[i] : 0.0f;
    }
    return variant;
}

// The weights are 30/40 and 10/40: 0.75 * 4 + 0.25 * -2 = 2.5 for Player1 and 0.75 * -1 + 0.25 * 3
// = 0 for Player2.
TEST(VariantEvTest, WeighsReactionsByTheirCombinations)
{
    LineVariant variant = variantWithReactions(ActionSequence::BetFold, "Player1", {30, 10, 0}, {4, -2, 7}, {-1, 3, 5});
    variant.computeEV();
    EXPECT_FLOAT_EQ(variant.EV_P1, 2.5f);
    EXPECT_FLOAT_EQ(variant.EV_P2, 0.0f);
    // The third reaction has no weight and is left out of the text, while a sum that comes to 0 is
    // still written out term by term.
    EXPECT_EQ(variant.explanation,
              "<b>EV P1:</b> 0.75 [Ratio Reaction1] * 4 [EV Reaction1] + 0.25 [Ratio Reaction2] * "
              "-2 [EV Reaction2] = 2.5<br/><br/>"
              "<b>EV P2:</b> 0.75 [Ratio Reaction1] * -1 [EV Reaction1] + 0.25 [Ratio Reaction2] * "
              "3 [EV Reaction2] = 0<br/><br/>");
    // Summing up must leave the reactions' own figures as they were, also those of a reaction
    // without weight.
    EXPECT_EQ(variant.LineActions[1].effectiveCombinations, 30.0f);
    EXPECT_EQ(variant.LineActions[3].EV_P1, 7.0f);
}

// With a total count of 0 there is nothing to divide by, so the EVs given here must not reach the
// result.
TEST(VariantEvTest, NoCombinationsGiveZeroEverywhere)
{
    LineVariant variant = variantWithReactions(ActionSequence::BetShip, "Player1", {0, 0, 0, 0}, {1, 2, 3, 4});
    // Starting away from 0 shows that computeEV resets the fold equities instead of leaving old
    // ones standing.
    variant.FE_P1 = 0.5f;
    variant.FE_P2 = 0.5f;
    variant.computeEV();
    EXPECT_EQ(variant.EV_P1, 0.0f);
    EXPECT_EQ(variant.EV_P2, 0.0f);
    EXPECT_EQ(variant.FE_P1, 0.0f);
    EXPECT_EQ(variant.FE_P2, 0.0f);
    // The zero text has no line breaks after Player2's part, unlike the text of a real sum.
    EXPECT_EQ(variant.explanation, "<b>EV P1:</b> 0<br/><br/><b>EV P2:</b> 0");
}

// Zero times NaN is NaN, so a reaction without weight has to be skipped. Multiplying it by its
// weight of 0 would spoil both sums.
TEST(VariantEvTest, AReactionWithoutWeightDoesNotSpoilTheEv)
{
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    LineVariant variant =
        variantWithReactions(ActionSequence::BetFold, "Player1", {30, 10, 0}, {4, -2, notANumber}, {1, 1, notANumber});
    variant.computeEV();
    EXPECT_FLOAT_EQ(variant.EV_P1, 2.5f);
    EXPECT_FLOAT_EQ(variant.EV_P2, 1.0f);
}

// Player1's sum is 0.5 * infinity - 0.5 * infinity, which is NaN; Player2's is 0.5 * infinity +
// 0.5 * 2, which is infinite. Both kinds must end as 0.
TEST(VariantEvTest, ANonFiniteResultIsStoredAsZero)
{
    const float infinity = std::numeric_limits<float>::infinity();
    LineVariant variant =
        variantWithReactions(ActionSequence::BetFold, "Player1", {1, 1, 0}, {infinity, -infinity}, {infinity, 2});
    variant.computeEV();
    EXPECT_EQ(variant.EV_P1, 0.0f);
    EXPECT_EQ(variant.EV_P2, 0.0f);
}

TEST(VariantEvTest, TheSumShowsOnlyReactionsWithWeight)
{
    // The single weighted reaction gets the ratio 1 and keeps its place in the line as its number,
    // 4, although it is the first term shown.
    LineVariant onlyFourth =
        variantWithReactions(ActionSequence::BetShip, "Player1", {0, 0, 0, 5}, {9, 9, 9, 3}, {9, 9, 9, -3});
    onlyFourth.computeEV();
    EXPECT_EQ(onlyFourth.explanation, "<b>EV P1:</b> 1 [Ratio Reaction4] * 3 [EV Reaction4] = 3<br/><br/>"
                                      "<b>EV P2:</b> 1 [Ratio Reaction4] * -3 [EV Reaction4] = -3<br/><br/>");

    // 0.25 * 8 + 0.75 * 4 = 5. Player2's terms appear although their EVs are 0, since the weight
    // decides what is shown and not the EV.
    LineVariant secondAndFourth =
        variantWithReactions(ActionSequence::BetShip, "Player1", {0, 1, 0, 3}, {9, 8, 9, 4}, {9, 0, 9, 0});
    secondAndFourth.computeEV();
    EXPECT_FLOAT_EQ(secondAndFourth.EV_P1, 5.0f);
    EXPECT_EQ(secondAndFourth.explanation,
              "<b>EV P1:</b> 0.25 [Ratio Reaction2] * 8 [EV Reaction2] + 0.75 [Ratio Reaction4] * 4 [EV Reaction4] = "
              "5<br/><br/>"
              "<b>EV P2:</b> 0.25 [Ratio Reaction2] * 0 [EV Reaction2] + 0.75 [Ratio Reaction4] * 0 [EV Reaction4] = "
              "0<br/><br/>");
}

// Fold equities by shape, with the reactions' combinations 2, 3, 1, 4 (as many as the shape has).
struct FoldEquityCase
{
    ActionSequence sequence;
    const char* firstActor;
    // Expected share of the combinations in which the opponent of Player1 (fe1) or of Player2
    // (fe2) folds.
    float fe1, fe2;
};

class FoldEquityTest : public testing::TestWithParam<FoldEquityCase>
{
};

// Bet/Fold has three reactions, 2 + 3 + 1 = 6: the first is the other player's fold, 2/6, and the
// third the bettor's own, 1/6. Bet/Ship has four, 10 in all, and the other player folds in the
// first and the third: (2 + 1) / 10 = 0.3.
TEST_P(FoldEquityTest, FollowsTheShapeAndTheFirstActor)
{
    const FoldEquityCase& feCase = GetParam();
    LineVariant variant = makeBaseLineVariant(feCase.sequence, feCase.firstActor, "Main Variant");
    const float combinations[] = {2, 3, 1, 4};
    for (std::size_t i = 1; i < variant.LineActions.size(); ++i)
        variant.LineActions[i].effectiveCombinations = combinations[i - 1];
    // A value that no case expects, so a fold equity left unwritten would fail the test.
    variant.FE_P1 = 0.99f;
    variant.FE_P2 = 0.99f;
    variant.computeEV();
    EXPECT_NEAR(variant.FE_P1, feCase.fe1, 1e-6f);
    EXPECT_NEAR(variant.FE_P2, feCase.fe2, 1e-6f);
}

// Changing the first actor swaps the two figures. The last case pins that the name is compared
// with its case: "player1" gives the figures of a line opened by Player2.
INSTANTIATE_TEST_SUITE_P(Shapes, FoldEquityTest,
                         testing::Values(FoldEquityCase{ActionSequence::CheckFold, "Player1", 0.0f, 0.6f},
                                         FoldEquityCase{ActionSequence::CheckCall, "Player1", 0.0f, 0.0f},
                                         FoldEquityCase{ActionSequence::CheckRaise, "Player1", 0.5f, 0.0f},
                                         FoldEquityCase{ActionSequence::BetFold, "Player1", 1.0f / 3, 1.0f / 6},
                                         FoldEquityCase{ActionSequence::BetCall, "Player1", 1.0f / 3, 0.0f},
                                         FoldEquityCase{ActionSequence::BetShip, "Player1", 0.3f, 0.0f},
                                         FoldEquityCase{ActionSequence::BetFold, "Player2", 1.0f / 6, 1.0f / 3},
                                         FoldEquityCase{ActionSequence::CheckFold, "Player2", 0.6f, 0.0f},
                                         FoldEquityCase{ActionSequence::CheckRaise, "player1", 0.0f, 0.5f}));

TEST(VariantEvTest, MissingReactionsWeighNothing)
{
    // Files can hold variants with fewer actions than their shape needs.
    LineVariant variant = variantWithReactions(ActionSequence::BetShip, "Player1", {1, 1, 1, 1}, {2, 4, 6, 8});
    // Leaves the first action and the opponent's fold, which then carries the whole weight: the EV
    // is that reaction's 2 and the fold equity 1.
    variant.LineActions.erase(variant.LineActions.begin() + 2, variant.LineActions.end());
    variant.computeEV();
    EXPECT_FLOAT_EQ(variant.EV_P1, 2.0f);
    EXPECT_FLOAT_EQ(variant.FE_P1, 1.0f);

    // Without even a first action the result is the same as with no combinations.
    variant.LineActions.clear();
    variant.computeEV();
    EXPECT_EQ(variant.EV_P1, 0.0f);
    EXPECT_EQ(variant.explanation, "<b>EV P1:</b> 0<br/><br/><b>EV P2:</b> 0");
}

} // namespace
