/*
 * Presents a Range::Tree as a one-column Qt item model in which each index carries a pointer to
 * its node. Edits check their arguments, then change the tree between Qt's begin and end calls or
 * announce dataChanged, so views never work on outdated rows. The rules for dragging, dropping and
 * renaming go by position: top-level row 0 holds the predefined ranges, every other top-level row
 * is custom. Edits emit changeOccured, but the two add…At helpers leave that to their callers, and
 * exchanging the whole tree emits only the model reset.
 */
#include "input/library/HandSelectionTreeModel.h"

#include "foundation/dialogs/LogoMessage.h"
#include "foundation/dialogs/Prompter.h"

#include "Range/text/RangeText.h"

#include <QIcon>

#include <algorithm>
#include <array>
#include <utility>

namespace {

struct DefaultRange
{
    const char* name;
    const char* text;
};

// The entries become the children of the first folder in this order. The array size has to follow
// the list: a longer list does not compile, a shorter one leaves null pointers in the last
// entries.
const std::array<DefaultRange, 11> defaultRanges{{
    {"Broadways", "ATs+,KTs+,QTs+,JTs,ATo+,KTo+,QTo+,JTo"},
    {"Pocketpairs", "22+"},
    {"Suited Connectors", "AKs,KQs,QJs,JTs,T9s,98s,87s,76s,65s,54s,43s,32s"},
    {"Suited One-Gappers", "AQs,KJs,QTs,J9s,T8s,97s,86s,75s,64s,53s,42s"},
    {"Suited Two-Gappers", "AJs,KTs,Q9s,J8s,T7s,96s,85s,74s,63s,52s"},
    {"Off-suited Connectors", "AKo,KQo,QJo,JTo,T9o,98o,87o,76o,65o,54o,43o,32o"},
    {"Off-suited One-Gappers", "AQo,KJo,QTo,J9o,T8o,97o,86o,75o,64o,53o,42o"},
    {"Off-suited Two-Gappers", "AJo,KTo,Q9o,J8o,T7o,96o,85o,74o,63o,52o"},
    {"Any Connector", "AK,KQ,QJ,JT,T9,98,87,76,65,54,43,32"},
    {"Any One-Gapper", "AQ,KJ,QT,J9,T8,97,86,75,64,53,42"},
    {"Any Two-Gapper", "AJ,KT,Q9,J8,T7,96,85,74,63,52"},
}};

// A node that is not a folder is taken for a range without a test. The result is a reference, so
// copy it before changing the node's name.
const std::string& nameOf(const Range::TreeNode& node)
{
    return node.IsFolder() ? static_cast<const Range::TreeFolderNode&>(node).GetName()
                           : static_cast<const Range::TreeRangeNode&>(node).GetName();
}

RangeColor noColor()
{
    RangeColor color;
    color.usesColor = false;
    return color;
}

} // namespace

// Cancelling returns an empty name without a message, while accepting an empty one shows the
// message first. Callers need only test isEmpty() to stop in both cases.
QString askRangeName()
{
    Prompter::TextRequest request;
    request.title = HandSelectionTreeModel::tr("Name of Range");
    request.label = HandSelectionTreeModel::tr("What is the name of the new range?");
    request.okText = HandSelectionTreeModel::tr("Create");
    request.windowIcon = smallLogoIcon();
    bool accepted = false;
    const QString name = Prompter::getText(nullptr, request, &accepted);
    if (!accepted) {
        return QString();
    }
    if (name.isEmpty()) {
        showLogoMessage(QMessageBox::NoIcon, HandSelectionTreeModel::tr("Enter Name"),
                        HandSelectionTreeModel::tr("Please enter a name for the range."));
    }
    return name;
}

HandSelectionTreeModel::HandSelectionTreeModel(QObject* parent, Range::Tree* tree)
    : QAbstractItemModel(parent), m_tree(tree)
{
    // Makes the pointer type known by this name, as queued signal connections need.
    qRegisterMetaType<Range::TreeNode*>("Range::TreeNode*");
}

HandSelectionTreeModel::~HandSelectionTreeModel() = default;

// Null stands for the invisible root. Several methods rely on this to refuse top-level work. The
// pointer is as old as the index, so an index kept after its node is removed must not be used.
Range::TreeNode* HandSelectionTreeModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Range::TreeNode*>(index.internalPointer()) : nullptr;
}

// Top-level rows are looked up by walking the ids upwards only as far as needed: the few top-level nodes of a library
// come first, and a view asks for them (and for the parents of their children) for every item it lays out, so a
// walk over the whole tree each time made laying out a library of 1,000 ranges quadratic.
std::uint32_t HandSelectionTreeModel::topLevelIdAt(int row) const
{
    int seen = 0;
    for (std::uint32_t id = 0; id < m_tree->GetNodeCount(); ++id) {
        // The counter moves only on top-level nodes, because && stops before it on others. With
        // top-level ids 0 and 12, row 1 passes id 0 and returns 12.
        if (m_tree->GetNode(id)->GetParentId() == Range::topLevelParentId && seen++ == row) {
            return id;
        }
    }
    // Serves as the mark for "no such row", which index() tests for.
    return Range::wholeTreeId;
}

int HandSelectionTreeModel::rowOf(const Range::TreeNode* node) const
{
    const Range::TreeNode* parent = node->GetParent();
    // Has to count in the same id order as topLevelIdAt, or parent() and index() would disagree.
    // With top-level ids 0 and 12, node 12 has one such node before it and gets row 1.
    if (!parent) {
        int row = 0;
        for (std::uint32_t id = 0; id < node->GetId(); ++id) {
            row += m_tree->GetNode(id)->GetParentId() == Range::topLevelParentId ? 1 : 0;
        }
        return row;
    }
    const std::vector<std::uint32_t>& siblings = parent->GetChildIds();
    const auto position = std::find(siblings.begin(), siblings.end(), node->GetId());
    return position == siblings.end() ? -1 : static_cast<int>(position - siblings.begin());
}

QModelIndex HandSelectionTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid()) {
        // hasIndex checks against rowCount and columnCount, so the child list below is never read
        // out of range, and a range, having no rows, never gets a child index.
        if (!hasIndex(row, column, parent)) {
            return QModelIndex();
        }
        return createIndex(row, column, m_tree->GetNode(nodeOf(parent)->GetChildIds()[static_cast<std::size_t>(row)]));
    }
    // At the top level topLevelIdAt itself finds out whether the row exists, so the full list of
    // top-level ids is not needed here.
    const std::uint32_t id = row >= 0 && column == 0 ? topLevelIdAt(row) : Range::wholeTreeId;
    return id == Range::wholeTreeId ? QModelIndex() : createIndex(row, column, m_tree->GetNode(id));
}

QModelIndex HandSelectionTreeModel::parent(const QModelIndex& child) const
{
    Range::TreeNode* node = nodeOf(child);
    Range::TreeNode* parentNode = node ? node->GetParent() : nullptr;
    if (!parentNode) {
        return QModelIndex();
    }
    const int row = rowOf(parentNode);
    // Parents are given in column 0, the only column that has children by Qt's convention.
    return row < 0 ? QModelIndex() : createIndex(row, 0, parentNode);
}

int HandSelectionTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0) {
        return 0;
    }
    if (!parent.isValid()) {
        return static_cast<int>(m_tree->GetTopLevelIds().size());
    }
    const Range::TreeNode* node = nodeOf(parent);
    // Ranges are leaves in this model, even when the tree keeps sub-ranges below them. Those can
    // therefore be removed or replaced without announcing rows.
    return node->IsRange() ? 0 : static_cast<int>(node->GetChildIds().size());
}

int HandSelectionTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant HandSelectionTreeModel::data(const QModelIndex& index, int role) const
{
    Range::TreeNode* node = nodeOf(index);
    if (!node) {
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(nameOf(*node));
    case Qt::DecorationRole:
        // Not kept in statics: icons hold pixmaps, which must not outlive the application object.
        return QIcon(node->IsFolder() ? QStringLiteral(":/folder.png")
                                      : QStringLiteral(":/handSelectionTreeRange.PNG"));
    case Qt::ToolTipRole:
        if (node->IsRange()) {
            const Range::HandRange& range = static_cast<Range::TreeRangeNode*>(node)->GetRange();
            // The text is built from the range at each request, so it needs no refresh after an
            // overwrite.
            return QString::fromStdString(HandRangeStringReader(&range).ToSortedString());
        }
        return QVariant();
    case Qt::UserRole:
        // Hands out the node itself, not a copy; the receiver must not keep it beyond a change of
        // the tree.
        return QVariant::fromValue(node);
    default:
        return QVariant();
    }
}

bool HandSelectionTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Range::TreeNode* node = nodeOf(index);
    // Whether the node may be renamed is not tested here; flags() decides for which items a view
    // opens an editor.
    if (!node || role != Qt::EditRole) {
        return false;
    }
    m_tree->RenameNode(node->GetId(), value.toString().toStdString());
    emit dataChanged(index, index);
    emit changeOccured();
    return true;
}

Qt::DropActions HandSelectionTreeModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

bool HandSelectionTreeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    Range::TreeNode* parentNode = nodeOf(parent);
    // An invalid parent gives a null node, so top-level rows cannot be removed this way.
    if (!parentNode || count < 1 || row < 0 || row + count > rowCount(parent)) {
        return false;
    }
    beginRemoveRows(parent, row, row + count - 1);
    for (int removed = 0; removed < count; ++removed) {
        // The same row each time, because the following sibling moves into it; the child list is
        // read anew for each removal. For row 2 and count 3 this takes the old rows 2, 3 and 4.
        m_tree->RemoveNode(parentNode->GetChildIds()[static_cast<std::size_t>(row)]);
    }
    endRemoveRows();
    emit changeOccured();
    return true;
}

Qt::ItemFlags HandSelectionTreeModel::flags(const QModelIndex& index) const
{
    const Range::TreeNode* node = nodeOf(index);
    if (!node) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Top-level folders can be neither dragged nor renamed, and the first one takes no drops
    // either.
    if (!index.parent().isValid()) {
        if (index.row() != 0) {
            flags |= Qt::ItemIsDropEnabled;
        }
    } else if (node->IsFolder()) {
        // A folder can be renamed and dragged under any top-level row, but takes drops only
        // outside the first.
        flags |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
        if (isInCustomRanges(index)) {
            flags |= Qt::ItemIsDropEnabled;
        }
    } else {
        // A predefined range can be dragged too, though not renamed.
        flags |= Qt::ItemIsDragEnabled;
        if (isEditableNode(index)) {
            flags |= Qt::ItemIsEditable;
        }
    }
    return flags;
}

bool HandSelectionTreeModel::isInCustomRanges(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return false;
    }
    // Climbs to the top-level ancestor; an index that is top-level itself is judged by its own
    // row.
    QModelIndex topLevel = index;
    while (topLevel.parent().isValid()) {
        topLevel = topLevel.parent();
    }
    return topLevel.row() != 0;
}

bool HandSelectionTreeModel::isEditableNode(const QModelIndex& index) const
{
    const Range::TreeNode* node = nodeOf(index);
    if (!node || !node->GetParent()) {
        return false;
    }
    // For nodes below the top level this agrees with flags(): folders are editable everywhere,
    // ranges only among the custom ones. Change both together.
    return node->IsFolder() || isInCustomRanges(index);
}

void HandSelectionTreeModel::addCategory(const QModelIndex& parent, const std::string& name)
{
    Range::TreeNode* parentNode = nodeOf(parent);
    // Without a parent folder nothing happens, so this method creates no top-level folder.
    if (!parentNode || !parentNode->IsFolder()) {
        return;
    }
    // The row announced to the views must be the one the node gets: the current row count,
    // matching appendPosition.
    const int row = rowCount(parent);
    beginInsertRows(parent, row, row);
    m_tree->AddFolder(parentNode->GetId(), name, Range::appendPosition);
    endInsertRows();
    emit changeOccured();
}

void HandSelectionTreeModel::removeTreeNode(const QModelIndex& index)
{
    Range::TreeNode* node = nodeOf(index);
    if (!node) {
        return;
    }
    // The parent and row are read from the index while the node still exists. There is no test for
    // a parent node, so unlike removeRows this also takes a top-level item.
    beginRemoveRows(index.parent(), index.row(), index.row());
    m_tree->RemoveNode(node->GetId());
    endRemoveRows();
    emit changeOccured();
}

void HandSelectionTreeModel::overwriteTreeRange(const Range::HandRange& range, const QModelIndex& index)
{
    Range::TreeNode* node = nodeOf(index);
    if (!node || !node->IsRange()) {
        return;
    }
    // A copy, since removing the nodes changes the child list being read. The old sub-ranges go
    // with the content they divided, while the name stays.
    const std::vector<std::uint32_t> groups = node->GetChildIds();
    m_tree->RemoveNodes(groups);
    static_cast<Range::TreeRangeNode*>(node)->GetRange().Assign(range.GetElements());
    emit dataChanged(index, index);
    emit changeOccured();
}

void HandSelectionTreeModel::overwriteTreeRangeFromNode(Range::TreeNode* source, const QModelIndex& index)
{
    Range::TreeNode* node = nodeOf(index);
    if (!node || !node->IsRange() || !source || !source->IsRange()) {
        return;
    }
    // Taken first: source may lie among the sub-ranges about to be removed.
    const std::string memento = source->GetTree().CreateMemento(source->GetId());
    // Copied before the restore and put back after it, so the target keeps its own name and takes
    // over only the content of the source.
    const std::string keptName = nameOf(*node);
    const std::vector<std::uint32_t> groups = node->GetChildIds();
    m_tree->RemoveNodes(groups);
    m_tree->RestoreFromMemento(memento, node->GetId());
    m_tree->RenameNode(node->GetId(), keptName);
    emit dataChanged(index, index);
    emit changeOccured();
}

bool HandSelectionTreeModel::addTreeRangeAt(const Range::HandRange& range, Range::TreeNode* parentNode,
                                            const QModelIndex& parent, int row)
{
    if (!parentNode || !parentNode->IsFolder()) {
        return false;
    }
    // Asked before beginInsertRows: the dialog lets events through, and views must not meet a
    // model halfway through an insertion.
    const QString name = askRangeName();
    if (name.isEmpty()) {
        return false;
    }
    // Row -1 becomes 0 and a row beyond the end becomes the append position, so the announced row
    // is one the tree can fill.
    row = std::clamp(row, 0, rowCount(parent));
    beginInsertRows(parent, row, row);
    Range::TreeRangeNode* added =
        m_tree->AddRange(parentNode->GetId(), name.toStdString(), false, noColor(), static_cast<std::uint32_t>(row));
    // Filled before endInsertRows, so views first see the new row with its hands in place.
    added->GetRange().Assign(range.GetElements());
    endInsertRows();
    return true;
}

bool HandSelectionTreeModel::addTreeCopyAt(Range::TreeNode* source, Range::TreeNode* parentNode,
                                           const QModelIndex& parent, int row)
{
    if (!parentNode || !parentNode->IsFolder() || !source || !source->IsRange()) {
        return false;
    }
    const QString name = askRangeName();
    if (name.isEmpty()) {
        return false;
    }
    // Taken before the insertion, while the tree holding the source is still unchanged; it may be
    // this same tree.
    const std::string memento = source->GetTree().CreateMemento(source->GetId());
    row = std::clamp(row, 0, rowCount(parent));
    beginInsertRows(parent, row, row);
    Range::TreeRangeNode* added =
        m_tree->AddRange(parentNode->GetId(), std::string(), false, noColor(), static_cast<std::uint32_t>(row));
    m_tree->RestoreFromMemento(memento, added->GetId());
    // The range starts without a name, is filled from the memento and only then gets the name the
    // user entered, which therefore outlasts the restore.
    m_tree->RenameNode(added->GetId(), name.toStdString());
    endInsertRows();
    return true;
}

void HandSelectionTreeModel::addTreeRange(const Range::HandRange& range, const QModelIndex& parent)
{
    Range::TreeNode* parentNode = nodeOf(parent);
    if (!parentNode || !parentNode->IsFolder()) {
        return;
    }
    // The child count as row places the new range last.
    addTreeRangeAt(range, parentNode, parent, static_cast<int>(parentNode->GetChildIds().size()));
    emit changeOccured();
}

void HandSelectionTreeModel::addTreeCopy(Range::TreeNode* source, const QModelIndex& parent)
{
    Range::TreeNode* parentNode = nodeOf(parent);
    if (!parentNode || !parentNode->IsFolder()) {
        return;
    }
    addTreeCopyAt(source, parentNode, parent, static_cast<int>(parentNode->GetChildIds().size()));
    emit changeOccured();
}

void HandSelectionTreeModel::moveNodeUp(const QModelIndex& index)
{
    Range::TreeNode* node = nodeOf(index);
    // Nodes without a parent node, the top-level ones, keep their order, and a first row cannot go
    // higher.
    if (!node || !node->GetParent() || index.row() < 1) {
        return;
    }
    const QModelIndex parent = index.parent();
    // beginMoveRows refuses a move that Qt's rules do not allow; the tree is then left alone. Row
    // 3 moves to destination 2.
    if (!beginMoveRows(parent, index.row(), index.row(), parent, index.row() - 1)) {
        return;
    }
    m_tree->MoveNode(node->GetId(), node->GetParentId(), static_cast<std::uint32_t>(index.row() - 1));
    endMoveRows();
    emit changeOccured();
}

void HandSelectionTreeModel::moveNodeDown(const QModelIndex& index)
{
    Range::TreeNode* node = nodeOf(index);
    const QModelIndex parent = index.parent();
    if (!node || !node->GetParent() || index.row() + 1 >= rowCount(parent)) {
        return;
    }
    // Qt counts the destination before the row is taken out, as MoveNode does.
    if (!beginMoveRows(parent, index.row(), index.row(), parent, index.row() + 2)) {
        return;
    }
    // Row 1 of 4 goes to destination 3, before the old row 3, and ends up as row 2.
    m_tree->MoveNode(node->GetId(), node->GetParentId(), static_cast<std::uint32_t>(index.row() + 2));
    endMoveRows();
    emit changeOccured();
}

void HandSelectionTreeModel::restoreTreeFromRecords(const std::vector<Range::TreeNodeRecord>& nodes)
{
    beginResetModel();
    try {
        m_tree->RestoreInternalMemento(nodes, Range::wholeTreeId);
    } catch (...) {
        // The reset is closed on failure too, or views would wait for its end forever; the
        // exception then goes on to the caller, and no default tree is made.
        endResetModel();
        throw;
    }
    endResetModel();
    // Records that leave the tree empty give the default library, in a second reset of its own
    // after the first has ended.
    if (m_tree->GetNodeCount() == 0) {
        createDefaultTree();
    }
}

void HandSelectionTreeModel::createDefaultTree()
{
    beginResetModel();
    m_tree->Clear();
    // Has to be the first node added: the ranges below go to parent id 0, and top-level row 0 is
    // what flags() and isInCustomRanges take for the predefined folder.
    m_tree->AddFolder(Range::topLevelParentId, "Predefined Patterns", Range::appendPosition);
    for (const DefaultRange& entry : defaultRanges) {
        Range::TreeRangeNode* range = m_tree->AddRange(0, entry.name, false, noColor(), Range::appendPosition);
        HandRangeStringManipulator(&range->GetRange()).AddChecked(entry.text);
    }
    m_tree->AddFolder(Range::topLevelParentId, "Custom Ranges", Range::appendPosition);
    endResetModel();
}

void HandSelectionTreeModel::replaceTree(Range::Tree& replacement)
{
    beginResetModel();
    // The contents are exchanged, so the caller's tree holds the old library afterwards. The model
    // keeps its own tree object, but indexes and node pointers taken before the reset must be
    // dropped.
    m_tree->Swap(replacement);
    endResetModel();
}
