/*
 * Captures the library's node records, expanded folders and scroll position as one snapshot, and
 * puts them back in that same order. Nodes must come first, because expansion is matched against
 * the model's rows, and the scroll position last, because both decide how far the view can scroll.
 */
#include "input/library/HandSelectionTreeState.h"

#include "input/library/HandSelectionTree.h"
#include "input/library/HandSelectionTreeModel.h"
#include "input/model/ExpandedStateWalk.h"

#include <QScrollBar>

HandSelectionTreeState captureTreeState(HandSelectionTree* view, Range::Tree* tree)
{
    HandSelectionTreeState state;
    state.nodes = tree->CreateInternalMemento(Range::wholeTreeId);
    state.expandedState = saveExpandedState(view);
    state.verticalScrollValue = view->verticalScrollBar() ? view->verticalScrollBar()->value() : 0;
    return state;
}

void restoreTreeState(const HandSelectionTreeState& state, HandSelectionTree* view)
{
    auto* model = qobject_cast<HandSelectionTreeModel*>(view->model());
    if (!model) {
        return;
    }
    // Throws for records that form no tree, before expansion or scroll position has been touched.
    model->restoreTreeFromRecords(state.nodes);
    restoreExpandedState(state.expandedState, view);
    if (view->verticalScrollBar()) {
        // The scroll range follows the layout, which the view would only redo later.
        view->doItemsLayout();
        // The scroll bar cuts a value to its current range: against a stale maximum of 120, a
        // saved 300 would end at 120.
        view->verticalScrollBar()->setValue(state.verticalScrollValue);
    }
}

QByteArray saveExpandedState(QTreeView* view)
{
    if (!view->model()) {
        return QByteArray();
    }
    return writeExpandedState(
        collectExpandedState(*view->model(), [view](const QModelIndex& index) { return view->isExpanded(index); }));
}

void restoreExpandedState(const QByteArray& bytes, QTreeView* view)
{
    const QAbstractItemModel* model = view->model();
    if (!model || model->rowCount() <= 1) {
        return;
    }
    for (const auto& [index, expanded] : locateExpandedState(readExpandedState(bytes), *model)) {
        if (index.isValid()) {
            view->setExpanded(index, expanded);
        }
    }
}
