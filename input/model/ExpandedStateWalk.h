#pragma once
// Which folders of a saved-range tree view are expanded, as ExpandedStateRecord entries (see
// HandSelectionTreeStateFormat.h), over any item model that gives its nodes under Qt::UserRole (TreeNodeMetaType.h).

#include "input/model/HandSelectionTreeStateFormat.h"

#include <QAbstractItemModel>
#include <QModelIndex>

#include <functional>
#include <utility>
#include <vector>

// Records 0 and 1 are the first two top-level items (also when the model has fewer). Then the folders below the
// second one, found by a last-in-first-out walk: the last folder recorded is descended into first. The first
// top-level item (the predefined part) is never descended into, and ranges are never recorded.
std::vector<ExpandedStateRecord> collectExpandedState(const QAbstractItemModel& model,
                                                      const std::function<bool(const QModelIndex&)>& isExpanded);

// The item each record names, with its expanded flag, in record order. A record whose item does not exist, or
// whose parent number does not name an earlier record, gives an invalid index, and so do the records below it.
std::vector<std::pair<QModelIndex, bool>> locateExpandedState(const std::vector<ExpandedStateRecord>& records,
                                                              const QAbstractItemModel& model);
