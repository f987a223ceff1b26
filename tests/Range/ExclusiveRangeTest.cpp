/*
 * Tests how ranges in a tree limit one another when selections are set or nodes are moved. A child
 * of a range holds only what its parent holds; a block range also gives way to what its siblings
 * hold, while an overwrite range takes it from them. Group scenarios play their steps on an empty
 * tree and compare one text describing all nodes. Nodes are addressed by id, counted from 0 in
 * order of creation, so reordering the Add calls changes what later numbers mean. The remaining
 * tests cover child order, automatic colour and insert modes.
 */
#include "TreeTestSupport.h"

#include <functional>

using namespace Range;
using namespace TreeTest;

namespace {

// Steps to play and the text expected afterwards. A range's entry shows id, name, kind and
// selection, then < and the parent's id when it has a parent. Neighbouring pairs merge, so AA,KK
// reads KK+.
struct GroupScenario
{
    const char* name;
    std::function<void(Tree&)> play;
    // describeById after play.
    const char* expected;
};

// "Full Range" = AA,KK (node 0) with groups 1 and 2 in the given insert modes.
void fullRangeWithTwoGroups(Tree& tree, std::uint32_t firstMode, std::uint32_t secondMode)
{
    tree.AddRange(topLevelParentId, "Full", false, RangeColor(), appendPosition);
    // Filled before any group is set, since a group can hold only what its parent has. The groups
    // become nodes 1 and 2 and start empty; the next node a scenario adds is 3.
    setText(tree.GetRange(0), "AA,KK");
    tree.AddExclusiveRange(0, "G1", firstMode, false, RangeColor(), appendPosition);
    tree.AddExclusiveRange(0, "G2", secondMode, false, RangeColor(), appendPosition);
}

class GroupScenarios : public ::testing::TestWithParam<GroupScenario>
{
};

TEST_P(GroupScenarios, EndInTheExpectedSelections)
{
    Tree tree;
    GetParam().play(tree);
    EXPECT_EQ(describeById(tree), GetParam().expected);
    expectTreeInvariants(tree);
}

const GroupScenario groupScenarios[] = {
    {"BlockRefusesWhatASiblingHolds",
     [](Tree& tree) {
         fullRangeWithTwoGroups(tree, insertModeBlock, insertModeBlock);
         setText(tree.GetRange(1), "AA");
         // Only KK arrives: G1 already has AA, and a block range leaves it there.
         setText(tree.GetRange(2), "AA,KK");
     },
     "0 Full:sub:-:KK+; 1 G1:block:-:AA <0; 2 G2:block:-:KK <0"},
    {"OverwriteTakesFromItsSiblings",
     [](Tree& tree) {
         fullRangeWithTwoGroups(tree, insertModeBlock, insertModeOverwrite);
         setText(tree.GetRange(1), "AA");
         // An overwrite range takes AA from G1, even though G1 is a block range.
         setText(tree.GetRange(2), "AA,KK");
     },
     "0 Full:sub:-:KK+; 1 G1:block:-: <0; 2 G2:overwrite:-:KK+ <0"},
    {"GroupCannotHoldWhatItsParentLacks",
     [](Tree& tree) {
         fullRangeWithTwoGroups(tree, insertModeBlock, insertModeOverwrite);
         setText(tree.GetRange(1), "QQ");
         // QQ+ is cut to KK+, the part the parent has, and not refused as a whole.
         setText(tree.GetRange(2), "QQ+");
     },
     "0 Full:sub:-:KK+; 1 G1:block:-: <0; 2 G2:overwrite:-:KK+ <0"},
    {"ParentLossReachesEveryDescendant",
     [](Tree& tree) {
         fullRangeWithTwoGroups(tree, insertModeBlock, insertModeOverwrite);
         setText(tree.GetRange(1), "KK");
         tree.AddRange(1, "G1 sub", false, RangeColor(), appendPosition);
         setText(tree.GetRange(3), "KK");
         tree.AddExclusiveRange(3, "G1 sub group", insertModeOverwrite, false, RangeColor(), appendPosition);
         setText(tree.GetRange(4), "KK");
         setText(tree.GetRange(2), "AA");
         // Dropping KK from the root empties nodes 1, 3 and 4, down to the third level, while G2
         // keeps its AA.
         setText(tree.GetRange(0), "AA");
     },
     "0 Full:sub:-:AA; 1 G1:block:-: <0; 2 G2:overwrite:-:AA <0; 3 G1 sub:sub:-: <1; 4 G1 sub group:overwrite:-: <3"},
    {"BlockKeepsWhatANonExclusiveSiblingAcquiresLater",
     [](Tree& tree) {
         fullRangeWithTwoGroups(tree, insertModeBlock, insertModeBlock);
         tree.AddRange(0, "plain", false, RangeColor(), appendPosition);
         setText(tree.GetRange(1), "AA");
         // A plain range takes nothing from its siblings, and blocking limits only what the block
         // range itself receives, so both end up with AA.
         setText(tree.GetRange(3), "AA");
     },
     "0 Full:sub:-:KK+; 1 G1:block:-:AA <0; 2 G2:block:-: <0; 3 plain:sub:-:AA <0"},
    {"OverwriteTakesFromEveryKindOfSiblingAndTheirChildren",
     [](Tree& tree) {
         tree.AddRange(topLevelParentId, "Full", false, RangeColor(), appendPosition);
         setText(tree.GetRange(0), "AKs,KK");
         tree.AddExclusiveRange(0, "G1", insertModeOverwrite, false, RangeColor(), appendPosition);
         tree.AddExclusiveRange(0, "G2", insertModeOverwrite, false, RangeColor(), appendPosition);
         tree.AddRange(0, "G3", false, RangeColor(), appendPosition);
         tree.AddRange(1, "G1 child", false, RangeColor(), appendPosition);
         tree.AddRange(3, "G3 child", false, RangeColor(), appendPosition);
         setText(tree.GetRange(1), "AKs,KK");
         setText(tree.GetRange(4), "AKs,KK");
         setText(tree.GetRange(3), "AKs");
         setText(tree.GetRange(5), "AKs");
         // Set last, when the other nodes are filled: AKs leaves G1 and the plain G3 and also
         // their children 4 and 5, while KK stays in nodes 1 and 4.
         setText(tree.GetRange(2), "AKs");
     },
     "0 Full:sub:-:KK,AKs; 1 G1:overwrite:-:KK <0; 2 G2:overwrite:-:AKs <0; 3 G3:sub:-: <0; 4 G1 child:sub:-:KK <1; "
     "5 G3 child:sub:-: <3"},
    {"TopLevelExclusiveRangesHaveNoSiblings",
     [](Tree& tree) {
         tree.AddExclusiveRange(topLevelParentId, "block", insertModeBlock, false, RangeColor(), appendPosition);
         tree.AddExclusiveRange(topLevelParentId, "overwrite", insertModeOverwrite, false, RangeColor(),
                                appendPosition);
         setText(tree.GetRange(0), "AA,KK");
         setText(tree.GetRange(1), "AA,KK");
         // Set again while node 1 holds AA,KK: at the top level neither range restricts or empties
         // the other, so all of QQ+ stands.
         setText(tree.GetRange(0), "AA,KK,QQ");
     },
     "0 block:block:-:QQ+; 1 overwrite:overwrite:-:KK+"},
    {"UnderAFolderOnlySiblingsRestrict",
     [](Tree& tree) {
         tree.AddFolder(topLevelParentId, "folder", appendPosition);
         tree.AddExclusiveRange(0, "B1", insertModeBlock, false, RangeColor(), appendPosition);
         tree.AddExclusiveRange(0, "B2", insertModeBlock, false, RangeColor(), appendPosition);
         setText(tree.GetRange(1), "AA");
         // The folder has no selection to limit its children, so 72o is accepted; only AA is lost,
         // to B1.
         setText(tree.GetRange(2), "AA,KK,72o");
     },
     "0 folder:folder; 1 B1:block:-:AA <0; 2 B2:block:-:KK,72o <0"},
    {"MovedRangeIsCutToItsNewParent",
     [](Tree& tree) {
         tree.AddRange(topLevelParentId, "wide", false, RangeColor(), appendPosition);
         tree.AddRange(topLevelParentId, "narrow", false, RangeColor(), appendPosition);
         tree.AddRange(0, "mover", false, RangeColor(), appendPosition);
         tree.AddRange(2, "mover child", false, RangeColor(), appendPosition);
         setText(tree.GetRange(0), "AA,KK");
         setText(tree.GetRange(1), "KK");
         setText(tree.GetRange(2), "AA,KK");
         setText(tree.GetRange(3), "AA,KK");
         // The new parent has only KK, so AA goes from the mover and from its child as well; the
         // old parent keeps AA.
         tree.MoveNode(2, 1, appendPosition);
     },
     "0 wide:sub:-:KK+; 1 narrow:sub:-:KK; 2 mover:sub:-:KK <1; 3 mover child:sub:-:KK <2"},
    {"MovedBlockRangeKeepsOnlyWhatNewSiblingsLeave",
     [](Tree& tree) {
         fullRangeWithTwoGroups(tree, insertModeBlock, insertModeBlock);
         tree.AddRange(topLevelParentId, "elsewhere", false, RangeColor(), appendPosition);
         tree.AddExclusiveRange(3, "mover", insertModeBlock, false, RangeColor(), appendPosition);
         setText(tree.GetRange(1), "AA");
         setText(tree.GetRange(3), "AA,KK,QQ");
         setText(tree.GetRange(4), "AA,KK,QQ");
         // Two limits apply on arrival: QQ is not in Full and AA is held by G1, which leaves KK.
         // The old parent keeps its selection.
         tree.MoveNode(4, 0, appendPosition);
     },
     "0 Full:sub:-:KK+; 1 G1:block:-:AA <0; 2 G2:block:-: <0; 3 elsewhere:sub:-:QQ+; 4 mover:block:-:KK <0"},
    {"MovedOverwriteRangeTakesFromNewSiblings",
     [](Tree& tree) {
         fullRangeWithTwoGroups(tree, insertModeBlock, insertModeBlock);
         tree.AddRange(topLevelParentId, "elsewhere", false, RangeColor(), appendPosition);
         tree.AddExclusiveRange(3, "mover", insertModeOverwrite, false, RangeColor(), appendPosition);
         setText(tree.GetRange(1), "AA");
         setText(tree.GetRange(2), "KK");
         setText(tree.GetRange(3), "AA,QQ");
         setText(tree.GetRange(4), "AA,QQ");
         // QQ is lost because Full lacks it, and AA is taken from G1 although G1 blocks. KK in G2
         // is not involved.
         tree.MoveNode(4, 0, appendPosition);
     },
     "0 Full:sub:-:KK+; 1 G1:block:-: <0; 2 G2:block:-:KK <0; 3 elsewhere:sub:-:AA,QQ; 4 mover:overwrite:-:AA <0"},
    {"InsertModesOtherThanBlockOverwrite",
     [](Tree& tree) {
         fullRangeWithTwoGroups(tree, insertModeBlock, 7);
         setText(tree.GetRange(1), "AA");
         setText(tree.GetRange(2), "AA");
     },
     "0 Full:sub:-:KK+; 1 G1:block:-: <0; 2 G2:overwrite:-:AA <0"},
};

// The scenario names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(RangeTree, GroupScenarios, ::testing::ValuesIn(groupScenarios),
                         [](const ::testing::TestParamInfo<GroupScenario>& info) { return info.param.name; });

// Moves one of three children, ids 1 to 3, within their parent. The position counts in the list
// before the child is taken out: moving 1 to position 2 puts it before third, giving
// second,first,third, where counting afterwards would put it last. Positions 0 and 1 both leave
// the first child in place.
struct MoveCase
{
    std::uint32_t child;
    std::uint32_t position;
    const char* expectedOrder;
};

class MoveWithinParent : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(MoveWithinParent, PositionsCountBeforeTheMove)
{
    Tree tree;
    tree.AddFolder(topLevelParentId, "parent", appendPosition);
    for (const char* name : {"first", "second", "third"}) {
        tree.AddFolder(0, name, appendPosition);
    }
    tree.MoveNode(GetParam().child, 0, GetParam().position);
    EXPECT_EQ(childNames(tree, 0), GetParam().expectedOrder);
    expectTreeInvariants(tree);
}

INSTANTIATE_TEST_SUITE_P(RangeTree, MoveWithinParent,
                         ::testing::Values(MoveCase{1, 2, "second,first,third"}, MoveCase{1, 3, "second,third,first"},
                                           MoveCase{1, appendPosition, "second,third,first"},
                                           MoveCase{1, 0, "first,second,third"}, MoveCase{1, 1, "first,second,third"},
                                           MoveCase{3, 0, "third,first,second"}, MoveCase{2, 0, "second,first,third"},
                                           MoveCase{3, 1, "first,third,second"}));

} // namespace

TEST(ExclusiveRange, MoveAcrossParentsKeepsTheOldParentsOrder)
{
    Tree tree;
    tree.AddFolder(topLevelParentId, "left", appendPosition);
    tree.AddFolder(topLevelParentId, "right", appendPosition);
    tree.AddFolder(0, "a", appendPosition);
    tree.AddFolder(0, "b", appendPosition);
    tree.AddFolder(1, "c", appendPosition);
    // Node 2 is a; position 0 puts it before c. The child lists of both parents and the node's own
    // parent id have to change together.
    tree.MoveNode(2, 1, 0);
    EXPECT_EQ(childNames(tree, 0), "b");
    EXPECT_EQ(childNames(tree, 1), "a,c");
    EXPECT_EQ(tree.GetNode(2)->GetParentId(), 1u);
    expectTreeInvariants(tree);
}

TEST(ExclusiveRange, AutomaticColourFollowsTheScopeOfTheParent)
{
    Tree tree;
    tree.AddRange(topLevelParentId, "Full", false, RangeColorPalette[0], appendPosition);
    for (int pair = 1; pair <= 4; ++pair) {
        tree.AddRange(0, "g", false, RangeColorPalette[static_cast<std::size_t>(pair)], appendPosition);
    }
    // The parent uses palette entry 0 and its children 1 to 4, so 5 is the first free one. Passing
    // true asks for the automatic colour in place of the given one.
    EXPECT_EQ(colorText(tree.AddExclusiveRange(0, "new", 0, true, RangeColor(), appendPosition)->GetColor()), "p5");
}

TEST(ExclusiveRange, InsertModeIsNormalisedAndAskedOnlyOfExclusiveRanges)
{
    Tree tree;
    tree.AddRange(topLevelParentId, "Full", false, RangeColor(), appendPosition);
    // 5 is stored as overwrite, so GetInsertMode returns one of the two named modes and not the
    // raw number.
    EXPECT_EQ(tree.AddExclusiveRange(0, "odd", 5, false, RangeColor(), appendPosition)->GetInsertMode(),
              insertModeOverwrite);
    EXPECT_EQ(tree.AddExclusiveRange(0, "block", 1, false, RangeColor(), appendPosition)->GetInsertMode(),
              insertModeBlock);
    EXPECT_FALSE(rangeNode(tree, 0).IsExclusive());
    // Asking a plain range for its insert mode ends the process. The death test runs the call in a
    // child process, so the remaining tests still run.
    EXPECT_DEATH(rangeNode(tree, 0).GetInsertMode(), "Range not exclusive.");
}
