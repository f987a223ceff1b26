/*
 * Takes and restores undo steps, either as a bare range's masks or as a memento of a node's
 * subtree. Restoring a node leaves currentGroupId for the caller to apply.
 */
#include "input/model/RangeEditorSnapshot.h"

#include "Range/tree/RangeSerializeError.h"
#include "Range/tree/Tree.h"

RangeEditorSnapshot snapshotOfRange(const Range::HandRange& range)
{
    RangeEditorSnapshot snapshot;
    snapshot.selections = range.GetSelections();
    return snapshot;
}

RangeEditorSnapshot snapshotOfNode(const Range::TreeRangeNode& node, std::uint32_t currentGroupId)
{
    RangeEditorSnapshot snapshot;
    snapshot.treeMemento = node.GetTree().CreateMemento(node.GetId());
    snapshot.currentGroupId = currentGroupId;
    return snapshot;
}

void restoreSnapshot(const RangeEditorSnapshot& snapshot, Range::HandRange& range)
{
    // A step taken from a node has empty selections, so it is refused here before the range is
    // touched.
    if (snapshot.selections.size() != Range::handClassCount) {
        throw Range::Exception::RangeSerializeError("The step holds no range.");
    }
    range.SetSelections(snapshot.selections);
}

void restoreSnapshot(const RangeEditorSnapshot& snapshot, Range::TreeRangeNode& node)
{
    node.GetTree().RestoreFromMemento(snapshot.treeMemento, node.GetId());
}
