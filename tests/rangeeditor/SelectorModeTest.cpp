#include "input/model/SelectorMode.h"

#include "Range/HandRange.h"
#include "Range/text/RangeTextManipulator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Range::HandRange rangeOf(const std::string& text)
{
    Range::HandRange range;
    HandRangeStringManipulator(&range).SetChecked(text);
    return range;
}

struct ModeCase
{
    SelectorMode mode;
    std::string expected;
    bool complement; // the expected range is all combinations except `expected`
};

class SelectorModeTest : public ::testing::TestWithParam<ModeCase>
{
};

// One fixed current range C = KK + AsKs and one selector result R = AA + KdKh; the results worked out by hand.
TEST_P(SelectorModeTest, CombinesTheResultWithTheCurrentRange)
{
    const ModeCase& c = GetParam();
    Range::HandRange current = rangeOf("KK,AsKs");
    applySelectorMode(current, rangeOf("AA,KdKh").GetCombos(), c.mode);

    Range::HandRange expected = rangeOf(c.expected);
    if (c.complement) {
        Range::HandRange all = Range::HandRange::CreateFull();
        all.Remove(expected);
        expected = all;
    }
    EXPECT_EQ(current.GetSelections(), expected.GetSelections()) << current.ToString();
}

INSTANTIATE_TEST_SUITE_P(SixModes, SelectorModeTest,
                         ::testing::Values(ModeCase{SelectorOverwrite, "AA,KdKh", false},
                                           ModeCase{SelectorAdd, "AA,KK,AsKs", false},
                                           ModeCase{SelectorSubtract, "KdKs,KdKc,KhKs,KhKc,KsKc,AsKs", false},
                                           ModeCase{SelectorOverwriteInverted, "AA,KdKh", true},
                                           ModeCase{SelectorAddInverted, "AA", true},
                                           ModeCase{SelectorSubtractInverted, "KdKh", false}));

TEST(SelectorModeTest, KeepsTheTargetsFilter)
{
    // A group may hold only what its filter lets through: here no pair at all.
    Range::HandRange current;
    current.SetSelectionFilter(
        [](const Range::Element& element) { return element.IsPair() ? 0u : element.suitSelection.selectedSuitPairs; });
    applySelectorMode(current, rangeOf("AA,AKs").GetCombos(), SelectorOverwrite);
    EXPECT_EQ(current.GetSelections(), rangeOf("AKs").GetSelections());
}

} // namespace
