// The range editor's undo steps without widgets: the index rules of the linear history, and snapshots of a bare
// range and of a player's range with groups, which must bring back exactly what was recorded.

#include "input/model/RangeEditorSnapshot.h"
#include "input/model/UndoHistory.h"

#include "input/PlayerTree.h"

#include "Range/tree/RangeSerializeError.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A run of steps and what the history holds after it.
struct HistoryCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::vector<int> steps; // -1 undo, -2 redo, otherwise the value recorded
    std::vector<int> kept;  // the entries afterwards
    // Position in kept of the entry shown; an empty history has 0 here too.
    std::uint32_t index;
    bool canUndo;
    bool canRedo;
};

// These markers share the list with recorded values, so a case cannot record -1 or -2.
constexpr int undoStep = -1;
constexpr int redoStep = -2;

class HistoryRules : public testing::TestWithParam<HistoryCase>
{
};

// Replays the steps on a fresh history. Undo and redo pass the entry they move to to the callback,
// so shown follows what an editor would display; a step past either end leaves the index where it
// is.
TEST_P(HistoryRules, IndexFollowsTheSteps)
{
    const HistoryCase& c = GetParam();
    std::vector<int> kept;
    std::uint32_t index = 0;
    int shown = 0;
    for (int step : c.steps) {
        if (step == undoStep) {
            UndoHistory::undo(kept, index, [&](int value) { shown = value; });
        } else if (step == redoStep) {
            UndoHistory::redo(kept, index, [&](int value) { shown = value; });
        } else {
            UndoHistory::record(kept, index, step);
            shown = step;
        }
    }
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(UndoHistory::canUndo(index), c.canUndo);
    EXPECT_EQ(UndoHistory::canRedo(kept, index), c.canRedo);
    // An empty history has index 0 but no entry there to compare with.
    if (!kept.empty()) {
        EXPECT_EQ(shown, kept[c.index]) << "the entry at the index is the one shown";
    }
}

// In RecordAfterUndoDropsRedo, recording 1, 2, 3 leaves the index at 2 and two undos bring it to
// 0; recording 4 then drops 2 and 3, which gives {1, 4} with index 1 and nothing to redo.
INSTANTIATE_TEST_SUITE_P(
    Steps, HistoryRules,
    testing::Values(HistoryCase{"Empty", {}, {}, 0, false, false},
                    HistoryCase{"FirstRecording", {1}, {1}, 0, false, false},
                    HistoryCase{"ThreeRecordings", {1, 2, 3}, {1, 2, 3}, 2, true, false},
                    HistoryCase{"UndoThenRedo", {1, 2, 3, undoStep, undoStep, redoStep}, {1, 2, 3}, 1, true, true},
                    HistoryCase{"UndoPastFirstStops", {1, 2, undoStep, undoStep, undoStep}, {1, 2}, 0, false, true},
                    HistoryCase{"RedoPastLastStops", {1, 2, undoStep, redoStep, redoStep}, {1, 2}, 1, true, false},
                    HistoryCase{"RecordAfterUndoDropsRedo", {1, 2, 3, undoStep, undoStep, 4}, {1, 4}, 1, true, false},
                    HistoryCase{"RecordAtFirstAfterFullUndo", {1, 2, undoStep, 5, undoStep}, {1, 5}, 0, false, true}),
    [](const testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.name); });

// The index may change only if the callback returns normally, or it would point at an entry that
// was not restored. The throwing undo leaves it at 1, the working one takes it to 0, and the
// throwing redo leaves it there. As a plain TEST this belongs to the suite HistoryRules, not to
// Steps/HistoryRules.
TEST(HistoryRules, FailedRestoreKeepsThePosition)
{
    std::vector<int> entries;
    std::uint32_t index = 0;
    UndoHistory::record(entries, index, 1);
    UndoHistory::record(entries, index, 2);
    EXPECT_THROW(UndoHistory::undo(entries, index, [](int) { throw std::runtime_error("unreadable"); }),
                 std::runtime_error);
    EXPECT_EQ(index, 1u);
    UndoHistory::undo(entries, index, [](int) {});
    EXPECT_THROW(UndoHistory::redo(entries, index, [](int) { throw std::runtime_error("unreadable"); }),
                 std::runtime_error);
    EXPECT_EQ(index, 0u);
}

TEST(RangeSnapshot, BareRangeComesBackThroughItsFilter)
{
    Range::HandRange range;
    setRangeText(range, "QQ+,AKs,72o");
    const RangeEditorSnapshot step = snapshotOfRange(range);
    // A bare range has no groups to record, so the tree memento stays empty.
    EXPECT_TRUE(step.treeMemento.empty());

    setRangeText(range, "22");
    restoreSnapshot(step, range);
    EXPECT_EQ(range.ToString(), "QQ+,AKs,72o");

    // The filter of the range in force still decides what is stored: here, no pairs.
    range.SetSelectionFilter(
        [](const Range::Element& element) { return element.IsPair() ? 0u : element.suitSelection.selectedSuitPairs; });
    // The snapshot is taken from a separate range without this filter, so it holds all 1326
    // combos. Restoring it into the filtered range drops 13 pairs of 6 combos each, which leaves
    // 1248.
    restoreSnapshot(snapshotOfRange(Range::HandRange(Range::HandRange::FullRangeTag())), range);
    EXPECT_EQ(range.GetComboCount(), 1326u - 13u * 6u);
}

TEST(RangeSnapshot, NodeComesBackWithItsGroups)
{
    PlayerTree player("TT+,AQs+,AKo,76s", {"AA,KK", "AKs", "76s"}, {"Value", "Semi", "Bluff"});
    // Ids follow the order of creation: Full Range 0, Value 1, Semi 2, Bluff 3. The 2 passed here
    // is recorded as the current group.
    const RangeEditorSnapshot step = snapshotOfNode(*player.full, 2);
    const std::string before = player.tree.CreateMemento(player.full->GetId());
    EXPECT_EQ(step.currentGroupId, 2u);
    EXPECT_TRUE(step.selections.empty());

    // Rename, recolour, re-parent, delete and add: everything the editor does to groups.
    player.tree.RenameNode(1, "Renamed");
    player.groups[1]->SetColor(RangeColor(1, 2, 3, 4, 5, 6, true));
    player.tree.MoveNode(3, 1, Range::appendPosition);
    player.tree.RemoveNode(2);
    player.tree.AddExclusiveRange(0, "Group 9", Range::insertModeOverwrite, true, RangeColor(), Range::appendPosition);
    setRangeText(player.full->GetRange(), "22");
    // Without this check, edits that had no effect would let the comparison after the restore pass
    // for nothing.
    ASSERT_NE(player.tree.CreateMemento(0), before);

    // player.full is used again right after this, so the restore has to keep that node object
    // while it brings back the groups below it.
    restoreSnapshot(step, *player.full);
    EXPECT_EQ(player.tree.CreateMemento(player.full->GetId()), before);
    // Full Range and its three groups: "Group 9" is gone, and id 3 is "Bluff" again, so ids come
    // back along with the contents.
    EXPECT_EQ(player.tree.GetNodeCount(), 4u);
    EXPECT_EQ(static_cast<Range::TreeRangeNode*>(player.tree.GetNode(3))->GetName(), "Bluff");
}

// A restore has to reject bad data before it alters its target. Half a memento is refused for a
// node and a default snapshot for a bare range, and both targets must still hold their old content
// afterwards.
TEST(RangeSnapshot, UnreadableStepChangesNothing)
{
    PlayerTree player("TT+", {"AA"});
    const std::string before = player.tree.CreateMemento(Range::wholeTreeId);

    RangeEditorSnapshot damaged = snapshotOfNode(*player.full, 0);
    damaged.treeMemento.resize(damaged.treeMemento.size() / 2);
    EXPECT_THROW(restoreSnapshot(damaged, *player.full), Range::Exception::RangeSerializeError);
    EXPECT_EQ(player.tree.CreateMemento(Range::wholeTreeId), before);

    Range::HandRange range;
    setRangeText(range, "AKs");
    EXPECT_THROW(restoreSnapshot(RangeEditorSnapshot(), range), Range::Exception::RangeSerializeError);
    EXPECT_EQ(range.ToString(), "AKs");
}

} // namespace
