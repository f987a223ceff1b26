#pragma once
// One undo step of the range editor: the complete edited range, or the edited node with its groups, so that restoring
// never depends on an earlier step.

#include <cstdint>
#include <string>
#include <vector>

struct RangeEditorSnapshot
{
    // Range variant: the selected suit-pair mask of each of the 169 classes, in element order; empty for a node.
    std::vector<unsigned> selections;
    // Node variant: the XML memento of the edited node's subtree; empty for a bare range.
    std::string treeMemento;
    // Node variant: the id of the node being shown (the edited node or a group) in group mode, else 0xFFFFFFFF.
    std::uint32_t currentGroupId = 0xFFFFFFFF;
};
