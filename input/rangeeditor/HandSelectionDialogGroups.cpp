// The groups of an edited node (numbered boxes, selection, parent, name, colours, deletion) and the commands that
// rewrite the current range or group: Clear, Invert, Select Remainder, the percentage slider and box.

#include "input/rangeeditor/HandSelectionDialog.h"

#include "input/rangeeditor/GroupColorSelectionDialog.h"
#include "input/lines/HandRangeMultiLine.h"
#include "input/grid/HandSelectionTable.h"
#include "foundation/dialogs/Prompter.h"
#include "input/rangeeditor/RangeGroupBox.h"
#include "input/model/PercentageSelection.h"
#include "input/model/TreeNodeMetaType.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <stdexcept>

namespace {

// A RangeColor carries two colours, "from" and "to", as unsigned channels; this takes the first
// and secondColorOf the other. QColor wants int channels from 0 to 255, hence the casts.
QColor firstColorOf(const RangeColor& color)
{
    return QColor(int(color.fromRed), int(color.fromGreen), int(color.fromBlue));
}

QColor secondColorOf(const RangeColor& color)
{
    return QColor(int(color.toRed), int(color.toGreen), int(color.toBlue));
}

// Walks up from the node to the top of the tree. A node counts as part of its own subtree, which
// updateParentList and onDeleteGroup rely on, and a null node gives false.
bool isInSubtree(const Range::TreeNode* node, const Range::TreeNode* root)
{
    for (; node; node = node->GetParent())
        if (node == root)
            return true;
    return false;
}

} // namespace

// Gives the groups below the edited node to the boxes in subtree order, then shows one empty box
// for creating the next group. It sets what the boxes hold but not currentNode or currentRange, so
// a select call has to follow when the nodes have changed.
void HandSelectionDialog::layoutGroupBoxes()
{
    if (!groupMode || !editedNode) {
        completeRangeWidget->hide();
        groupsTitleLabel->hide();
        rangeGroupBoxes->hide();
        return;
    }
    Range::Tree& tree = editedNode->GetTree();
    const auto subtree = tree.GetSubtreeWithDepths(editedNode);
    RangeGroupBox* firstFree = nullptr;
    for (std::size_t index = 0; index < groupBoxes.size(); ++index) {
        RangeGroupBox* box = groupBoxes[index];
        box->setNumber(int(index) + 1);
        // The first entry of the subtree is the edited node itself, hence the shift by one. With
        // three entries, boxes 1 and 2 get groups, box 3 is offered as new and boxes 4 to 16 stay
        // hidden. Adding to the index instead of subtracting from size() avoids an unsigned wrap
        // on an empty list.
        if (index + 1 < subtree.size()) {
            box->SetRangeNode(static_cast<Range::TreeRangeNode*>(tree.GetNode(subtree[index + 1].first)));
            box->setNormal();
            box->show();
        } else {
            // A hidden box keeps no node: after a restore its old node is gone.
            box->setNewGroup();
            box->hide();
            if (!firstFree)
                firstFree = box;
        }
    }
    // With sixteen groups there is no free box, so no further group can be started from here.
    if (firstFree) {
        firstFree->setNewGroup();
        firstFree->show();
    }
    currentRangeBox->setNumber(0);
    currentRangeBox->SetRangeNode(editedNode);
    currentRangeBox->setHighlighted();
}

void HandSelectionDialog::resetBoxStates()
{
    RangeGroupBox* lastFree = nullptr;
    for (RangeGroupBox* box : groupBoxes) {
        box->setNormal();
        // isHidden tells whether the box itself was hidden, so the test also holds before the
        // dialog is on screen, when isVisible would be false for all boxes. The free box is
        // remembered because setNormal has just taken its "new group" look away.
        if (!box->isHidden() && !box->getNode())
            lastFree = box;
    }
    currentRangeBox->setNormal();
    if (lastFree)
        lastFree->setNewGroup();
}

// Makes the edited node the target of all commands: they write through currentRange, and the
// header and parent list read currentNode. Both are therefore set before the update calls at the
// end.
void HandSelectionDialog::selectCompleteRange()
{
    groupDifferenceButton->setEnabled(false);
    resetBoxStates();
    currentNode = editedNode;
    currentRange = editedRange;
    currentRangeBox->setHighlighted();
    handSelection->setNode(editedNode);
    handSelection->setGroupMode(false);
    handRangeTextEdit->setNode(editedNode);
    combinationsLabel->setText(tr("Range Combinations:"));
    {
        // Without the blocker, moving the slider to 0 would report a new value, and
        // sliderValueChanged answers that by replacing the range.
        const QSignalBlocker blocker(horizontalSlider);
        horizontalSlider->setValue(0);
    }
    updateGroupHeader();
    updateParentList();
    refreshViews();
}

// The box must already hold a node; onGroupBoxClick creates one first for an empty box. The
// highlight has to follow resetBoxStates, which sets all boxes back to normal.
void HandSelectionDialog::selectGroup(RangeGroupBox* box)
{
    groupDifferenceButton->setEnabled(true);
    resetBoxStates();
    currentNode = box->getNode();
    currentRange = box->getRange();
    box->setHighlighted();
    handSelection->setNode(currentNode);
    handSelection->setGroupMode(true);
    handRangeTextEdit->setNode(currentNode);
    combinationsLabel->setText(tr("Group Combinations:"));
    {
        const QSignalBlocker blocker(horizontalSlider);
        horizontalSlider->setValue(0);
    }
    updateGroupHeader();
    updateParentList();
    refreshViews();
}

// Looks the group up by id, because the node objects from before a restore are gone. When no
// visible box has the id, the complete range is selected, so there is always a valid selection.
void HandSelectionDialog::selectGroupById(std::uint32_t nodeId)
{
    for (RangeGroupBox* box : groupBoxes) {
        if (!box->isHidden() && box->getNode() && box->getNode()->GetId() == nodeId) {
            selectGroup(box);
            return;
        }
    }
    selectCompleteRange();
}

void HandSelectionDialog::refreshAfterRestore(std::uint32_t currentGroupId)
{
    if (groupMode && editedNode) {
        // The boxes must have their new nodes first, since selectGroupById searches the boxes and
        // not the tree.
        layoutGroupBoxes();
        selectGroupById(currentGroupId);
    } else {
        refreshViews();
    }
    UpdateButtonEnables();
}

void HandSelectionDialog::updateGroupHeader()
{
    // Compares the range pointers: the complete range is selected exactly when both are the same
    // object.
    const bool groupSelected = currentRange != editedRange;
    groupLabel->setVisible(groupSelected);
    groupName->setVisible(groupSelected);
    groupFunctionsWidget->setVisible(groupSelected);
    if (groupSelected && currentNode)
        groupName->setText(QString::fromStdString(currentNode->GetName()));
}

// Offers the possible parents of the selected group: the entire range and the groups that are
// neither the selected one nor below it, since a move there would close a circle. If A has the
// child B and C stands beside A, the list for A is Entire Range and C, and for B it is Entire
// Range, A and C.
void HandSelectionDialog::updateParentList()
{
    if (!editedNode || currentNode == editedNode) {
        parentGroupLabel->hide();
        parentGroupWidget->hide();
        return;
    }
    parentGroupLabel->show();
    parentGroupWidget->show();
    // Filling the list changes its current index, and unblocked that would reach
    // onParentGroupRangeIndexChange and move the group.
    const QSignalBlocker listBlocker(parentGroupRange);
    const QSignalBlocker checkBlocker(defaultForNewGroups);
    parentGroupRange->clear();
    // Stored explicitly as TreeNode pointer, the type the slots ask for; stored as a TreeRangeNode
    // pointer, it would come back as null.
    parentGroupRange->addItem(tr("Entire Range"), QVariant::fromValue<Range::TreeNode*>(editedNode));
    Range::Tree& tree = editedNode->GetTree();
    const Range::TreeNode* parent = currentNode->GetParent();
    int currentItem = 0;
    for (std::uint32_t id = 0; id < tree.GetNodeCount(); ++id) {
        Range::TreeNode* node = tree.GetNode(id);
        if (node == editedNode || !node->IsRange() || !isInSubtree(node, editedNode) || isInSubtree(node, currentNode))
            continue;
        parentGroupRange->addItem(QString::fromStdString(static_cast<Range::TreeRangeNode*>(node)->GetName()),
                                  QVariant::fromValue(node));
        if (node == parent)
            currentItem = parentGroupRange->count() - 1;
    }
    parentGroupRange->setCurrentIndex(currentItem);
    defaultForNewGroups->setChecked(newGroupParent == parent);
}

// Adds a group under newGroupParent and puts it into the box, so box 3 creates "Group 3". When the
// tree throws, the user is told and the box stays empty. The box must be one of groupBoxes,
// because the step to the next one counts on finding it.
bool HandSelectionDialog::createGroupIn(RangeGroupBox* box)
{
    const std::string name = "Group " + std::to_string(box->getNumber());
    Range::TreeRangeNode* group = nullptr;
    try {
        group = editedNode->GetTree().AddExclusiveRange(newGroupParent->GetId(), name, Range::insertModeOverwrite, true,
                                                        RangeColor(), Range::appendPosition);
    } catch (const std::logic_error&) {
        Prompter::warning(this, tr("New Group"), tr("All colors in use."));
        return false;
    }
    box->SetRangeNode(group);
    box->setNormal();
    const auto next = std::find(groupBoxes.begin(), groupBoxes.end(), box) + 1;
    if (next != groupBoxes.end()) {
        (*next)->setNewGroup();
        (*next)->show();
    }
    return true;
}

void HandSelectionDialog::onGroupBoxClick()
{
    auto* box = qobject_cast<RangeGroupBox*>(sender());
    if (!box || !editedNode)
        return;
    bool created = false;
    if (box != currentRangeBox && !box->getNode()) {
        if (!createGroupIn(box))
            return;
        created = true;
    }
    if (box == currentRangeBox)
        selectCompleteRange();
    else
        selectGroup(box);
    // Reported after the new group has been selected, so creating and selecting it count as one
    // change.
    if (created)
        onChangedForMemento();
}

void HandSelectionDialog::onParentGroupRangeIndexChange(int index)
{
    auto* target = parentGroupRange->itemData(index).value<Range::TreeNode*>();
    // An empty list gives index -1, whose data is no node, so the target is null and nothing
    // moves.
    if (!target || !editedNode || currentNode == editedNode)
        return;
    editedNode->GetTree().MoveNode(currentNode->GetId(), target->GetId(), Range::appendPosition);
    {
        const QSignalBlocker blocker(defaultForNewGroups);
        defaultForNewGroups->setChecked(newGroupParent == target);
    }
    // The boxes keep their nodes; the moved group is shown again in its new place.
    for (RangeGroupBox* box : groupBoxes) {
        if (box->getNode() == currentNode) {
            selectGroup(box);
            break;
        }
    }
    onChangedForMemento();
}

// Unchecking falls back to the edited node, so newGroupParent is never null while a node is
// edited.
void HandSelectionDialog::onDefaultForNewGroupsStateChange(int state)
{
    if (!editedNode)
        return;
    auto* chosen = parentGroupRange->currentData().value<Range::TreeNode*>();
    if (state == Qt::Checked && chosen && chosen->IsRange())
        newGroupParent = static_cast<Range::TreeRangeNode*>(chosen);
    else
        newGroupParent = editedNode;
}

void HandSelectionDialog::onEditGroupName()
{
    if (!editedNode || currentNode == editedNode)
        return;
    Prompter::TextRequest request;
    request.label = tr("How would you like to name the group?");
    request.text = QString::fromStdString(currentNode->GetName());
    bool ok = false;
    const QString name = Prompter::getText(this, request, &ok);
    if (!ok || name.isEmpty())
        return;
    editedNode->GetTree().RenameNode(currentNode->GetId(), name.toStdString());
    groupName->setText(name);
    onChangedForMemento();
}

void HandSelectionDialog::onChangeGroupColor()
{
    if (!editedNode || currentNode == editedNode)
        return;
    const RangeColor& color = currentNode->GetColor();
    GroupColorSelectionDialog dialog(firstColorOf(color), secondColorOf(color), &editedNode->GetTree(), currentNode,
                                     this);
    if (Prompter::exec(dialog) != QDialog::Accepted)
        return;
    const QColor first = dialog.getFirstColor();
    const QColor second = dialog.getSecondColor();
    currentNode->SetColor(RangeColor{unsigned(first.red()), unsigned(first.green()), unsigned(first.blue()),
                                     unsigned(second.red()), unsigned(second.green()), unsigned(second.blue()), true});
    for (RangeGroupBox* box : groupBoxes) {
        if (box->getNode() == currentNode) {
            selectGroup(box);
            break;
        }
    }
    onChangedForMemento();
}

void HandSelectionDialog::onDeleteGroup()
{
    if (!editedNode || currentNode == editedNode)
        return;
    if (Prompter::question(this, tr("Do you really want to delete?"),
                           tr("Do you really want to delete this group (and all children if existing)?"),
                           QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Done before the removal: if the default parent is the deleted group or lies below it, the
    // next new group would be added under a node that no longer exists.
    if (isInSubtree(newGroupParent, currentNode))
        newGroupParent = editedNode;
    Range::TreeRangeNode* removed = currentNode;
    // Nothing may point into the removed subtree while the boxes are laid out again.
    currentNode = editedNode;
    currentRange = editedRange;
    editedNode->GetTree().RemoveNode(removed->GetId());
    layoutGroupBoxes();
    selectCompleteRange();
    onChangedForMemento();
}

// Fills the group with what its siblings leave over. It starts from the full range, not from the
// parent's, and takes away each sibling that is a range. A node without a parent has no siblings,
// so nothing happens.
void HandSelectionDialog::onGetGroupRemainder()
{
    if (!currentNode)
        return;
    const Range::TreeNode* parent = currentNode->GetParent();
    if (!parent)
        return;
    Range::HandRange remainder = Range::HandRange::CreateFull();
    Range::Tree& tree = currentNode->GetTree();
    for (std::uint32_t sibling : currentNode->GetSiblingIds())
        if (tree.GetNode(sibling)->IsRange())
            remainder.Remove(tree.GetRange(sibling));
    currentRange->Assign(remainder.GetElements());
    refreshViews();
    onChangedForMemento();
}

void HandSelectionDialog::onInvertRange()
{
    Range::HandRange inverted = Range::HandRange::CreateFull();
    inverted.Remove(*currentRange);
    // Assign changes the range in place, so currentRange keeps pointing to the range of the
    // selected node.
    currentRange->Assign(inverted.GetElements());
    refreshViews();
    onChangedForMemento();
}

// Replaces the whole current range and does not report the change; each caller does that itself,
// so that a slider drag can hold it back.
void HandSelectionDialog::selectPercentage(float percent)
{
    currentRange->Assign(bestHandsRange(percent).GetElements());
    refreshViews();
}

void HandSelectionDialog::sliderValueChanged(int value)
{
    selectPercentage(float(value));
    // A drag records once, at release.
    if (!horizontalSlider->isSliderDown())
        onChangedForMemento();
}

void HandSelectionDialog::rangeValueChanged(double value)
{
    {
        const QSignalBlocker blocker(horizontalSlider);
        // The slider shows whole percents, so 12.75 puts it at 12 while the range gets 12.75.
        // Unblocked, the slider would report 12 and that would be applied as well.
        horizontalSlider->setValue(int(value));
    }
    selectPercentage(float(value));
    onChangedForMemento();
}

void HandSelectionDialog::clearRange()
{
    {
        const QSignalBlocker blocker(horizontalSlider);
        horizontalSlider->setValue(0);
    }
    selectPercentage(0);
    onChangedForMemento();
}
