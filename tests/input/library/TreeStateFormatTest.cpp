// The stored state of the saved-range library, byte for byte: golden bytes written from the layout, a round trip,
// and a table of damaged values, none of which may be taken for a library.

#include "input/model/HandSelectionTreeStateFormat.h"

#include "Range/tree/RangeSerializeError.h"
#include "Range/tree/Tree.h"
#include "support/TestName.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <functional>
#include <string>

namespace {

// Pins the stored form from both sides: smallState builds a small library from the model's types,
// smallStateBytes spells out the same one by hand, and writer and reader are each held against
// that pair, so an error made alike in both would still show. For damaged values, patched
// overwrites part of the good bytes and isUsable takes the result through reading and rebuilding.
// The patch offsets are summed from the hand-written layout, so a change to smallStateBytes must
// be carried into them.
QByteArray hex(const std::string& text)
{
    QByteArray digits;
    for (char c : text) {
        if (c != ' ') {
            digits += c;
        }
    }
    return QByteArray::fromHex(digits);
}

QByteArray repeat(const char* fourByteHex, int times)
{
    QByteArray bytes;
    for (int i = 0; i < times; ++i) {
        bytes += hex(fourByteHex);
    }
    return bytes;
}

// A folder "F" (id 0) holding a range "R" (id 1) that selects all of 22 (the first class, mask 0x08CE) and uses the
// colour pair blue to red; records (0, -1, expanded) and (1, -1, collapsed); scroll value 7.
QByteArray smallStateBytes()
{
    // clang-format off
    return hex("00000002") +                                                   // N
           hex("00 00000002 0046 FFFFFFFF 00000001 00000001") +               // folder "F", top level, child 1
           hex("01 00000002 0052 00000000 00000000") +                        // range "R" under 0, no children
           hex("000000A9 000008CE") + repeat("00000000", 168) +               // 169 masks
           hex("00 00000000 01 00000000 00000000 000000FF 000000FF 00000000 00000000") + // not exclusive, colours
           hex("00000012 00000000 FFFFFFFF 01 00000001 FFFFFFFF 00") +        // expanded state, 18 bytes
           hex("00000007");                                                   // scroll value
    // clang-format on
}

// Must describe the same library as smallStateBytes, field for field. A node's id is its position
// in the list, so the folder's child list {1} and the range's parent 0 have to agree with the
// order of the two insertions.
HandSelectionTreeState smallState()
{
    std::vector<std::uint32_t> masks(169, 0);
    masks[0] = 0x08CE;
    HandSelectionTreeState state;
    state.nodes.emplace_back(Range::topLevelParentId, std::vector<std::uint32_t>{1}, "F");
    state.nodes.emplace_back(0, std::vector<std::uint32_t>{}, "R", masks, RangeColor(0, 0, 255, 255, 0, 0), false, 0);
    state.expandedState = writeExpandedState({{0, -1, true}, {1, -1, false}});
    state.verticalScrollValue = 7;
    return state;
}

// What the range editor does with a stored value: read it, then rebuild a tree from its records.
bool isUsable(const QByteArray& bytes)
{
    // Damage may be noticed by the reader or only when the tree is rebuilt, and either counts as a
    // refusal. Another type of exception is not caught here and fails the test.
    try {
        Range::Tree tree;
        tree.RestoreInternalMemento(readTreeState(bytes).nodes, Range::wholeTreeId);
        return true;
    } catch (const Range::Exception::RangeSerializeError&) {
        return false;
    }
}

} // namespace

TEST(TreeStateFormat, WritesTheLayoutByteForByte)
{
    // Compared as hex text, so that a failure prints readable digits instead of raw bytes.
    EXPECT_EQ(writeTreeState(smallState()).toHex().toStdString(), smallStateBytes().toHex().toStdString());
}

TEST(TreeStateFormat, ExpandedStateOfTwoTopLevelRecordsIsEighteenBytes)
{
    const QByteArray bytes = writeExpandedState({{0, -1, false}, {1, -1, false}});
    // Each record takes 9 bytes, two four-byte numbers and one flag byte, and no count comes
    // first: 2 * 9 = 18.
    EXPECT_EQ(bytes, hex("00000000 FFFFFFFF 00 00000001 FFFFFFFF 00"));
    const std::vector<ExpandedStateRecord> expected{{0, -1, false}, {1, -1, false}};
    EXPECT_EQ(readExpandedState(bytes), expected);
    // A record cut short at the end is dropped.
    EXPECT_EQ(readExpandedState(bytes + hex("00000002")), expected);
}

TEST(TreeStateFormat, ReadsWhatItWrote)
{
    const HandSelectionTreeState read = readTreeState(smallStateBytes());
    const HandSelectionTreeState expected = smallState();
    EXPECT_EQ(read.nodes, expected.nodes);
    EXPECT_EQ(read.expandedState, expected.expandedState);
    EXPECT_EQ(read.verticalScrollValue, 7);
    EXPECT_TRUE(isUsable(smallStateBytes()));

    // A tree of the range model with names beyond ASCII, an exclusive group in block mode and several levels.
    Range::Tree tree;
    // The literal is split because a hex escape takes in every hex digit after it: the "d" and the
    // "f" that follow would otherwise become part of \xA9.
    tree.AddFolder(Range::topLevelParentId,
                   "Pr\xC3\xA9"
                   "d\xC3\xA9"
                   "fini",
                   Range::appendPosition);
    tree.AddFolder(Range::topLevelParentId, "Mine", Range::appendPosition);
    tree.AddFolder(1, "Sub", Range::appendPosition);
    Range::TreeRangeNode* range = tree.AddRange(2, "Opens", true, RangeColor(), Range::appendPosition);
    // A range is stored with exactly 169 masks, even when it selects nothing; the table below has
    // 168 refused.
    range->GetRange().SetSelections(std::vector<unsigned>(169, 0));
    tree.AddExclusiveRange(range->GetId(), "Value", Range::insertModeBlock, true, RangeColor(), Range::appendPosition);
    HandSelectionTreeState state;
    state.nodes = tree.CreateInternalMemento(Range::wholeTreeId);
    // The third record has a second number other than -1, which the small state does not cover.
    state.expandedState = writeExpandedState({{0, -1, false}, {1, -1, true}, {0, 1, true}});
    // A negative value shows that the sign survives the four stored bytes.
    state.verticalScrollValue = -3;
    const HandSelectionTreeState again = readTreeState(writeTreeState(state));
    EXPECT_EQ(again.nodes, state.nodes);
    EXPECT_EQ(again.expandedState, state.expandedState);
    EXPECT_EQ(again.verticalScrollValue, -3);
}

TEST(TreeStateFormat, AnEmptyValueIsTheEmptyState)
{
    // No bytes at all is a valid value, unlike one that is cut short, so the loop in the next test
    // starts at length 1.
    const HandSelectionTreeState state = readTreeState(QByteArray());
    EXPECT_TRUE(state.nodes.empty());
    EXPECT_TRUE(state.expandedState.isEmpty());
    EXPECT_EQ(state.verticalScrollValue, 0);
}

TEST(TreeStateFormat, EveryValueCutShortIsRefused)
{
    const QByteArray whole = smallStateBytes();
    // Tries each cut of the 774 bytes, from 1 to 773, so the end of the data falls once inside or
    // after every field, the scroll value included.
    for (int length = 1; length < whole.size(); ++length) {
        EXPECT_THROW(readTreeState(whole.left(length)), Range::Exception::RangeSerializeError) << "length " << length;
    }
}

struct DamagedState
{
    // Also the source of the test's name. It holds blanks and signs that gtest does not accept
    // there, so it goes through testName first.
    std::string description;
    // A function rather than the bytes themselves, so the damaged value is built when its test
    // runs and not when the table is registered.
    std::function<QByteArray()> bytes;
};

class DamagedStateTest : public testing::TestWithParam<DamagedState>
{
};

TEST_P(DamagedStateTest, IsNotTakenForALibrary)
{
    EXPECT_FALSE(isUsable(GetParam().bytes()));
}

namespace {

// The small state with the bytes from offset on replaced.
QByteArray patched(int offset, const char* replacement)
{
    // As many bytes are replaced as the patch holds, so the length stays the same and all later
    // offsets remain valid.
    QByteArray bytes = smallStateBytes();
    const QByteArray patch = hex(replacement);
    bytes.replace(offset, patch.size(), patch);
    return bytes;
}

// Offsets into smallStateBytes().
constexpr int folderChildCount = 4 + 1 + 6 + 4;
// The child count sits at 15, after N (4), the type byte (1), the name's length and its one
// two-byte character (6) and the parent id (4). The only child id follows at 19.
constexpr int folderChildId = folderChildCount + 4;
constexpr int rangeRecord = folderChildId + 4;
constexpr int rangeNameLength = rangeRecord + 1;
// Four bytes of length and two for "R": 24 + 6 = 30.
constexpr int rangeParentId = rangeNameLength + 6;
constexpr int rangeChildCount = rangeParentId + 4;
constexpr int maskCount = rangeChildCount + 4;
constexpr int firstMask = maskCount + 4;
// Past the 676 bytes of masks come a byte, a four-byte number and another byte: 42 + 676 + 6 =
// 724. The six colour components take 24 bytes, so the length of the expanded state is at 748.
constexpr int colour = firstMask + 169 * 4 + 1 + 4 + 1;

} // namespace

// The values are picked to hit one check each. The overlong name length 7FFFFFFE is even, so it is
// not refused for being odd, and the negative parent is -2 because -1 means top level. Child id 0
// makes the folder its own child, although its parent is -1.
INSTANTIATE_TEST_SUITE_P(
    TreeStateFormat, DamagedStateTest,
    testing::Values(DamagedState{"N is 2^31 - 1", [] { return patched(0, "7FFFFFFF"); }},
                    DamagedState{"N is negative", [] { return patched(0, "FFFFFFFE"); }},
                    DamagedState{"N is one more than the records", [] { return patched(0, "00000003"); }},
                    DamagedState{"child count negative", [] { return patched(folderChildCount, "FFFFFFFF"); }},
                    DamagedState{"child count 2^31 - 1", [] { return patched(folderChildCount, "7FFFFFFF"); }},
                    DamagedState{"name longer than the data", [] { return patched(rangeNameLength, "7FFFFFFE"); }},
                    DamagedState{"name of an odd byte length", [] { return patched(rangeNameLength, "00000001"); }},
                    DamagedState{"168 masks",
                                 [] {
                                     QByteArray bytes = patched(maskCount, "000000A8");
                                     // One mask is taken out as well, so the fields behind still
                                     // line up and the count of 168 is the only thing wrong.
                                     return bytes.remove(firstMask, 4);
                                 }},
                    DamagedState{"mask count 2^31 - 1", [] { return patched(maskCount, "7FFFFFFF"); }},
                    DamagedState{"a mask outside its class", [] { return patched(firstMask, "0000FFFF"); }},
                    DamagedState{"child id out of range", [] { return patched(folderChildId, "00000002"); }},
                    DamagedState{"parent id out of range", [] { return patched(rangeParentId, "00000005"); }},
                    DamagedState{"parent id negative", [] { return patched(rangeParentId, "FFFFFFFE"); }},
                    DamagedState{"child that names another parent", [] { return patched(folderChildId, "00000000"); }},
                    DamagedState{"colour component 256", [] { return patched(colour, "00000100"); }},
                    DamagedState{"colour component negative", [] { return patched(colour, "FFFFFFFF"); }},
                    DamagedState{"expanded state longer than the data",
                                 [] { return patched(colour + 24, "7FFFFFFF"); }}),
    [](const testing::TestParamInfo<DamagedState>& info) { return testName(info.param.description); });
