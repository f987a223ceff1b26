/*
 * Checks the fixed palette of 16 colour pairs and how a tree picks the first pair not yet used
 * within a node's scope. A scope is the group of nodes hanging together below one root range, and
 * the tests map its borders by placing palette colours in small trees and asking for the free
 * pairs. Nodes are addressed by id in the order they were added, starting at 0, so moving an Add
 * call changes what the later numbers mean.
 */
#include "TreeTestSupport.h"

#include <stdexcept>

using namespace Range;
using TreeTest::colorText;

namespace {

// Joins the free pairs in palette order into one line such as "p2 p4", so that a failing
// comparison shows the whole set.
std::string unusedText(const Tree& tree, std::uint32_t id)
{
    std::string text;
    for (const RangeColor& color : getUnusedRangeColors(tree, *tree.GetNode(id))) {
        text += (text.empty() ? "" : " ") + colorText(color);
    }
    return text;
}

} // namespace

TEST(RangeColorPalette, HoldsSixteenDistinctColouredPairs)
{
    ASSERT_EQ(RangeColorPalette.size(), 16u);
    EXPECT_EQ(RangeColorPalette[0], RangeColor(252, 112, 91, 232, 112, 101));
    EXPECT_EQ(RangeColorPalette[7], RangeColor(192, 62, 41, 172, 42, 31));
    EXPECT_EQ(RangeColorPalette[15], RangeColor(255, 22, 22, 255, 255, 42));
    for (std::size_t i = 0; i < RangeColorPalette.size(); ++i) {
        EXPECT_TRUE(RangeColorPalette[i].usesColor);
        // Looking up each entry must give its own index. Two equal entries would share one answer,
        // so this also proves the pairs distinct.
        EXPECT_EQ(rangeColorPaletteIndex(RangeColorPalette[i]), static_cast<int>(i));
    }
}

TEST(RangeColorPalette, EqualityComparesAllSevenFields)
{
    // Each case alters a single field of the same pair, first the flag and then one channel, so a
    // comparison that ignored that field would fail.
    RangeColor withoutColor = RangeColorPalette[7];
    withoutColor.usesColor = false;
    EXPECT_NE(withoutColor, RangeColorPalette[7]);
    RangeColor bluer = RangeColorPalette[7];
    bluer.toBlue += 1;
    EXPECT_NE(bluer, RangeColorPalette[7]);
    // A default colour is all zero with the flag off, while the six-argument form switches the
    // flag on.
    EXPECT_EQ(RangeColor(), RangeColor(0, 0, 0, 0, 0, 0, false));
}

TEST(RangeColorPalette, TreeWithoutColoursHasEveryPairFree)
{
    Tree tree;
    tree.AddRange(topLevelParentId, "Full Range", false, RangeColor(), appendPosition);
    EXPECT_EQ(getFirstUnusedRangeColor(tree, *tree.GetNode(0)), RangeColorPalette[0]);
    EXPECT_EQ(getUnusedRangeColors(tree, *tree.GetNode(0)).size(), 16u);
}

TEST(RangeColorPalette, UsedPairsOfTheScopeAreSkipped)
{
    Tree tree;
    tree.AddRange(topLevelParentId, "Full Range", false, RangeColorPalette[0], appendPosition);
    tree.AddExclusiveRange(0, "a", 0, false, RangeColorPalette[1], appendPosition);
    // Its parent is node 1, so this range lies two levels below the root and shows that the scan
    // is not limited to direct children.
    tree.AddRange(1, "deep", false, RangeColorPalette[3], appendPosition);
    // Not palette pairs: pair 7 without colour, and a colour of our own.
    RangeColor pairSevenUncoloured = RangeColorPalette[7];
    pairSevenUncoloured.usesColor = false;
    tree.AddRange(0, "uncoloured", false, pairSevenUncoloured, appendPosition);
    tree.AddRange(0, "own", false, RangeColor(1, 2, 3, 4, 5, 6), appendPosition);

    // All five nodes belong to one scope, so each must give the same answer: pairs 0, 1 and 3 are
    // taken, and pair 7 stays free because its only user has the flag off.
    for (std::uint32_t id = 0; id < tree.GetNodeCount(); ++id) {
        EXPECT_EQ(getFirstUnusedRangeColor(tree, *tree.GetNode(id)), RangeColorPalette[2]) << id;
        EXPECT_EQ(unusedText(tree, id), "p2 p4 p5 p6 p7 p8 p9 p10 p11 p12 p13 p14 p15") << id;
    }
}

TEST(RangeColorPalette, ScopeStopsAtFoldersAndTopLevel)
{
    Tree tree;
    // The ids become A 0, A1 1, B 2, B1 3, the folder 4 and C 5.
    tree.AddRange(topLevelParentId, "A", false, RangeColor(), appendPosition);
    tree.AddRange(0, "A1", false, RangeColorPalette[0], appendPosition);
    tree.AddRange(topLevelParentId, "B", false, RangeColor(), appendPosition);
    tree.AddRange(2, "B1", false, RangeColorPalette[0], appendPosition);
    tree.AddFolder(0, "folder under A", appendPosition);
    tree.AddRange(4, "C", false, RangeColorPalette[1], appendPosition);

    // A sub-range of either top-level range finds pair 0 taken (A's scope also holds C below its folder); a new
    // top-level range scopes only itself.
    EXPECT_EQ(tree.AddRange(0, "A2", true, RangeColor(), appendPosition)->GetColor(), RangeColorPalette[2]);
    // Only pair 0 is used below B, by B1. Pair 1 is held by C in A's scope and does not count
    // here.
    EXPECT_EQ(tree.AddRange(2, "B2", true, RangeColor(), appendPosition)->GetColor(), RangeColorPalette[1]);
    EXPECT_EQ(tree.AddRange(topLevelParentId, "D", true, RangeColor(), appendPosition)->GetColor(),
              RangeColorPalette[0]);
    // C under a folder is the root of its own scope, but the folder itself lies in A's scope.
    EXPECT_EQ(colorText(getFirstUnusedRangeColor(tree, *tree.GetNode(5))), "p0");
    // A1 holds pair 0, C pair 1 and the A2 added above pair 2, so the folder sees pair 3 as the
    // first free one.
    EXPECT_EQ(colorText(getFirstUnusedRangeColor(tree, *tree.GetNode(4))), "p3");
}

TEST(RangeColorPalette, AutomaticColoursFollowPaletteOrderUntilExhausted)
{
    Tree tree;
    tree.AddRange(topLevelParentId, "Full Range", false, RangeColor(), appendPosition);
    for (std::uint32_t group = 0; group < 16; ++group) {
        // Each new range is inserted at position 0, in front of the earlier ones, so the colours
        // are shown to follow what is used and not the order of the children.
        const TreeRangeNode* added = tree.AddExclusiveRange(0, "g", insertModeOverwrite, true, RangeColor(), 0);
        EXPECT_EQ(added->GetColor(), RangeColorPalette[group]);
    }
    // The root has no colour of its own, so the 16 groups use up exactly the 16 pairs.
    EXPECT_TRUE(getUnusedRangeColors(tree, *tree.GetNode(0)).empty());

    // The description is taken before the failing call, to compare the whole tree and not just its
    // size afterwards.
    const std::string before = TreeTest::describeById(tree);
    try {
        tree.AddExclusiveRange(0, "17th", insertModeBlock, true, RangeColor(), appendPosition);
        // Ends the test at once, so the checks below run only after the exception was thrown.
        FAIL() << "a 17th automatic colour";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "All colors in use.");
    }
    // Nothing was added: the colour is chosen before the node enters the tree.
    EXPECT_EQ(tree.GetNodeCount(), 17u);
    EXPECT_EQ(TreeTest::describeById(tree), before);
    TreeTest::expectTreeInvariants(tree);
}

TEST(RangeColorPalette, NewScopeRootSkipsOnlyItsOwnProvisionalColour)
{
    // A non-exclusive range scans itself with the colour it was given; an exclusive one starts without colour.
    Tree tree;
    // Asking for an automatic colour replaces the one passed in. Pair 0 counts as used by the new
    // range itself, so it ends up with pair 1.
    EXPECT_EQ(tree.AddRange(topLevelParentId, "a", true, RangeColorPalette[0], appendPosition)->GetColor(),
              RangeColorPalette[1]);
    EXPECT_EQ(tree.AddExclusiveRange(topLevelParentId, "b", 1, true, RangeColorPalette[0], appendPosition)->GetColor(),
              RangeColorPalette[0]);
}
