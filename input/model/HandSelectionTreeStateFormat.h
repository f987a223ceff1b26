#pragma once
// The saved-range library as the range editor keeps it: the whole tree as node records, the tree view's expanded
// folders and its scroll position. The same record is one step of the editor's undo of the library and, encoded by
// writeTreeState, the value stored in the settings.
//
// Stored layout (QDataStream defaults: big-endian, qint32 in 4 bytes, bool in 1, QString as a quint32 byte length
// then UTF-16 code units, QByteArray as a quint32 length then the bytes):
//   qint32 N, then N node records (record i is node id i):
//     bool isRange, QString name, qint32 parent id (-1 at top level), qint32 child count, the child ids as qint32;
//     a range goes on with qint32 mask count (169), the masks as qint32, bool exclusive, qint32 insert mode,
//     bool usesColor and six qint32 colour components (from red, green, blue, to red, green, blue);
//   QByteArray expanded state, qint32 vertical scroll value.
// The expanded state is a run of records without count or header: qint32 row, qint32 number of the parent's record
// (-1 for a top-level item), bool expanded.

#include "Range/tree/TreeNodeRecord.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

struct HandSelectionTreeState
{
    std::vector<Range::TreeNodeRecord> nodes;
    QByteArray expandedState;
    qint32 verticalScrollValue = 0;
};

struct ExpandedStateRecord
{
    qint32 row = 0;
    qint32 parentRecord = -1;
    bool expanded = false;

    bool operator==(const ExpandedStateRecord& other) const
    {
        return row == other.row && parentRecord == other.parentRecord && expanded == other.expanded;
    }
};

QByteArray writeTreeState(const HandSelectionTreeState& state);
// An empty array reads as the empty state (no records, nothing expanded, scroll 0). Anything else that is not a
// complete state in the layout above (cut short, counts the data cannot hold, a range without 169 masks, a colour
// component outside 0 to 255) throws Range::Exception::RangeSerializeError; bytes after a complete state are ignored.
// Whether the records form one tree is checked where they are restored.
HandSelectionTreeState readTreeState(const QByteArray& bytes);

QByteArray writeExpandedState(const std::vector<ExpandedStateRecord>& records);
// Every complete record up to the end; a record cut short at the end is dropped. Parent numbers are not checked here.
std::vector<ExpandedStateRecord> readExpandedState(const QByteArray& bytes);
