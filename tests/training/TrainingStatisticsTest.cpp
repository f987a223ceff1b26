/*
 * Checks the figures computed from a list of training results: summarize gives the item count,
 * guess count and average difference, and distribute counts how many guesses lie above each of
 * three boundaries. Both take the same list and must agree on how many guesses it holds, one or
 * two per deal. Most expectations rest on one shared set of eight differences, so changing it
 * means recomputing the numbers in several tests.
 */
#include "tabs/training/model/TrainingStatistics.h"

#include "common/Formatting.h"

#include <gtest/gtest.h>

using namespace TrainingStatistics;

namespace {

// An empty villain2 makes the deal count as one guess; a second range text, not a nonzero
// difference2, is what makes it two.
EquityTrainingItemResult item(float difference1, const QString& villain2 = "", float difference2 = 0)
{
    EquityTrainingItemResult result;
    result.villainRangeText1 = "QQ+";
    result.villainRangeText2 = villain2;
    result.absDiff1 = difference1;
    result.absDiff2 = difference2;
    return result;
}

// Four deals against two villain ranges: differences 1, 2, 6, 12, 25, 5, 3 and 10 (sum 64).
EquityTrainingItemResults twoVillainTraining()
{
    return {item(1, "22+", 2), item(6, "22+", 12), item(25, "22+", 5), item(3, "22+", 10)};
}

TEST(SummaryTest, CountsAndAverage)
{
    const Summary one = summarize({item(3.5f)});
    EXPECT_EQ(one.items, 1u);
    EXPECT_EQ(one.guesses, 1u);
    EXPECT_EQ(toPercentString(one.averageDifference), "3.50 %");

    // The average is taken over guesses, not deals: 64 / 8 = 8, where dividing by the four deals
    // would give 16.
    const Summary four = summarize(twoVillainTraining());
    EXPECT_EQ(four.items, 4u);
    EXPECT_EQ(four.guesses, 8u);
    EXPECT_EQ(toPercentString(four.averageDifference), "8.00 %");

    // Nothing to average: no division by zero.
    const Summary none = summarize({});
    EXPECT_EQ(none.guesses, 0u);
    EXPECT_EQ(toPercentString(none.averageDifference), "0.00 %");
}

// above[i] belongs to boundaries[i] in the order given, even when the boundaries are not sorted;
// atMostSmallest counts the guesses left over at the lowest one.
struct DistributionCase
{
    const char* name;
    EquityTrainingItemResults results;
    std::array<double, 3> boundaries;
    double smallest;
    unsigned total;
    std::array<unsigned, 3> above;
    unsigned atMostSmallest;
};

class DistributionTest : public testing::TestWithParam<DistributionCase>
{
};

TEST_P(DistributionTest, RowsCountEverythingAboveTheirBoundary)
{
    const DistributionCase& c = GetParam();
    const Distribution distribution = distribute(c.results, c.boundaries);
    EXPECT_DOUBLE_EQ(distribution.smallestBoundary, c.smallest);
    EXPECT_EQ(distribution.total, c.total);
    EXPECT_EQ(distribution.above, c.above);
    EXPECT_EQ(distribution.atMostSmallest, c.atMostSmallest);
}

// In twoVillains 25 is above 20, 12 and 25 are above 10, and 6, 12, 25 and 10 are above 5, giving
// 1, 2 and 4. The counts overlap, so they do not add up to the total; above the smallest boundary
// plus atMostSmallest does, here 4 + 4 = 8.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, DistributionTest,
    testing::Values(DistributionCase{"oneCloseGuess", {item(3.5f)}, {20, 10, 5}, 5, 1, {0, 0, 0}, 1},
                    // 5 equals the smallest boundary: in the last row, not above it.
                    DistributionCase{"twoVillains", twoVillainTraining(), {20, 10, 5}, 5, 8, {1, 2, 4}, 4},
                    DistributionCase{"firstBoundaryLowered", twoVillainTraining(), {2, 10, 5}, 2, 8, {6, 2, 4}, 2},
                    DistributionCase{"unordered", twoVillainTraining(), {5, 20, 10}, 5, 8, {4, 1, 2}, 4},
                    DistributionCase{
                        "zeroCountsAllButExact", {item(0), item(0.01f), item(40)}, {20, 10, 0}, 0, 3, {1, 1, 2}, 1},
                    DistributionCase{"hundredCountsNone", {item(100), item(99.99f)}, {100, 10, 5}, 5, 2, {0, 2, 2}, 0},
                    DistributionCase{"noGuesses", {}, {20, 10, 5}, 5, 0, {0, 0, 0}, 0}),
    [](const testing::TestParamInfo<DistributionCase>& info) { return info.param.name; });

TEST(DistributionTest, FractionsOfAllGuessesAndNoneWithoutGuesses)
{
    const Distribution distribution = distribute(twoVillainTraining(), {20, 10, 5});
    // above[2] is 4 of 8 guesses and above[0] is 1 of 8.
    EXPECT_EQ(toPercentString(distribution.fraction(distribution.above[2])), "50.00 %");
    EXPECT_EQ(toPercentString(distribution.fraction(distribution.above[0])), "12.50 %");
    EXPECT_FLOAT_EQ(distribute({}, {20, 10, 5}).fraction(0), 0.0f);
}

TEST(DistributionTest, TheFirstRecordDecidesTwoGuessesPerDeal)
{
    // A later record naming a second range does not add guesses when the first does not.
    const EquityTrainingItemResults mixed = {item(30), item(30, "22+", 30)};
    EXPECT_EQ(distribute(mixed, {20, 10, 5}).total, 2u);
    // The sum is 30 + 30 + 30 = 90 over two guesses, hence the 45 below.
    EXPECT_EQ(summarize(mixed).guesses, 2u);
    // The sum still takes each record's own second difference.
    EXPECT_EQ(toPercentString(summarize(mixed).averageDifference), "45.00 %");
}

} // namespace
