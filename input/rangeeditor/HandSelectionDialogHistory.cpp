// The two undo histories: the edited range with its groups, and the saved-range library. Both keep whole
// snapshots, so a step never depends on another; one that cannot be read leaves the editor as it was.

#include "input/rangeeditor/HandSelectionDialog.h"

#include "input/library/HandSelectionTree.h"
#include "foundation/dialogs/Prompter.h"
#include "input/model/UndoHistory.h"

#include "Range/tree/RangeSerializeError.h"

namespace {

// Shared by the four undo and redo handlers; only the title tells the user which command failed.
void warnStepNotRestored(QWidget* parent, const QString& title)
{
    Prompter::warning(parent, title,
                      HandSelectionDialog::tr("This step could not be restored; everything is left as it was."));
}

} // namespace

void HandSelectionDialog::onChangedForMemento()
{
    // With a node behind the range, the snapshot also keeps which group was shown, so that undo
    // can bring the same group back into view. Without a node there are no groups, and the bare
    // range is enough.
    if (editedNode) {
        const std::uint32_t shownId = groupMode ? currentNode->GetId() : Range::wholeTreeId;
        UndoHistory::record(rangeHistory, rangeHistoryIndex, snapshotOfNode(*editedNode, shownId));
    } else {
        UndoHistory::record(rangeHistory, rangeHistoryIndex, snapshotOfRange(*editedRange));
    }
    UpdateButtonEnables();
}

// Branches on editedNode just as onChangedForMemento does, because a step must be restored into
// the same kind of target it was taken from. It does not call onChangedForMemento, which would
// record the undo itself as a new step.
void HandSelectionDialog::restoreRangeStep(const RangeEditorSnapshot& step)
{
    if (editedNode) {
        // The restore comes first because it may throw RangeSerializeError. The refresh is then
        // skipped and the exception passes through UndoHistory to onUndo or onRedo, which show the
        // warning.
        restoreSnapshot(step, *editedNode);
        refreshAfterRestore(step.currentGroupId);
    } else {
        restoreSnapshot(step, *editedRange);
        refreshAfterRestore(Range::wholeTreeId);
    }
}

void HandSelectionDialog::onUndo()
{
    try {
        UndoHistory::undo(rangeHistory, rangeHistoryIndex,
                          [this](const RangeEditorSnapshot& step) { restoreRangeStep(step); });
    } catch (const Range::Exception::RangeSerializeError&) {
        warnStepNotRestored(this, tr("Undo"));
    }
    // Outside the try, so the buttons are brought up to date after a failed step too.
    UpdateButtonEnables();
}

void HandSelectionDialog::onRedo()
{
    try {
        UndoHistory::redo(rangeHistory, rangeHistoryIndex,
                          [this](const RangeEditorSnapshot& step) { restoreRangeStep(step); });
    } catch (const Range::Exception::RangeSerializeError&) {
        warnStepNotRestored(this, tr("Redo"));
    }
    UpdateButtonEnables();
}

void HandSelectionDialog::onTreeChanged()
{
    // Each library change adds a snapshot of the whole library, taken together with the tree view.
    // This history has its own index, so undoing a library change leaves the edited range's steps
    // alone.
    UndoHistory::record(treeHistory, treeHistoryIndex, captureTreeState(handSelectionTree, &savedTree));
    UpdateButtonEnables();
}

// Restoring goes through the model's reset and reports no change, so it records nothing.
void HandSelectionDialog::onTreeUndo()
{
    try {
        UndoHistory::undo(treeHistory, treeHistoryIndex,
                          [this](const HandSelectionTreeState& state) { restoreTreeState(state, handSelectionTree); });
    } catch (const Range::Exception::RangeSerializeError&) {
        warnStepNotRestored(this, tr("Undo"));
    }
    UpdateButtonEnables();
}

void HandSelectionDialog::onTreeRedo()
{
    try {
        UndoHistory::redo(treeHistory, treeHistoryIndex,
                          [this](const HandSelectionTreeState& state) { restoreTreeState(state, handSelectionTree); });
    } catch (const Range::Exception::RangeSerializeError&) {
        warnStepNotRestored(this, tr("Redo"));
    }
    UpdateButtonEnables();
}
