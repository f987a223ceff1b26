// The saved-range library's stored value: its records, checked as the range editor checks them, restored into a
// tree, and the view's expanded folders.

#include "FuzzInput.h"

#include "input/model/HandSelectionTreeStateFormat.h"

#include "Range/tree/RangeSerializeError.h"
#include "Range/tree/Tree.h"
#include "Range/tree/TreeNodeRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HandSelectionTreeState state;
    try {
        state = readTreeState(bytesOf(data, size));
        if (!state.nodes.empty())
            Range::checkTreeNodeRecords(state.nodes);
    } catch (const Range::Exception::RangeSerializeError&) {
        return 0;
    }
    Range::Tree tree;
    tree.RestoreInternalMemento(state.nodes, Range::wholeTreeId);
    readExpandedState(state.expandedState);
    return 0;
}
