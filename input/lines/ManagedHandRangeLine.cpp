/*
 * Lists a range and the groups below it as combo box entries and binds one line edit to the
 * current entry. An entry carries its node, its plain range text and the rich text for display.
 * Choosing one sets the line's node and emits MappingChanged; an edit confirmed in the line comes
 * back as RangeChanged and rebuilds the list, so that the entry texts match the ranges again.
 * Entries hold bare node pointers, so the list must be rebuilt before anyone uses an entry whose
 * node has been deleted.
 */
#include "input/lines/ManagedHandRangeLine.h"

#include "input/lines/HandRangeItemDelegate.h"

#include "Range/text/RangeText.h"
#include "Range/tree/Tree.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>

namespace {

constexpr int groupIconSize = 12;
// Qt::UserRole itself already holds the entry's node pointer.
constexpr int rangeTextRole = Qt::UserRole + 1;

// The list shows rich text, while an editable combo box writes an item's edit text into its line: here that is the
// entry's range text, so no markup ever stands in the range line, not even for a moment.
class RangeEntryModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;

    // Only reads of the edit role are redirected; the display role still gives the rich text that
    // the delegate draws.
    QVariant data(const QModelIndex& index, int role) const override
    {
        return QStandardItemModel::data(index, role == Qt::EditRole ? rangeTextRole : role);
    }
};

QString compressedText(const Range::HandRange& range)
{
    return QString::fromStdString(HandRangeStringReader(&range).ToSortedString());
}

} // namespace

ManagedHandRangeLine::ManagedHandRangeLine(QWidget* parent) : QComboBox(parent)
{
    setModel(new RangeEntryModel(this));
    setItemDelegate(new HandRangeItemDelegate(this));
    // Return in an editable combo box would otherwise add the typed text as a new entry, while
    // entries here come from the tree alone.
    setInsertPolicy(QComboBox::NoInsert);
    setEditable(true);
    line = new HandRangeLine(this);
    setLineEdit(line);
    // Completion would write an item's markup into the line.
    setCompleter(nullptr);
    // The field shows range text, so its width owes nothing to the items' markup.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    setIconSize(QSize(groupIconSize, groupIconSize));
    // activated reports a user's choice, even of the entry that is already current;
    // currentIndexChanged also reports changes made by code, such as setCurrentIndex in
    // updateList.
    connect(this, qOverload<int>(&QComboBox::activated), this, &ManagedHandRangeLine::onIndexSelection);
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &ManagedHandRangeLine::onCurrentIndexChanged);
    connect(line, &HandRangeLine::RangeChanged, this, &ManagedHandRangeLine::onRangeTextChange);
    connect(line, &HandRangeLine::doubleClicked, this, &ManagedHandRangeLine::onDoubleClickRangeLine);
}

ManagedHandRangeLine::~ManagedHandRangeLine() = default;

// Depth 2, the name Call and the range text AA read as "++ Call: AA", bold up to the colon. At
// depth 0 the name is ignored.
QString ManagedHandRangeLine::itemText(unsigned depth, const std::string& name, const std::string& rangeText)
{
    const QString range = QString::fromStdString(rangeText);
    if (depth == 0)
        return "<b>Full Range: </b> " + range;
    // Names are the user's own words, shown as typed rather than read as markup.
    return "<b>" + QString(int(depth), '+') + " " + QString::fromStdString(name).toHtmlEscaped() + ":</b> " + range;
}

void ManagedHandRangeLine::setNode(Range::TreeRangeNode* node)
{
    rootNode = node;
    // updateList returns early for a null root, so the line has to learn of it here or it would go
    // on editing the former node.
    line->setNode(node);
    updateList();
}

void ManagedHandRangeLine::updateList()
{
    // Read before clear, which resets the current index to -1.
    const int previous = currentIndex();
    clear();
    if (!rootNode)
        return;

    auto* entries = static_cast<QStandardItemModel*>(model());
    QPixmap square(groupIconSize, groupIconSize);
    QLinearGradient gradient(0, 0, groupIconSize, groupIconSize);
    Range::Tree& tree = rootNode->GetTree();
    for (const auto& [id, depth] : tree.GetSubtreeWithDepths(rootNode)) {
        Range::TreeNode* entry = tree.GetNode(id);
        // Nodes that are not ranges get no entry, but a group below one keeps the depth the tree
        // gives it.
        if (!entry->IsRange())
            continue;
        auto* node = static_cast<Range::TreeRangeNode*>(entry);
        const std::string rangeText = HandRangeStringReader(&node->GetRange()).ToSortedString();
        auto* item = new QStandardItem(itemText(depth, node->GetName(), rangeText));
        // nodeAt reads the pointer back by exactly this type; stored as another pointer type it
        // would come back null.
        item->setData(QVariant::fromValue(node), Qt::UserRole);
        item->setData(QString::fromStdString(rangeText), rangeTextRole);
        const RangeColor& color = node->GetColor();
        if (color.usesColor) {
            // Setting a colour at 0.0 and 1.0 replaces the previous entry's stops, so one gradient
            // serves the whole loop.
            gradient.setColorAt(0.0, QColor(int(color.fromRed), int(color.fromGreen), int(color.fromBlue)));
            gradient.setColorAt(1.0, QColor(int(color.toRed), int(color.toGreen), int(color.toBlue)));
            QPainter painter(&square);
            painter.setPen(Qt::NoPen);
            painter.fillRect(square.rect(), QBrush(gradient));
            painter.end();
            // The pixmap is painted again for the next coloured entry, so the icon gets its own
            // copy.
            item->setData(QIcon(square.copy()), Qt::DecorationRole);
        }
        entries->appendRow(item);
    }

    // Row 3 stays current while the new list has at least 4 entries, otherwise row 0 takes over.
    // setCurrentIndex emits nothing when the row is current already, so onIndexSelection is called
    // directly to fill the line and emit MappingChanged.
    if (previous != -1 && previous < count()) {
        setCurrentIndex(previous);
        onIndexSelection(previous);
    } else if (count() > 0) {
        setCurrentIndex(0);
        onIndexSelection(0);
    }
}

Range::HandRange* ManagedHandRangeLine::getRange() const
{
    return line->getRange();
}

Range::TreeRangeNode* ManagedHandRangeLine::getNode() const
{
    return line->getNode();
}

bool ManagedHandRangeLine::isRangeDialogDisabled() const
{
    return line->isRangeDialogDisabled();
}

void ManagedHandRangeLine::setRangeDialogDisabled(bool disabled)
{
    line->setRangeDialogDisabled(disabled);
}

void ManagedHandRangeLine::setOtherRange(const Range::HandRange* otherRange)
{
    line->setOtherRange(otherRange);
}

const Range::HandRange* ManagedHandRangeLine::getOtherRange() const
{
    return line->getOtherRange();
}

void ManagedHandRangeLine::setBoard(const std::string& board)
{
    line->setBoard(board);
}

void ManagedHandRangeLine::setDeadCards(const std::string& deadCards)
{
    line->setDeadCards(deadCards);
}

void ManagedHandRangeLine::setHoverEnabled(bool enabled)
{
    line->setHoverEnabled(enabled);
}

Range::TreeRangeNode* ManagedHandRangeLine::nodeAt(int index) const
{
    // An index without an entry gives an empty variant and so a null node, which callers check
    // for.
    return itemData(index).value<Range::TreeRangeNode*>();
}

void ManagedHandRangeLine::onIndexSelection(int index)
{
    if (index == -1) {
        line->setText("");
        return;
    }
    Range::TreeRangeNode* node = nodeAt(index);
    if (!node)
        return;
    line->setText(compressedText(node->GetRange()));
    line->setNode(node);
    emit MappingChanged();
}

void ManagedHandRangeLine::onRangeTextChange()
{
    // The rebuild selects an entry again, so a confirmed edit also reaches owners as
    // MappingChanged. Setting the line's text and node there emits no RangeChanged, so this does
    // not call itself again.
    updateList();
}

void ManagedHandRangeLine::onDoubleClickRangeLine()
{
    emit doubleClicked();
}

void ManagedHandRangeLine::onCurrentIndexChanged(int index)
{
    // The combo box has just written the entry's range text into the line: the line edits that entry from now on,
    // so a range text never lands in another entry's range.
    if (Range::TreeRangeNode* node = index >= 0 ? nodeAt(index) : nullptr)
        line->setNode(node);
}
