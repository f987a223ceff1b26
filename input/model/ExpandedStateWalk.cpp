/*
 * Flattens the expanded state of a folder tree into a list of records and turns such a list back
 * into model indexes. A record holds its row and the list position of its parent's record, -1 at
 * the top. Parents stand before their children, so one forward pass resolves them.
 */
#include "input/model/ExpandedStateWalk.h"

#include "input/model/TreeNodeMetaType.h"

#include <QVariant>

std::vector<ExpandedStateRecord> collectExpandedState(const QAbstractItemModel& model,
                                                      const std::function<bool(const QModelIndex&)>& isExpanded)
{
    std::vector<ExpandedStateRecord> records;
    for (qint32 row : {0, 1}) {
        const QModelIndex item = model.index(row, 0);
        // A missing row is still recorded, as collapsed, so that row 1 keeps record number 1.
        records.push_back({row, -1, item.isValid() && isExpanded(item)});
    }

    // Only row 1 is descended into. Folders in its rows 0 and 2 become records 2 and 3, both with
    // parent 1; the stack then takes record 3's children first.
    std::vector<std::pair<QModelIndex, qint32>> stack{{model.index(1, 0), 1}};
    while (!stack.empty()) {
        const auto [folder, number] = stack.back();
        stack.pop_back();
        const int rows = folder.isValid() ? model.rowCount(folder) : 0;
        for (int row = 0; row < rows; ++row) {
            const QModelIndex child = model.index(row, 0, folder);
            const Range::TreeNode* node = child.data(Qt::UserRole).value<Range::TreeNode*>();
            if (!node || !node->IsFolder()) {
                continue;
            }
            records.push_back({row, number, isExpanded(child)});
            stack.emplace_back(child, static_cast<qint32>(records.size() - 1));
        }
    }
    return records;
}

std::vector<std::pair<QModelIndex, bool>> locateExpandedState(const std::vector<ExpandedStateRecord>& records,
                                                              const QAbstractItemModel& model)
{
    std::vector<std::pair<QModelIndex, bool>> located;
    located.reserve(records.size());
    for (const ExpandedStateRecord& record : records) {
        QModelIndex item;
        // A parent number must point to an earlier record; any other leaves the index invalid.
        if (record.parentRecord == -1) {
            item = model.index(record.row, 0);
        } else if (record.parentRecord >= 0 && static_cast<std::size_t>(record.parentRecord) < located.size()) {
            const QModelIndex& parent = located[static_cast<std::size_t>(record.parentRecord)].first;
            if (parent.isValid()) {
                item = model.index(record.row, 0, parent);
            }
        }
        // Unresolved records are added too, since later ones find their parent by position.
        located.emplace_back(item, record.expanded);
    }
    return located;
}
