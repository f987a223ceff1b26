/*
 * Checks the arithmetic behind a training's score: the record made from guesses and correct
 * values, the texts for its differences, the hero's equity from counted results, and the
 * conversion between equity and slider position. Records and sliders use a scale of 0 to 100,
 * whereas heroEquity() returns 0 to 1.
 */
#include "tabs/training/model/TrainingScoring.h"

#include <gtest/gtest.h>

using namespace TrainingScoring;

namespace {

struct DifferenceCase
{
    float guess;
    float correct;
    float difference;
    const char* absolute;
    const char* relative;
};

class DifferenceTest : public testing::TestWithParam<DifferenceCase>
{
};

TEST_P(DifferenceTest, RecordAndTexts)
{
    const DifferenceCase& c = GetParam();
    // The order is both guesses, then both correct values; the 50s fill the places of the second
    // villain.
    const EquityTrainingItemResult result = scoreDeal("AhKd", "QQ+", "", c.guess, 50, c.correct, 50);
    EXPECT_FLOAT_EQ(result.guess1, c.guess);
    EXPECT_FLOAT_EQ(result.correct1, c.correct);
    EXPECT_FLOAT_EQ(result.absDiff1, c.difference);
    EXPECT_EQ(absoluteDifferenceText(result.absDiff1), c.absolute);
    EXPECT_EQ(relativeDifferenceText(result.absDiff1, result.correct1), c.relative);
}

// The relative text divides by the correct value, so 12.5 / 62.5 is 20 % but 12.5 / 50 is 25 %. A
// correct value of 0 cannot be divided by and shows "-".
INSTANTIATE_TEST_SUITE_P(Guesses, DifferenceTest,
                         testing::Values(DifferenceCase{50, 62.5f, 12.5f, "12.50 %", "20.00 %"},
                                         DifferenceCase{62.5f, 50, 12.5f, "12.50 %", "25.00 %"},
                                         DifferenceCase{70, 70, 0, "0.00 %", "0.00 %"},
                                         DifferenceCase{30, 0, 30, "30.00 %", "-"},
                                         DifferenceCase{0, 0, 0, "0.00 %", "-"},
                                         DifferenceCase{100, 25, 75, "75.00 %", "300.00 %"}));

TEST(ScoringTest, WithoutSecondVillainTheSecondHalfIsNeutral)
{
    const EquityTrainingItemResult result = scoreDeal("AhKd", "QQ+", "", 40, 50, 45.25f, 50);
    EXPECT_EQ(result.heroHandText, "AhKd");
    EXPECT_EQ(result.villainRangeText1, "QQ+");
    EXPECT_TRUE(result.villainRangeText2.isEmpty());
    EXPECT_FLOAT_EQ(result.guess2, 50);
    EXPECT_FLOAT_EQ(result.correct2, 50);
    EXPECT_FLOAT_EQ(result.absDiff2, 0);
    EXPECT_FLOAT_EQ(result.absDiff1, 5.25f);
}

TEST(ScoringTest, HeroEquityCountsTiesHalf)
{
    LongedEvaluation evaluation;
    evaluation.total = 8;
    evaluation.wins1 = 3;
    evaluation.wins2 = 3;
    evaluation.ties = 2;
    // 3 wins plus half of 2 ties make 4 of 8.
    EXPECT_DOUBLE_EQ(heroEquity(evaluation), 0.5);
    evaluation.wins1 = 8;
    evaluation.wins2 = evaluation.ties = 0;
    EXPECT_DOUBLE_EQ(heroEquity(evaluation), 1.0);
    // An evaluation that counted nothing must give 0 instead of dividing by zero.
    EXPECT_DOUBLE_EQ(heroEquity(LongedEvaluation()), 0.0);
}

struct SliderCase
{
    double equity;
    int position;
};

class SliderTest : public testing::TestWithParam<SliderCase>
{
};

TEST_P(SliderTest, SpinToSliderTruncatesToHalfPoints)
{
    EXPECT_EQ(sliderPosition(200, GetParam().equity), GetParam().position);
}

// On 200 steps 33.33 comes to 66.66 and 62.49 to 124.98; both are cut off, not rounded, to 66 and
// 124.
INSTANTIATE_TEST_SUITE_P(Equities, SliderTest,
                         testing::Values(SliderCase{33.33, 66}, SliderCase{100, 200}, SliderCase{0, 0},
                                         SliderCase{50, 100}, SliderCase{62.49, 124}, SliderCase{0.49, 0}));

TEST(SliderTest, SliderToSpinIsHalfPoints)
{
    // The position comes first and the maximum second, the other way round from sliderPosition():
    // 67 of 200 steps is 33.5.
    EXPECT_DOUBLE_EQ(sliderEquity(67, 200), 33.5);
    EXPECT_DOUBLE_EQ(sliderEquity(200, 200), 100);
    EXPECT_DOUBLE_EQ(sliderEquity(0, 200), 0);
}

} // namespace
