/*
 * Tests the tree's bookkeeping on small trees built by hand: removal and renumbering, child lists,
 * traversal, shares, combo counts and swapping. Ids follow the order of insertion and close up
 * after a removal, so most tests hard-code ids and compare text descriptions against them. Some
 * keep node pointers or edit ranges afterwards, to show that nodes and their filters survive a
 * change of ids.
 */
#include "TreeTestSupport.h"

#include <cmath>

using namespace Range;
using namespace TreeTest;

namespace {

// A(0) holds B(1) holding C(2), and D(3); E(4) at top level. All plain ranges without colour.
void buildFiveNodeTree(Tree& tree)
{
    // The order of these calls fixes the ids 0 to 4 that the tests use; a node inserted in between
    // would shift them.
    tree.AddRange(topLevelParentId, "A", false, RangeColor(), appendPosition);
    tree.AddRange(0, "B", false, RangeColor(), appendPosition);
    tree.AddRange(1, "C", false, RangeColor(), appendPosition);
    tree.AddRange(0, "D", false, RangeColor(), appendPosition);
    tree.AddRange(topLevelParentId, "E", false, RangeColor(), appendPosition);
}

std::string ids(const std::vector<std::uint32_t>& values)
{
    std::string text;
    for (std::uint32_t value : values) {
        // Keeps the order of the list, so a comparison also checks the order.
        text += (text.empty() ? "" : ",") + std::to_string(value);
    }
    return text;
}

} // namespace

TEST(TreeStructure, RemoveNodeTakesTheSubtreeAndRenumbers)
{
    Tree tree;
    buildFiveNodeTree(tree);
    // The pointers are taken before the removal to show that D and E are renumbered in place, from
    // 3 to 1 and from 4 to 2, and not recreated.
    TreeNode* d = tree.GetNode(3);
    TreeNode* e = tree.GetNode(4);
    tree.RemoveNode(1);
    EXPECT_EQ(describeById(tree), "0 A:sub:-:; 1 D:sub:-: <0; 2 E:sub:-:");
    EXPECT_EQ(ids(tree.GetNode(0)->GetChildIds()), "1");
    EXPECT_EQ(tree.GetNode(1), d);
    EXPECT_EQ(tree.GetNode(2), e);
    expectTreeInvariants(tree);
}

TEST(TreeStructure, RemoveNodesInOnePass)
{
    Tree tree;
    buildFiveNodeTree(tree);
    // Both ids refer to the numbering before the call and need not be sorted. C goes along with B,
    // so E drops from 4 to 1.
    tree.RemoveNodes({3, 1});
    EXPECT_EQ(describeById(tree), "0 A:sub:-:; 1 E:sub:-:");
    EXPECT_TRUE(tree.GetNode(0)->GetChildIds().empty());
    expectTreeInvariants(tree);
}

TEST(TreeStructure, ChildWithLowerIdThanItsParentGoesWithIt)
{
    Tree tree;
    buildFiveNodeTree(tree);
    // B and C now have the ids 1 and 2 below D with id 3, so a removal that looks for descendants
    // only among higher ids would leave them behind.
    tree.MoveNode(1, 3, appendPosition); // B (with C) under D
    tree.RemoveNode(3);
    EXPECT_EQ(describeById(tree), "0 A:sub:-:; 1 E:sub:-:");
    expectTreeInvariants(tree);
}

TEST(TreeStructure, BindingsFollowTheirNodesAcrossRenumbering)
{
    Tree tree;
    tree.AddRange(topLevelParentId, "gone", false, RangeColor(), appendPosition);
    tree.AddRange(topLevelParentId, "Full Range", false, RangeColor(), appendPosition);
    tree.AddExclusiveRange(1, "group", insertModeBlock, false, RangeColor(), appendPosition);
    setText(tree.GetRange(1), "AA,KK");
    setText(tree.GetRange(2), "AA,KK,QQ");
    // Full Range moves from id 1 to 0 and the group from 2 to 1. Narrowing the parent must still
    // reach the group, which fails if a filter holds on to old ids.
    tree.RemoveNode(0);
    setText(tree.GetRange(0), "KK");
    EXPECT_EQ(textOf(tree.GetRange(1)), "KK");
}

TEST(TreeStructure, SiblingIds)
{
    Tree tree;
    buildFiveNodeTree(tree);
    tree.AddRange(0, "F", false, RangeColor(), appendPosition);
    // A node is not its own sibling, and the ids come in child-list order. Top-level nodes have no
    // siblings, even though A and E stand side by side.
    EXPECT_EQ(ids(tree.GetNode(3)->GetSiblingIds()), "1,5");
    EXPECT_TRUE(tree.GetNode(0)->GetSiblingIds().empty());
    EXPECT_TRUE(tree.GetNode(4)->GetSiblingIds().empty());
    EXPECT_EQ(ids(tree.GetTopLevelIds()), "0,4");
}

TEST(TreeStructure, ChildListPositions)
{
    Tree tree;
    tree.AddFolder(topLevelParentId, "root", appendPosition);
    tree.AddFolder(0, "a", appendPosition);
    // A position past the end appends. The later insert at 2 goes into first, a, b and lands
    // between a and b.
    tree.AddFolder(0, "b", 99);
    tree.AddFolder(0, "first", 0);
    tree.AddFolder(0, "middle", 2);
    // Position 0 at the top level does not renumber anything: the new root gets the next free id,
    // 5.
    tree.AddFolder(topLevelParentId, "other root", 0);
    EXPECT_EQ(childNames(tree, 0), "first,a,middle,b");
    EXPECT_TRUE(tree.GetNode(5)->GetChildIds().empty());

    TreeNode& root = *tree.GetNode(0);
    // An id that is not listed returns 0, the same value as a removal from the first place, so the
    // result alone does not tell them apart.
    EXPECT_EQ(root.RemoveChildId(42), 0u);
    EXPECT_EQ(childNames(tree, 0), "first,a,middle,b");
    root.InsertChildId(1, appendPosition); // a listed twice: removal takes both, reports the last place
    // The list is first, a, middle, b, a at this point, so the last place is 4.
    EXPECT_EQ(root.RemoveChildId(1), 4u);
    EXPECT_EQ(childNames(tree, 0), "first,middle,b");
}

TEST(TreeStructure, RenameAndSubtreeWithDepths)
{
    Tree tree;
    buildFiveNodeTree(tree);
    tree.AddFolder(1, "folder", 0);
    tree.RenameNode(5, "renamed folder");
    tree.RenameNode(4, "renamed range");
    EXPECT_EQ(nameOf(*tree.GetNode(5)), "renamed folder");
    EXPECT_EQ(nameOf(*tree.GetNode(4)), "renamed range");

    std::string order;
    for (const auto& [id, depth] : tree.GetSubtreeWithDepths(tree.GetNode(0))) {
        order += nameOf(*tree.GetNode(id)) + "@" + std::to_string(depth) + " ";
    }
    // Parents come before their children, and depth counts from the starting node. The folder has
    // the highest id but precedes C because it was inserted at position 0 of B.
    EXPECT_EQ(order, "A@0 B@1 renamed folder@2 C@2 D@1 ");
    EXPECT_EQ(tree.GetSubtreeWithDepths(tree.GetNode(4)).size(), 1u);
}

TEST(TreeStructure, ShareOfParent)
{
    Tree tree;
    tree.AddRange(topLevelParentId, "top", false, RangeColor(), appendPosition);
    tree.AddRange(0, "half", false, RangeColor(), appendPosition);
    tree.AddFolder(topLevelParentId, "folder", appendPosition);
    tree.AddRange(2, "under folder", false, RangeColor(), appendPosition);
    tree.AddRange(0, "empty", false, RangeColor(), appendPosition);
    setText(tree.GetRange(0), "AA,KK");
    setText(tree.GetRange(1), "KK");
    setText(tree.GetRange(3), "AA");

    // No share exists without a range directly above, be it at the top level or under a folder.
    // NaN does not equal itself, hence isnan.
    EXPECT_TRUE(std::isnan(rangeNode(tree, 0).GetShareOfParent()));
    EXPECT_TRUE(std::isnan(rangeNode(tree, 3).GetShareOfParent()));
    // KK has 6 of the parent's 12 combos.
    EXPECT_FLOAT_EQ(rangeNode(tree, 1).GetShareOfParent(), 0.5f);
    EXPECT_FLOAT_EQ(rangeNode(tree, 4).GetShareOfParent(), 0.0f);
    tree.GetRange(0).Clear();
    tree.GetRange(0).Refilter();
    EXPECT_TRUE(std::isnan(rangeNode(tree, 4).GetShareOfParent())); // 0/0
}

TEST(TreeStructure, CountCombosWithoutCards)
{
    HandRange aces;
    setText(aces, "AA");
    EXPECT_EQ(countCombosWithoutCards(aces, {}), 6u);
    // Each card removes the combos containing it: without the ace of spades three aces remain,
    // which form 3 pairs, and without two aces a single pair is left.
    EXPECT_EQ(countCombosWithoutCards(aces, {getIndexByCards("As")}), 3u);
    EXPECT_EQ(countCombosWithoutCards(aces, {getIndexByCards("As"), getIndexByCards("Ah")}), 1u);
    HandRange broadways;
    setText(broadways, "AKs,KQo");
    // The king of diamonds removes one of the 4 suited combos and 3 of the 12 offsuit ones,
    // leaving 12. The two of clubs is in neither hand and changes nothing.
    EXPECT_EQ(countCombosWithoutCards(broadways, {getIndexByCards("Kd"), getIndexByCards("2c")}), 4u - 1u + 12u - 3u);
}

TEST(TreeStructure, ClearAndSwap)
{
    Tree first;
    buildFiveNodeTree(first);
    Tree second;
    second.AddFolder(topLevelParentId, "alone", appendPosition);
    const std::string firstText = describeById(first);
    first.Swap(second);
    EXPECT_EQ(describeById(second), firstText);
    EXPECT_EQ(describeById(first), "0 alone:folder");
    expectTreeInvariants(first);
    expectTreeInvariants(second);
    // The swapped ranges answer to their new tree.
    setText(second.GetRange(0), "AA");
    // KK is dropped because A, its parent in the second tree, holds only AA.
    setText(second.GetRange(1), "AA,KK");
    EXPECT_EQ(textOf(second.GetRange(1)), "AA");

    second.Clear();
    EXPECT_EQ(second.GetNodeCount(), 0u);
    // Ids start again at 0 after clearing.
    second.AddFolder(topLevelParentId, "again", appendPosition);
    EXPECT_EQ(second.GetNode(0)->GetId(), 0u);
}
