// Drag and drop of the saved-range library: one format per drag, its payload a QDataStream of the node's memento
// (and, for a range, whether it may be moved).

#include "input/library/HandSelectionTreeModel.h"

#include <QByteArray>
#include <QDataStream>
#include <QMimeData>
#include <QPersistentModelIndex>

#include <algorithm>
#include <exception>

namespace {

const QString quickboxType = QStringLiteral("application/x-quickbox");
const QString rangeType = QStringLiteral("application/x-tree-range");
const QString folderType = QStringLiteral("application/x-tree-category");
// The dragged item, kept on the QMimeData object (not in its formats) so that a drop can recognise its own source.
const char* const sourceProperty = "handSelectionTreeSource";

std::string toStdString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// Whether the memento holds exactly one node of the expected kind, so that inserting it adds exactly one row.
bool holdsOneNode(const std::string& memento, bool folder)
{
    Range::Tree scratch;
    try {
        scratch.RestoreFromMemento(memento, Range::wholeTreeId);
    } catch (const std::exception&) {
        return false;
    }
    const std::vector<std::uint32_t> topLevel = scratch.GetTopLevelIds();
    return topLevel.size() == 1 && scratch.GetNode(topLevel.front())->IsFolder() == folder;
}

} // namespace

QStringList HandSelectionTreeModel::mimeTypes() const
{
    return {quickboxType, rangeType, folderType};
}

QMimeData* HandSelectionTreeModel::mimeData(const QModelIndexList& indexes) const
{
    const Range::TreeNode* node = indexes.isEmpty() ? nullptr : nodeOf(indexes.front());
    if (!node) {
        return nullptr;
    }
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << QString::fromStdString(m_tree->CreateMemento(node->GetId()));
    auto* data = new QMimeData;
    if (node->IsFolder()) {
        data->setData(folderType, payload);
    } else {
        out << isEditableNode(indexes.front());
        data->setData(rangeType, payload);
    }
    data->setProperty(sourceProperty, QVariant::fromValue(QPersistentModelIndex(indexes.front())));
    return data;
}

bool HandSelectionTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                          const QModelIndex& parent)
{
    if (action == Qt::IgnoreAction) {
        return true;
    }
    if (!data || !(data->hasFormat(quickboxType) || data->hasFormat(rangeType) || data->hasFormat(folderType))) {
        return false;
    }
    // Nothing lands on the root, on a range or in the predefined part, whoever calls.
    if (column > 0 || !(flags(parent) & Qt::ItemIsDropEnabled)) {
        return false;
    }
    const int rows = rowCount(parent);
    if (row < -1) {
        return false;
    }
    row = row == -1 ? rows : std::min(row, rows);

    const bool folder = data->hasFormat(folderType);
    if (!folder && !data->hasFormat(rangeType)) {
        return false; // a quick box: nothing of the library
    }
    if (folder) {
        // A copy of a folder into its own subtree would be taken for a move and deleted with its source.
        const QPersistentModelIndex source = data->property(sourceProperty).value<QPersistentModelIndex>();
        if (source.isValid() && source.model() == this) {
            for (QModelIndex up = parent; up.isValid(); up = up.parent()) {
                if (up == source) {
                    return false;
                }
            }
        }
    }

    QDataStream in(data->data(folder ? folderType : rangeType));
    QString memento;
    bool move = true;
    in >> memento;
    if (!folder) {
        in >> move;
    }
    if (in.status() != QDataStream::Ok || !insertMemento(toStdString(memento), folder, row, parent)) {
        return false;
    }
    if (!move) {
        // A predefined range is copied: the drag must leave its source where it is.
        emit changeOccured();
        return false;
    }
    // The view removes the source next, and that removal announces the change.
    return true;
}

bool HandSelectionTreeModel::insertMemento(const std::string& memento, bool folder, int row, const QModelIndex& parent)
{
    if (!holdsOneNode(memento, folder)) {
        return false;
    }
    beginInsertRows(parent, row, row);
    m_tree->InsertFromMemento(memento, nodeOf(parent)->GetId(), static_cast<std::uint32_t>(row));
    endInsertRows();
    return true;
}
