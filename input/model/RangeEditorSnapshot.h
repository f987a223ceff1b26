#pragma once
// One undo step of the range editor: the whole edited range, or the whole edited node with its groups, so that
// restoring never depends on another step.

#include "Range/HandRange.h"
#include "Range/tree/TreeNode.h"
#include "Range/tree/TreeRangeNode.h"

#include <cstdint>
#include <string>
#include <vector>

struct RangeEditorSnapshot
{
    // A bare range: the 169 selected suit-pair masks in element order; empty for a node.
    std::vector<unsigned> selections;
    // A node: the XML memento of the node's subtree; empty for a bare range.
    std::string treeMemento;
    // A node: the id of the group shown when the step was taken (the node's own id for the complete range);
    // Range::wholeTreeId when groups are not shown.
    std::uint32_t currentGroupId = Range::wholeTreeId;
};

RangeEditorSnapshot snapshotOfRange(const Range::HandRange& range);
RangeEditorSnapshot snapshotOfNode(const Range::TreeRangeNode& node, std::uint32_t currentGroupId);

// Put the step back into the range (through its filter) or into the node and its subtree. A step that cannot be
// read throws Range::Exception::RangeSerializeError and changes nothing.
void restoreSnapshot(const RangeEditorSnapshot& snapshot, Range::HandRange& range);
void restoreSnapshot(const RangeEditorSnapshot& snapshot, Range::TreeRangeNode& node);
