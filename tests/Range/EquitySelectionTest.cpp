/*
 * Tests the choice of hands by equity and the expansion of records into card masks. selectByEquity
 * keeps the records inside an equity window and inside a slice of combination shares, and returns
 * them best first; its bounds are listed as lowest equity, highest equity, start share and end
 * share. appendHandMasksOfRecords takes classes and single combinations and leaves out what
 * touches a blocked card. Selections are compared as lists of hand texts, so their order counts.
 */
#include "Range/EquitySelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A record of the given equity over 1000 showdowns, without ties.
WinEvaluationByHand record(const std::string& hand, unsigned equityPerMille, unsigned total = 1000)
{
    // equityPerMille is used as the win count, so it is per mille only with the default total. It
    // must not exceed total, or the unsigned losses wrap around.
    WinEvaluationByHand result(hand);
    result.total = total;
    result.wins = equityPerMille;
    result.losses = total - equityPerMille;
    return result;
}

// Ten single combinations, the best first in the list, equities 0.95 down to 0.05.
std::vector<WinEvaluationByHand> tenCombinations()
{
    const char* hands[] = {"AhAd", "KhKd", "QhQd", "JhJd", "ThTd", "9h9d", "8h8d", "7h7d", "6h6d", "5h5d"};
    std::vector<WinEvaluationByHand> records;
    for (unsigned i = 0; i < 10; ++i)
        records.push_back(record(hands[i], 950 - 100 * i));
    // Shuffled, so the order is the selection's work.
    std::reverse(records.begin(), records.end());
    // Swapping after the reversal leaves the list neither ascending nor descending, so merely
    // reversing it cannot yield the expected order.
    std::swap(records[2], records[7]);
    return records;
}

std::vector<std::string> handsOf(const std::vector<WinEvaluationByHand>& records)
{
    std::vector<std::string> hands;
    for (const WinEvaluationByHand& r : records)
        hands.push_back(r.hand);
    return hands;
}

struct SliceCase
{
    const char* name;
    std::vector<WinEvaluationByHand> records;
    EquitySelection::Bounds bounds;
    std::vector<std::string> kept;
};

class Selection : public testing::TestWithParam<SliceCase>
{
};

TEST_P(Selection, KeepsTheWindowsSliceBestFirst)
{
    EXPECT_EQ(handsOf(EquitySelection::selectByEquity(GetParam().records, GetParam().bounds)), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Selection,
    testing::Values(
        SliceCase{"TopQuarterOfTenCombinations", tenCombinations(), {0, 1, 0, 0.25f}, {"AhAd", "KhKd"}},
        SliceCase{"LowerHalfOfTenCombinations",
                  tenCombinations(),
                  {0, 1, 0.5f, 1},
                  {"9h9d", "8h8d", "7h7d", "6h6d", "5h5d"}},
        SliceCase{"WindowBoundsAreInclusive",
                  {record("AhAd", 800), record("KhKd", 600), record("QhQd", 500), record("JhJd", 400),
                   record("ThTd", 300)},
                  {0.4f, 0.6f, 0, 1},
                  {"KhKd", "QhQd", "JhJd"}},
        SliceCase{"TotalZeroIsDropped",
                  {record("AhAd", 0, 0), record("KhKd", 0), record("QhQd", 1000)},
                  {0, 1, 0, 1},
                  {"QhQd", "KhKd"}},
        // 22 combinations: AA 6 (0..6), AKs 4 (6..10), AKo 12 (10..22).
        SliceCase{"ClassesWeighByCombinations",
                  {record("AKo", 500), record("AA", 800), record("AKs", 600)},
                  {0, 1, 0, 0.25f},
                  {"AA"}},
        SliceCase{"ClassThatCrossesTheShareIsKept",
                  {record("AKo", 500), record("AA", 800), record("AKs", 600)},
                  {0, 1, 0, 0.3f},
                  {"AA", "AKs"}},
        SliceCase{"ClassSliceFromTheMiddle",
                  {record("AKo", 500), record("AA", 800), record("AKs", 600)},
                  {0, 1, 0.25f, 1},
                  {"AKs", "AKo"}},
        SliceCase{"EqualSharesSelectNothing",
                  {record("AKo", 500), record("AA", 800), record("AKs", 600)},
                  {0, 1, 0.5f, 0.5f},
                  {}},
        // Classes and single combinations together: every record is kept, whichever comes first.
        SliceCase{"MixedKeepsAllFromZeroToHundred",
                  {record("AA", 900), record("KhQh", 700), record("KK", 600), record("AdKc", 200)},
                  {0, 1, 0, 1},
                  {"AA", "KhQh", "KK", "AdKc"}},
        SliceCase{"MixedLedByACombinationKeepsAll",
                  {record("AhKh", 950), record("QQ", 700), record("JdTd", 600), record("T9s", 100)},
                  {0, 1, 0, 1},
                  {"AhKh", "QQ", "JdTd", "T9s"}},
        // 1 + 6 + 1 + 4 = 12 combinations: the upper half ends at QQ, the combination after it is past the half.
        SliceCase{"MixedWeighsCombinationsAsOne",
                  {record("AhKh", 950), record("QQ", 700), record("JdTd", 600), record("T9s", 100)},
                  {0, 1, 0, 0.5f},
                  {"AhKh", "QQ"}},
        SliceCase{"NothingLeftAfterTheWindow", {record("AhAd", 300)}, {0.5f, 1, 0, 1}, {}},
        SliceCase{"NoRecords", {}, {0, 1, 0, 1}, {}}),
    [](const testing::TestParamInfo<SliceCase>& info) { return std::string(info.param.name); });

TEST(Selection, TiesCountHalf)
{
    WinEvaluationByHand tied("AhKh");
    tied.total = 4;
    tied.wins = 1;
    tied.ties = 2;
    tied.losses = 1;
    // (1 + 2 * 0.5) / 4 = 0.5. The window from 0.5 to 0.5 below still holds the record, because
    // both ends are inclusive.
    EXPECT_FLOAT_EQ(EquitySelection::equityOf(tied), 0.5f);
    EXPECT_EQ(handsOf(EquitySelection::selectByEquity({tied}, {0.5f, 0.5f, 0, 1})), std::vector<std::string>{"AhKh"});
}

BoardType cards(const std::string& text)
{
    BoardType mask = 0;
    // Reads two characters per card, so the text needs an even length; an empty text gives 0.
    for (std::size_t i = 0; i < text.size(); i += 2)
        mask |= getIndexByCards(text.substr(i, 2));
    return mask;
}

TEST(HandMasks, ClassesAndCombinationsWithoutBlockedCards)
{
    std::vector<BoardType> masks;
    EquitySelection::appendHandMasksOfRecords(
        {record("AA", 1), record("KhQh", 1), record("AhKd", 1), record("72s", 1), record("junk", 1), record("A", 1)},
        cards("AhTc"), masks);
    // Ah removes three of the six AA combinations and the whole of AhKd; Tc touches none of these
    // hands. The texts junk and A add nothing.
    std::vector<BoardType> expected{cards("AdAs"), cards("AdAc"), cards("AsAc"), cards("KhQh"),
                                    cards("7d2d"), cards("7h2h"), cards("7s2s"), cards("7c2c")};
    // Both sides are sorted because the test fixes which masks come out, not their order.
    std::sort(masks.begin(), masks.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(masks, expected);
}

TEST(HandMasks, AppendsToWhatIsThere)
{
    std::vector<BoardType> masks{1};
    EquitySelection::appendHandMasksOfRecords({record("AKo", 1)}, 0, masks);
    // One mask already there plus the twelve of AKo; a blocked mask of 0 leaves every combination
    // in.
    EXPECT_EQ(masks.size(), 13u);
    EXPECT_EQ(masks.front(), 1u);
}

} // namespace
