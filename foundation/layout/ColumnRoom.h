#pragma once

#include <QStringList>

class QTableView;

// A table's columns as wide as their titles (with the sort arrow's room in the column sorted by) and the widest values
// they show, in the table's font and as its delegate lays them out; a column sorted by later widens for the arrow. The
// last column stretches over the room the others leave, never below its own width. The table is at least as wide as
// all its columns need, so that a narrow page scrolls to them. Once the header has its titles; again after they change.
void keepColumnRoom(QTableView& table, const QStringList& widestValues);
