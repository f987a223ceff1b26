/*
 * Checks which hand classes a percentage of the 1326 combinations selects. Each parameter row
 * compares the combination count of bestHandsRange, then walks the ranking to find the class where
 * the selection stops. That walk relies on the ranking, which has a test of its own.
 */
#include "input/model/PercentageSelection.h"

#include "Range/text/RangeTextReader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct PercentCase
{
    float percent;
    unsigned combinations;
    std::string lastClass; // the weakest class taken, empty for none
};

class PercentageSelectionTest : public ::testing::TestWithParam<PercentCase>
{
};

// Counts worked out by hand from the ranking: AA..99 (36), AKs AQs (8), AKo (12), AJs KQs (8), 88 (6), ATs (4),
// AQo (12), KJs KTs QJs (12), AJo KQo (24), QTs A9s (8), 77 (6) = 136 ≥ 132.6.
TEST_P(PercentageSelectionTest, TakesTheRankedClassesUntilTheShareIsReached)
{
    const PercentCase& c = GetParam();
    const Range::HandRange range = bestHandsRange(c.percent);
    EXPECT_EQ(range.GetComboCount(), c.combinations);
    if (c.lastClass.empty())
        return;
    const auto& ranked = rankedHandClasses();
    std::size_t taken = 0;
    for (const Range::Element& element : ranked) {
        const Range::Element* stored = range.Find(element.valueMask, element.suited);
        ASSERT_NE(stored, nullptr);
        // Classes behind the first empty one need no check: AA to 77 already use up the 136
        // combinations, so one more would break the count above.
        if (stored->suitSelection.selectedSuitPairs == 0)
            break;
        EXPECT_EQ(stored->suitSelection.selectedSuitPairs, element.suitSelection.possibleSuitPairs);
        ++taken;
    }
    // With nothing taken, the unsigned taken - 1 would wrap around to a huge index.
    ASSERT_GT(taken, 0u);
    EXPECT_EQ(ranked[taken - 1].ToString(true), c.lastClass);
}

// 10.9 expects the same as 10, though its share is 144.5, and 0.5 expects nothing: fractions of a
// percent do not count.
INSTANTIATE_TEST_SUITE_P(Percentages, PercentageSelectionTest,
                         ::testing::Values(PercentCase{10, 136, "77"}, PercentCase{10.9f, 136, "77"},
                                           PercentCase{0, 0, ""}, PercentCase{0.5f, 0, ""}, PercentCase{1, 18, "QQ"},
                                           PercentCase{100, 1326, "32o"}));

TEST(PercentageSelectionTest, RankingHoldsEveryClassOnce)
{
    std::set<std::string> texts;
    unsigned combinations = 0;
    for (const Range::Element& element : rankedHandClasses()) {
        texts.insert(element.ToString(true));
        combinations += element.GetComboCount();
    }
    EXPECT_EQ(texts.size(), 169u);
    EXPECT_EQ(combinations, 1326u);
}

} // namespace
