/*
 * Checks two ways of filling a tree from outside: internal records, which restore a tree exactly,
 * and the line-based text import. The record tests start from validRecords(), restore it and then
 * look at the description, at how the ranges react to edits, or at the refusal of a set broken in
 * one place. The import tests feed string streams to readRangeTreeFromLines() and compare the
 * resulting tree. Several tests also check that a refused input leaves the existing tree as it
 * was.
 */
#include "TreeTestSupport.h"

#include "Range/tree/RangeSerializeError.h"

#include <sstream>
#include <stdexcept>

using namespace Range;
using namespace TreeTest;

namespace {

// The range belongs to no tree, so the text is turned into masks without a parent or sibling
// trimming it.
std::vector<std::uint32_t> selectionsOf(const std::string& text)
{
    HandRange range;
    setText(range, text);
    return range.GetSelections();
}

// Full (0, KK+) with the block group G1 (1, pair 0, AA), the overwrite group G2 (2, pair 1, KK) and a folder (3)
// under G2 holding the plain range P (4).
std::vector<TreeNodeRecord> validRecords()
{
    // A record's index is its node id, and each link is stored on both sides: record 3 names 2 as
    // its parent, and record 2 lists 3 as its child. Changing one side alone makes the set
    // invalid.
    return {TreeNodeRecord(topLevelParentId, {1, 2}, "Full", selectionsOf("AA,KK"), RangeColor(), false, 0),
            TreeNodeRecord(0, {}, "G1", selectionsOf("AA"), RangeColorPalette[0], true, insertModeBlock),
            TreeNodeRecord(0, {3}, "G2", selectionsOf("KK"), RangeColorPalette[1], true, insertModeOverwrite),
            TreeNodeRecord(2, {4}, "folder"), TreeNodeRecord(3, {}, "P", selectionsOf("72o"), RangeColor(), false, 0)};
}

} // namespace

TEST(TreeSnapshot, RecordsOfAFolderAndABlockRange)
{
    Tree tree;
    tree.AddFolder(topLevelParentId, "F", appendPosition);
    tree.AddExclusiveRange(0, "R", insertModeBlock, false, RangeColorPalette[3], appendPosition);
    setText(tree.GetRange(1), "AKs");

    const std::vector<TreeNodeRecord> records = tree.CreateInternalMemento(wholeTreeId);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FALSE(records[0].isRange);
    EXPECT_EQ(records[0].parentId, topLevelParentId);
    EXPECT_EQ(records[0].childIds, std::vector<std::uint32_t>{1});
    EXPECT_TRUE(records[0].selections.empty());
    // A folder has no selections, colour or mode of its own, so its record carries the neutral
    // values.
    EXPECT_EQ(records[0].color, RangeColor());
    EXPECT_FALSE(records[0].exclusive);
    EXPECT_EQ(records[0].insertMode, 0u);

    EXPECT_TRUE(records[1].isRange);
    EXPECT_EQ(records[1].parentId, 0u);
    EXPECT_TRUE(records[1].childIds.empty());
    EXPECT_EQ(records[1].name, "R");
    // Fatal on purpose, because the next check indexes the list. There is one mask for each of the
    // 13 x 13 starting-hand classes.
    ASSERT_EQ(records[1].selections.size(), 169u);
    // Bits 0, 5, 10 and 15 are set, one for each of the four suited combos.
    EXPECT_EQ(records[1].selections[167], 0x8421u); // AKs
    EXPECT_EQ(records[1].color, RangeColorPalette[3]);
    EXPECT_TRUE(records[1].exclusive);
    EXPECT_EQ(records[1].insertMode, 1u);
}

TEST(TreeSnapshot, RestoreIsExactEvenWhereBlockSiblingsOverlap)
{
    std::vector<TreeNodeRecord> records = validRecords();
    records[1].selections = selectionsOf("AA,KK"); // overlaps G2: kept as captured
    Tree tree;
    tree.AddFolder(topLevelParentId, "replaced", appendPosition);
    tree.RestoreInternalMemento(records, wholeTreeId);
    // Each entry reads id, name, kind, colour, selection and parent: p0 is palette entry 0, - is
    // no colour and <0 means below node 0. G1 keeps KK although it is a block group and G2 holds
    // KK, so restoring does not filter.
    EXPECT_EQ(describeById(tree),
              "0 Full:sub:-:KK+; 1 G1:block:p0:KK+ <0; 2 G2:overwrite:p1:KK <0; 3 folder:folder <2; "
              "4 P:sub:-:72o <3");
    EXPECT_EQ(tree.CreateInternalMemento(wholeTreeId), records);
}

TEST(TreeSnapshot, RestoredRangesAreBoundLikeNewOnes)
{
    Tree tree;
    tree.RestoreInternalMemento(validRecords(), wholeTreeId);
    // G1 held AA, which the narrowed parent no longer contains, so the change must reach down to
    // it.
    setText(tree.GetRange(0), "KK");
    EXPECT_EQ(textOf(tree.GetRange(1)), "");
    setText(tree.GetRange(1), "AA,KK");
    EXPECT_EQ(textOf(tree.GetRange(1)), ""); // block: G2 holds KK, Full lacks AA
    setText(tree.GetRange(0), "AA,KK");
    setText(tree.GetRange(1), "AA");
    // G1 has just received AA, now that Full holds it again; G2 is an overwrite group and takes it
    // away instead of being limited by it.
    setText(tree.GetRange(2), "AA,KK");
    EXPECT_EQ(textOf(tree.GetRange(1)), "");    // overwrite took AA from G1
    EXPECT_EQ(textOf(tree.GetRange(4)), "72o"); // under a folder: nothing restricts it
}

TEST(TreeSnapshot, EmptyAndSubtreeSnapshots)
{
    Tree tree;
    tree.AddFolder(topLevelParentId, "F", appendPosition);
    // An empty record list is valid and empties the tree.
    tree.RestoreInternalMemento({}, wholeTreeId);
    EXPECT_EQ(tree.GetNodeCount(), 0u);

    tree.AddFolder(topLevelParentId, "F", appendPosition);
    // Caught by hand instead of with EXPECT_THROW, because the message text is checked as well.
    try {
        tree.CreateInternalMemento(0);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Subtrees cannot be created internally yet.");
    }
    try {
        tree.RestoreInternalMemento({}, 0);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Subtrees cannot be used for restoring yet.");
    }
    EXPECT_EQ(describeById(tree), "0 F:folder");
}

// A plain range gets mode 0 whatever is passed, and an exclusive one with an unknown mode, here 7,
// becomes an overwrite group. Restoring applies the same rule to a mode set directly in the
// record.
TEST(TreeSnapshot, InsertModeIsNormalisedInRecords)
{
    const TreeNodeRecord odd(topLevelParentId, {}, "odd", selectionsOf("AA"), RangeColor(), true, 7);
    EXPECT_EQ(odd.insertMode, insertModeOverwrite);
    const TreeNodeRecord plain(topLevelParentId, {}, "plain", selectionsOf("AA"), RangeColor(), false, 1);
    EXPECT_EQ(plain.insertMode, 0u);

    std::vector<TreeNodeRecord> records = validRecords();
    records[2].insertMode = 5; // written around the constructor, as a stored snapshot could be
    Tree tree;
    tree.RestoreInternalMemento(records, wholeTreeId);
    EXPECT_EQ(rangeNode(tree, 2).GetInsertMode(), insertModeOverwrite);
    EXPECT_EQ(tree.CreateNodeRecord(2).insertMode, insertModeOverwrite);
}

struct BrokenSnapshot
{
    // Becomes part of the test's name, so it must be unique and consist of letters, digits or
    // underscores.
    const char* name;
    // A plain function pointer; the lambdas below convert to it because they capture nothing.
    void (*breakRecords)(std::vector<TreeNodeRecord>&);
};

class TreeSnapshotChecks : public ::testing::TestWithParam<BrokenSnapshot>
{
};

TEST_P(TreeSnapshotChecks, RefuseBrokenRecordsAndKeepTheTree)
{
    std::vector<TreeNodeRecord> records = validRecords();
    GetParam().breakRecords(records);
    Tree tree;
    // The tree must hold something beforehand, otherwise a restore that clears first and checks
    // later would pass unnoticed.
    tree.AddRange(topLevelParentId, "kept", false, RangeColor(), appendPosition);
    EXPECT_THROW(tree.RestoreInternalMemento(records, wholeTreeId), Exception::RangeSerializeError);
    EXPECT_EQ(describeById(tree), "0 kept:sub:-:");
}

INSTANTIATE_TEST_SUITE_P(
    RangeTree, TreeSnapshotChecks,
    ::testing::Values(BrokenSnapshot{"TooFewMasks", [](auto& records) { records[1].selections.pop_back(); }},
                      BrokenSnapshot{"NoMasks", [](auto& records) { records[4].selections.clear(); }},
                      BrokenSnapshot{"TooManyMasks", [](auto& records) { records[0].selections.push_back(0); }},
                      BrokenSnapshot{"MaskOutsideItsClass", [](auto& records) { records[4].selections[0] = 0x0001; }},
                      BrokenSnapshot{"ParentOutOfRange", [](auto& records) { records[4].parentId = 5; }},
                      BrokenSnapshot{"ChildOutOfRange", [](auto& records) { records[3].childIds.push_back(9); }},
                      BrokenSnapshot{"OwnParent", [](auto& records) { records[3].parentId = 3; }},
                      BrokenSnapshot{"ChildNotListed", [](auto& records) { records[0].childIds = {1}; }},
                      BrokenSnapshot{"ChildListedTwice",
                                     [](auto& records) {
                                         // Node 1 does name 0 as its parent, so comparing links
                                         // finds nothing wrong; the repetition itself has to be
                                         // noticed.
                                         records[0].childIds = {1, 2, 1};
                                     }},
                      BrokenSnapshot{"ChildOfAnotherParent", [](auto& records) { records[4].parentId = 0; }},
                      BrokenSnapshot{"Cycle",
                                     [](auto& records) {
                                         // Closes the ring 0, 2, 3, 4, 0. Both sides of each link
                                         // agree, yet no node is at the top level, so checking
                                         // links one by one is not enough.
                                         records[0].parentId = 4;
                                         records[4].childIds = {0};
                                     }}),
    [](const ::testing::TestParamInfo<BrokenSnapshot>& info) { return info.param.name; });

TEST(TreeLineImport, BuildsFullRangeAndBlockGroups)
{
    // The items are the full range, the number of groups, then for each group its name, its range
    // and a closing -1. Value takes KK first and blocks it, so Bluff keeps only QQ.
    std::istringstream in("AA,KK,QQ\n2\nValue\nAA,KK\n-1\nBluff\nKK,QQ\n-1\n");
    Tree tree;
    readRangeTreeFromLines(in, tree);
    EXPECT_EQ(describeById(tree), "0 Full Range:sub:-:QQ+; 1 Value:block:p0:KK+ <0; 2 Bluff:block:p1:QQ <0");
    expectTreeInvariants(tree);
}

TEST(TreeLineImport, ReadsNulSeparatedItemsCompressedTextAndWindowsLineEnds)
{
    // The literal is split after each \0 because a digit following directly would be read as part
    // of the octal escape, as in \01.
    const char nulSeparatedItems[] = "QQ+\0"
                                     "1\0"
                                     "Value\0"
                                     "AA\0"
                                     "-1\0"
                                     "rest";
    // The explicit length keeps the embedded NULs; built from the pointer alone, the string would
    // end after QQ+. The 1 subtracted is the terminator added to the literal.
    const std::string nulSeparated(nulSeparatedItems, sizeof nulSeparatedItems - 1);
    std::istringstream nulIn(nulSeparated);
    Tree nulTree;
    readRangeTreeFromLines(nulIn, nulTree);
    EXPECT_EQ(describeById(nulTree), "0 Full Range:sub:-:QQ+; 1 Value:block:p0:AA <0");
    std::string rest;
    nulIn >> rest;
    EXPECT_EQ(rest, "rest"); // the reader stops right after its last item

    // The carriage returns must not end up in the name or the texts. Value stays empty because 22+
    // holds pairs only and A2s+ has none.
    std::istringstream crlfIn("22+\r\n1\r\nValue\r\nA2s+\r\n-1\r\n");
    Tree crlfTree;
    readRangeTreeFromLines(crlfIn, crlfTree);
    EXPECT_EQ(describeById(crlfTree), "0 Full Range:sub:-:22+; 1 Value:block:p0: <0");
}

TEST(TreeLineImport, ZeroGroupsAndEarlyEnd)
{
    std::istringstream noGroups("AA\n0\n");
    Tree tree;
    readRangeTreeFromLines(noGroups, tree);
    EXPECT_EQ(describeById(tree), "0 Full Range:sub:-:AA");

    // The input ends after the first name although two groups are announced. Both are still
    // created, with whatever is missing left empty, and no error is raised.
    std::istringstream early("AA,KK\n2\nValue\n");
    Tree earlyTree;
    readRangeTreeFromLines(early, earlyTree);
    EXPECT_EQ(describeById(earlyTree), "0 Full Range:sub:-:KK+; 1 Value:block:p0: <0; 2 :block:p1: <0");
}

TEST(TreeLineImport, SeventeenGroupsAreRefusedWithoutTouchingTheTree)
{
    std::string text = "AA\n17\n";
    // One group more than there are colours for a scope.
    for (int group = 0; group < 17; ++group) {
        text += "g\nAA\n-1\n";
    }
    std::istringstream in(text);
    Tree tree;
    try {
        readRangeTreeFromLines(in, tree);
        FAIL() << "17 groups read";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "All colors in use.");
    }
    // Not even the full range remains, although it was read before the groups.
    EXPECT_EQ(tree.GetNodeCount(), 0u);
}

TEST(TreeSnapshot, DepthIsBounded)
{
    Tree tree;
    // One folder per level, so the node count equals the depth.
    tree.RestoreInternalMemento(folderChain(maxTreeDepth), wholeTreeId);
    EXPECT_EQ(tree.GetNodeCount(), maxTreeDepth);
    // The deepest tree a snapshot may hold still goes through the XML form.
    Tree copy;
    copy.RestoreFromMemento(tree.CreateMemento(wholeTreeId), wholeTreeId);
    EXPECT_EQ(copy.CreateInternalMemento(wholeTreeId), tree.CreateInternalMemento(wholeTreeId));

    // One level more is refused, and the tree restored before stays in place.
    EXPECT_THROW(tree.RestoreInternalMemento(folderChain(maxTreeDepth + 1), wholeTreeId),
                 Exception::RangeSerializeError);
    EXPECT_EQ(tree.GetNodeCount(), maxTreeDepth);
}
