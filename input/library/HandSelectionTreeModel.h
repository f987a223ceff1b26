#pragma once
// The item model of the saved-range library: folders and named ranges of a Range::Tree, which it reads and edits
// but does not own. It keeps no copy of any node; an index carries its Range::TreeNode* as internal pointer.
//
// Top-level rows are the tree's top-level nodes in ascending id; a folder's rows are its child ids. A range shows no
// rows: its sub-ranges (groups) travel with it in mementos. Row 0 at top level is the predefined part, every other
// top-level row the user's part; the rules below look at that row, never at names.
//
// Every change the user makes through the model is announced afterwards by changeOccured(), on which the range
// editor records an undo step of the library; restoring a step emits nothing.

#include "input/model/TreeNodeMetaType.h"

#include "Range/tree/Tree.h"

#include <QAbstractItemModel>
#include <QDataStream>
#include <QString>

#include <string>

// Asks for the name of a new range; empty when the user cancelled or gave an empty name (which is refused with a
// message). The text is taken as typed.
QString askRangeName();

class HandSelectionTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    HandSelectionTreeModel(QObject* parent, Range::Tree* tree);
    ~HandSelectionTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Qt::EditRole renames the folder or range, an empty name included.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QStringList mimeTypes() const override;
    // One format for the first index only: its node's memento (and, for a range, whether it may be moved).
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Inserts a dragged folder or range. True when the source is to be removed (a move); false when nothing was
    // inserted, and also for a predefined range, which is copied: its drag must leave the source in place.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    // Below top level only; top-level items are never removed this way.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Range::Tree* tree() const { return m_tree; }

    // Whether the item lies under a top-level item other than row 0 (or is one).
    bool isInCustomRanges(const QModelIndex& index) const;
    // Below top level: every folder, and the ranges of the user's part.
    bool isEditableNode(const QModelIndex& index) const;

    // A new folder at the end of a folder.
    void addCategory(const QModelIndex& parent, const std::string& name);
    void removeTreeNode(const QModelIndex& index);
    // Replace a range's selection and drop its sub-ranges; index must name a range.
    void overwriteTreeRange(const Range::HandRange& range, const QModelIndex& index);
    // Make a range a copy of source (a range node of any tree) with its groups, keeping its own name.
    void overwriteTreeRangeFromNode(Range::TreeNode* source, const QModelIndex& index);
    // Ask for a name and add a range under a folder at row; false when no name was given or the parent is no folder.
    bool addTreeRangeAt(const Range::HandRange& range, Range::TreeNode* parentNode, const QModelIndex& parent, int row);
    bool addTreeCopyAt(Range::TreeNode* source, Range::TreeNode* parentNode, const QModelIndex& parent, int row);
    // The same at the end of a folder; changeOccured() follows also when the name was refused.
    void addTreeRange(const Range::HandRange& range, const QModelIndex& parent);
    void addTreeCopy(Range::TreeNode* source, const QModelIndex& parent);
    // One step within the parent; nothing for a top-level item or where there is no row to step to.
    void moveNodeUp(const QModelIndex& index);
    void moveNodeDown(const QModelIndex& index);

    // The whole tree from a snapshot; the default tree when the snapshot holds no node. Throws
    // Range::Exception::RangeSerializeError for records that do not form a tree, leaving the tree as it was.
    void restoreTreeFromRecords(const std::vector<Range::TreeNodeRecord>& nodes);
    void createDefaultTree();

    // The whole tree as range-tree XML; a file that cannot be written is reported and left as it was.
    void saveTreeToFile(const QString& fileName);
    // Replaces the library with a file in XML or in the older form. Only a result with a top-level node is taken;
    // otherwise the user is told and the library stays as it was. More than two top-level nodes are cut to two,
    // with a warning.
    void loadTreeFromFile(const QString& fileName);
    // The older form stored under "HandSelection"/"HandSelectionTreeWithGroups" in the native settings, else (also
    // when it cannot be read) the default tree.
    void loadTreeFromLegacySettings();
    // Replaces the library with the older form when it reads completely and holds a top-level node; false otherwise,
    // with the library as it was.
    bool loadLegacyTree(QDataStream& in);

signals:
    void changeOccured();

private:
    Range::TreeNode* nodeOf(const QModelIndex& index) const;
    // Row of a node under its parent, or among the top-level nodes.
    int rowOf(const Range::TreeNode* node) const;
    // The id of the top-level node at that row; Range::wholeTreeId when there is none.
    std::uint32_t topLevelIdAt(int row) const;
    // Swaps in a tree that was read completely.
    void replaceTree(Range::Tree& replacement);
    bool insertMemento(const std::string& memento, bool folder, int row, const QModelIndex& parent);

    Range::Tree* m_tree;
};
