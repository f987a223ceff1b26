#pragma once
// The saved-range library with its view's expanded folders and scroll position (HandSelectionTreeState), taken from
// and given back to the range editor's tree view.

#include "input/model/HandSelectionTreeStateFormat.h"

#include "Range/tree/Tree.h"

#include <QByteArray>

class HandSelectionTree;
class QTreeView;

HandSelectionTreeState captureTreeState(HandSelectionTree* view, Range::Tree* tree);
// Through the view's HandSelectionTreeModel: the records (the default tree when there are none), the expanded
// folders, the scroll position. Throws Range::Exception::RangeSerializeError, with the tree as it was, for records
// that do not form a tree.
void restoreTreeState(const HandSelectionTreeState& state, HandSelectionTree* view);

QByteArray saveExpandedState(QTreeView* view);
// Nothing when the model has fewer than two top-level rows; records naming no item are passed over.
void restoreExpandedState(const QByteArray& bytes, QTreeView* view);
