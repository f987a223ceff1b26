/*
 * Checks a range of 169 starting-hand classes, each holding a bit mask of its chosen suit pairs,
 * against literal masks and combination counts. The tests build a range with SetHand, CreateFull
 * or the text manipulator, change it, and read it back by class, by position or as a count. A
 * selection filter decides what a change stores and a change callback reports it, and both can be
 * replaced per range. How often the callback runs is part of the contract, so the parameterised
 * table at the end fixes that number for each listed operation from one known starting range.
 */
#include "Range/HandRange.h"
#include "Range/text/RangeTextManipulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Range::Element;
using Range::HandRange;

// The suit class is 2 for a pair, 1 for suited and 0 for offsuit, as the uses with AA, AKs and AKo
// show.
Element wholeClass(char high, char low, unsigned suitClass)
{
    Element element(high, low, suitClass);
    element.suitSelection.SelectAll();
    return element;
}

// Looks the class up by value mask and suitedness, the same identity the range itself uses. A
// missing class gives all ones, which cannot be mistaken for an empty selection of 0 or for a
// 16-bit suit mask.
unsigned selectionOf(const HandRange& range, char high, char low, unsigned suitClass)
{
    const Element key(high, low, suitClass);
    const Element* element = range.Find(key.valueMask, key.suited);
    return element ? element->suitSelection.selectedSuitPairs : 0xFFFFFFFFu;
}

TEST(HandRange, NewAndFullRanges)
{
    const HandRange empty;
    // An empty range still holds every class, 13 pairs plus 78 suited and 78 offsuit, with nothing
    // selected in them. Emptiness is therefore a matter of the combination count, not of the
    // element count.
    EXPECT_EQ(empty.GetElements().size(), 169u);
    EXPECT_EQ(empty.GetComboCount(), 0u);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetFraction(), 0.0f);

    const HandRange full = HandRange::CreateFull();
    // 13 pairs of 6 combinations, 78 suited classes of 4 and 78 offsuit classes of 12 give 78 +
    // 312 + 936 = 1326.
    EXPECT_EQ(full.GetComboCount(), 1326u);
    EXPECT_EQ(full.GetFraction(), 1.0f);
    EXPECT_EQ(HandRange(false).GetComboCount(), 1326u); // the flag does not matter
    EXPECT_EQ(full.GetCombos().size(), 1326u);
}

TEST(HandRange, ElementOrderAndPositions)
{
    // Oracle: the position formula of the element order, values deuce 0 .. ace 12.
    const std::vector<unsigned> selections = HandRange::CreateFull().GetSelections();
    ASSERT_EQ(selections.size(), 169u);
    std::vector<unsigned> expected(169, 0);
    for (unsigned high = 0; high < 13; ++high) {
        // A mask is a 4 by 4 grid with bit 4 * first suit + second suit, suits ordered d, h, s, c.
        // A pair sets only bits where the first suit comes before the second (1, 2, 3, 6, 7, 11),
        // so AdAh and AhAd are not counted twice.
        expected[high * high] = 0x08CE;
        for (unsigned low = 0; low < high; ++low) {
            // Suited hands use the diagonal of the grid, bits 0, 5, 10 and 15, and offsuit hands
            // the other twelve. With ace 12 and king 11, AKs lands at 144 + 1 + 22 = 167 and AKo
            // directly after it at 168.
            expected[high * high + 1 + 2 * low] = 0x8421;
            expected[high * high + 2 + 2 * low] = 0x7BDE;
        }
    }
    EXPECT_EQ(selections, expected);

    std::vector<std::string> texts;
    const HandRange full = HandRange::CreateFull();
    for (const Element& element : full.GetElements())
        texts.push_back(element.ToString(true));
    EXPECT_EQ(texts[0], "22");
    EXPECT_EQ(texts[2], "32s");
    EXPECT_EQ(texts[3], "32o");
    EXPECT_EQ(texts[144], "AA");
    EXPECT_EQ(texts[167], "AKs");
    EXPECT_EQ(texts[168], "AKo");
}

TEST(HandRange, FindByIdentity)
{
    const HandRange range;
    // The value mask has one bit per card value, with the ace at bit 12 and the king at bit 11.
    // 0x1800 is thus ace-king, 0x1000 alone is the pair of aces, and 0x1C00 names three values and
    // so matches no class.
    EXPECT_NE(range.Find(0x1800, true), nullptr);
    EXPECT_NE(range.Find(0x1800, false), nullptr);
    EXPECT_EQ(range.Find(0x1000, true), nullptr); // a pair is never suited
    EXPECT_EQ(range.Find(0x1C00, false), nullptr);
}

TEST(HandRange, SetHandClipsToThePossibleCombinations)
{
    HandRange range;
    range.SetHand(wholeClass('A', 'K', 1), false);
    EXPECT_EQ(range.GetComboCount(), 4u);

    Element outside('A', 'A', 2u);
    outside.suitSelection.selectedSuitPairs = 0x0010; // "hd" is no pair combination
    range.SetHand(wholeClass('A', 'A', 2), false);
    // With true the request is added to what is stored, with false it replaces it. Bit 4 is
    // clipped away in both cases, so adding leaves all six aces in place while replacing leaves
    // none.
    range.SetHand(outside, true);
    EXPECT_EQ(selectionOf(range, 'A', 'A', 2), 0x08CEu);
    const Element stored = range.SetHand(outside, false);
    EXPECT_EQ(stored.suitSelection.selectedSuitPairs, 0u);
    // Only the four AKs combinations from the first step remain, so the count has followed the
    // aces both in and out.
    EXPECT_EQ(range.GetComboCount(), 4u);
}

TEST(HandRange, CountFollowsEveryChange)
{
    HandRange range = HandRange::CreateFull();
    EXPECT_EQ(range.GetComboCount(), 1326u);
    range.Fill(false); // used to keep the stale count of 1326
    EXPECT_EQ(range.GetComboCount(), 0u);
    range.Fill(true);
    EXPECT_EQ(range.GetComboCount(), 1326u);
    // The pair of aces takes its 6 combinations with it, 1326 - 6 = 1320.
    range.ClearHand(0x1000, false);
    EXPECT_EQ(range.GetComboCount(), 1320u);
    // AKs shrinks from four combinations to AdKd alone, which lowers the count by 3 to 1317.
    range.ModifyElement(0x1800, true, 0x0001);
    EXPECT_EQ(range.GetComboCount(), 1317u);
    range.Remove(HandRange::CreateFull());
    EXPECT_EQ(range.GetComboCount(), 0u);
    range.Add(HandRange::CreateFull());
    EXPECT_EQ(range.GetComboCount(), 1326u);
    range.Clear();
    EXPECT_EQ(range.GetComboCount(), 0u);
}

TEST(HandRange, AddAndRemoveWithItself)
{
    HandRange range;
    HandRangeStringManipulator(&range).SetChecked("AA,KQs");
    // The argument is the very range being changed, so the operation must cope with its source
    // changing under it. Adding keeps the 6 + 4 combinations, and removing has to clear both
    // classes.
    range.Add(range);
    EXPECT_EQ(range.GetComboCount(), 10u);
    range.Remove(range);
    EXPECT_TRUE(range.IsEmpty());
}

TEST(HandRange, ModifyElementAtUsesElementOrder)
{
    HandRange range;
    // The result tells whether the selection changed: the first call does, the repeat with the
    // same mask does not.
    EXPECT_TRUE(range.ModifyElementAt(144, 0x0002)); // AA: AdAh
    EXPECT_FALSE(range.ModifyElementAt(144, 0x0002));
    // Positions run from 0 to 168, so 169 is refused without touching the range.
    EXPECT_FALSE(range.ModifyElementAt(169, 0x0002));
    EXPECT_EQ(selectionOf(range, 'A', 'A', 2), 0x0002u);
    EXPECT_TRUE(range.ModifyElementAt(168, 0x0010)); // AKo: AhKd
    EXPECT_EQ(selectionOf(range, 'A', 'K', 0), 0x0010u);
    EXPECT_EQ(range.GetComboCount(), 2u);
}

TEST(HandRange, SetSelectionsRoundTripsAndAcceptsShortVectors)
{
    HandRange source;
    HandRangeStringManipulator(&source).SetChecked("22+,AKs,AhQd");
    HandRange copy;
    copy.SetSelections(source.GetSelections());
    EXPECT_EQ(copy.GetSelections(), source.GetSelections());
    // Entries map to positions from the front, so 22 is cleared and 33 is set. Classes beyond the
    // end of the vector keep their selection instead of being cleared, which the AKs check below
    // relies on.
    copy.SetSelections({0, 0x08CE});
    EXPECT_EQ(selectionOf(copy, '2', '2', 2), 0u);
    EXPECT_EQ(selectionOf(copy, '3', '3', 2), 0x08CEu);
    EXPECT_EQ(selectionOf(copy, 'A', 'K', 1), 0x8421u);
}

TEST(HandRange, GetCombosInElementAndBitOrder)
{
    HandRange range;
    range.SetHand(wholeClass('A', 'K', 1), false);
    // Within a class the combinations follow ascending bits, here 0, 5, 10 and 15, hence diamonds,
    // hearts, spades, clubs.
    const std::vector<BoardType> expected{
        getBoardFromNonSeperatedString("AdKd"), getBoardFromNonSeperatedString("AhKh"),
        getBoardFromNonSeperatedString("AsKs"), getBoardFromNonSeperatedString("AcKc")};
    EXPECT_EQ(range.GetCombos(), expected);
}

TEST(HandRange, FilterDecidesWhatIsStored)
{
    HandRange pairsOnly;
    pairsOnly.SetSelectionFilter(
        [](const Element& request) { return request.IsPair() ? request.suitSelection.selectedSuitPairs : 0u; });
    // Assignment sends the new content through the filter of the target, which stays installed.
    // Only the 13 pairs pass, 13 * 6 = 78.
    pairsOnly = HandRange::CreateFull();
    EXPECT_EQ(pairsOnly.GetComboCount(), 78u);
    EXPECT_EQ(pairsOnly.ToString(), "22+");

    // The copy starts with the default filter.
    HandRange copy(pairsOnly);
    copy.Add(HandRange::CreateFull());
    EXPECT_EQ(copy.GetComboCount(), 1326u);
}

TEST(HandRange, EmptyFilterOrCallbackFallsBackToTheDefaults)
{
    HandRange range;
    // An empty std::function throws when called, so the range has to put its default in place of
    // one.
    range.SetSelectionFilter(nullptr);
    range.SetChangeCallback(nullptr);
    ASSERT_TRUE(static_cast<bool>(range.GetChangeCallback()));
    range.SetHand(wholeClass('A', 'A', 2), false);
    EXPECT_EQ(range.GetComboCount(), 6u);
}

TEST(HandRange, CopyHasCallableDefaultsOfItsOwn)
{
    int runs = 0;
    HandRange source;
    source.SetChangeCallback([&runs] { ++runs; });
    source.SetSelectionFilter([](const Element&) { return 0u; });
    const HandRange copy(source);
    ASSERT_TRUE(static_cast<bool>(copy.GetChangeCallback()));
    ASSERT_TRUE(static_cast<bool>(copy.GetSelectionFilter()));
    // Running the copy's callback must leave the counter alone, otherwise changes to a copy would
    // notify the owner of the source.
    copy.GetChangeCallback()();
    EXPECT_EQ(runs, 0);
    HandRange writable(source);
    // The source's filter would have stored nothing here, so six combinations show that the copy
    // filters by its own default.
    writable.SetHand(wholeClass('A', 'A', 2), false);
    EXPECT_EQ(writable.GetComboCount(), 6u);
    EXPECT_EQ(runs, 0);
}

TEST(HandRange, FromStringReadsOnlyTheFirstWord)
{
    HandRange range;
    int runs = 0;
    range.SetChangeCallback([&runs] { ++runs; });
    // Reading stops at the space, so the kings are not taken in. One call runs the callback twice,
    // and the table below shows the same for empty text.
    range.FromString("AA KK");
    EXPECT_EQ(range.GetComboCount(), 6u);
    EXPECT_EQ(runs, 2);
}

TEST(HandRange, StreamOperatorsUseCompressedText)
{
    HandRange range;
    HandRangeStringManipulator(&range).SetChecked("AA,KK,QQ,AKs,AhKd");
    std::ostringstream out;
    out << range;
    EXPECT_EQ(out.str(), "QQ+,AKs,AhKd");
    // The trailing word checks that extraction takes one range and leaves the rest of the stream;
    // reading 22 as well would make the selections differ.
    std::istringstream in(out.str() + " 22");
    HandRange read;
    in >> read;
    EXPECT_EQ(read.GetSelections(), range.GetSelections());
}

// Callback runs per operation, starting from a range that holds the kings.
struct CallbackCase
{
    // Becomes the last part of the test's name, so it must be unique within the table and use only
    // characters GoogleTest accepts in names.
    const char* name;
    std::function<void(HandRange&)> operation;
    int runs;
};

// Gives each table row a test of its own, with a fresh range and a counter starting at zero.
class CallbackRuns : public testing::TestWithParam<CallbackCase>
{
};

TEST_P(CallbackRuns, PerOperation)
{
    HandRange range;
    // The kings are set before the counting callback is installed, so this preparation is not part
    // of the count.
    HandRangeStringManipulator(&range).Set("KK");
    int runs = 0;
    range.SetChangeCallback([&runs] { ++runs; });
    GetParam().operation(range);
    EXPECT_EQ(runs, GetParam().runs);
}

const Element kings = wholeClass('K', 'K', 2);
const Element aces = wholeClass('A', 'A', 2);

// Clear, Fill, ModifyElement and ModifyElementAt are silent. Assign, Add, Remove and SetSelections
// notify once however many classes they touch, even when nothing changes, as AddEmpty and
// SetSelectionsSame show. SetHand, ClearHand and the AndNotify calls run the callback only for a
// real change. A new operation needs a row here, because a missing or extra run alters how
// dependent ranges update.
INSTANTIATE_TEST_SUITE_P(
    Operations, CallbackRuns,
    testing::Values(
        CallbackCase{"Clear", [](HandRange& r) { r.Clear(); }, 0},
        CallbackCase{"Fill", [](HandRange& r) { r.Fill(true); }, 0},
        CallbackCase{"AssignEmpty", [](HandRange& r) { r.Assign(HandRange().GetElements()); }, 1},
        CallbackCase{"AssignFull", [](HandRange& r) { r.Assign(HandRange::CreateFull().GetElements()); }, 1},
        CallbackCase{"CopyAssignment", [](HandRange& r) { r = HandRange(); }, 1},
        CallbackCase{"SetHandChanging", [](HandRange& r) { r.SetHand(aces, false); }, 1},
        CallbackCase{"SetHandUnchanged", [](HandRange& r) { r.SetHand(kings, true); }, 0},
        CallbackCase{"AddEmpty", [](HandRange& r) { r.Add(HandRange()); }, 1},
        CallbackCase{"RemoveFull", [](HandRange& r) { r.Remove(HandRange::CreateFull()); }, 1},
        CallbackCase{"ClearHandSelected", [](HandRange& r) { r.ClearHand(kings.valueMask, false); }, 1},
        CallbackCase{"ClearHandEmptyClass", [](HandRange& r) { r.ClearHand(aces.valueMask, false); }, 0},
        CallbackCase{"ClearHandNoClass", [](HandRange& r) { EXPECT_FALSE(r.ClearHand(0x1C00, false)); }, 0},
        CallbackCase{"SetSelectionsSame", [](HandRange& r) { r.SetSelections(r.GetSelections()); }, 1},
        CallbackCase{"RefilterDefault", [](HandRange& r) { r.Refilter(); }, 0},
        CallbackCase{"ModifyElement", [](HandRange& r) { r.ModifyElement(aces.valueMask, false, 0x0002); }, 0},
        CallbackCase{"ModifyElementAt", [](HandRange& r) { r.ModifyElementAt(144, 0x0002); }, 0},
        CallbackCase{"ModifyAndNotify", [](HandRange& r) { r.ModifyElementAndNotify(aces.valueMask, false, 2); }, 1},
        CallbackCase{"ModifyAndNotifySame",
                     [](HandRange& r) { r.ModifyElementAndNotify(kings.valueMask, false, 0x08CE); }, 0},
        CallbackCase{"ModifyAtAndNotify", [](HandRange& r) { r.ModifyElementAtAndNotify(144, 0x0002); }, 1},
        CallbackCase{"FromString", [](HandRange& r) { r.FromString("AA"); }, 2},
        CallbackCase{"FromStringEmpty", [](HandRange& r) { r.FromString(""); }, 2},
        CallbackCase{"InsertAdd", [](HandRange& r) { HandRangeStringManipulator(&r).Insert("AA,AKs", false); }, 1},
        CallbackCase{"InsertReplace", [](HandRange& r) { HandRangeStringManipulator(&r).Insert("AA,AKs", true); }, 1},
        CallbackCase{"SetCheckedEmpty", [](HandRange& r) { HandRangeStringManipulator(&r).SetChecked(""); }, 1},
        CallbackCase{"InsertEmptyReplace", [](HandRange& r) { HandRangeStringManipulator(&r).Insert("", true); }, 1},
        CallbackCase{"AddCheckedEmpty", [](HandRange& r) { HandRangeStringManipulator(&r).AddChecked(""); }, 0},
        CallbackCase{"InsertCombosTwoNew",
                     [](HandRange& r) {
                         // KhKd is already part of the kings, so only AhKd and 2c3c are new. Each
                         // new combination notifies separately, which gives two runs rather than
                         // one for the whole list.
                         HandRangeStringManipulator(&r).InsertCombos({getBoardFromNonSeperatedString("AhKd"),
                                                                      getBoardFromNonSeperatedString("KhKd"),
                                                                      getBoardFromNonSeperatedString("2c3c")});
                     },
                     2}),
    [](const testing::TestParamInfo<CallbackCase>& info) { return std::string(info.param.name); });

} // namespace
