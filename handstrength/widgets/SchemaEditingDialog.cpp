/*
 * Edits one schema as a tree of groups and hand strengths. The constructor fills the tree from a
 * copy of the caller's record; from then on the tree items hold the working state, and the add,
 * edit and delete slots change only them. Each selection change sets the buttons anew through
 * schemaEditingButtons. A nested key carries its parent's bits, so an edited key is passed down to
 * all its descendants. On OK, accept checks the name and then rebuilds the record's groups from
 * the tree.
 */
#include "handstrength/widgets/SchemaEditingDialog.h"

#include "handstrength/HandStrengthBits.h"
#include "handstrength/HandStrengthCatalogue.h"
#include "handstrength/widgets/HandStrengthSelectionDialog.h"
#include "handstrength/widgets/SchemaDialogForm.h"
#include "handstrength/widgets/SchemaEditingButtons.h"
#include "handstrength/widgets/SchemaEditingTreeItem.h"
#include "handstrength/widgets/SchemaNames.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/layout/TextRoom.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
QString toQString(const std::string& text)
{
    return QString::fromStdString(text);
}

// The item must not be null; a top-level item is its own ancestor.
const QTreeWidgetItem* topLevelAncestor(const QTreeWidgetItem* item)
{
    while (item->parent())
        item = item->parent();
    return item;
}
} // namespace

SchemaEditingDialog::SchemaEditingDialog(QWidget* parent, const HandGroupSchemaPool* pool, HandGroupSchemaData* schema,
                                         bool viewOnly)
    : QDialog(parent), pool(pool), schema(schema), schemaCopy(*schema), viewOnly(viewOnly), initialName(schema->name)
{
    // The widgets must exist before the name and the tree are filled in. The last call sets the
    // buttons for the state before the first selection, without waiting for a signal.
    setupUi();
    schemaName->setText(toQString(schema->name));
    fillTree();
    onSelectionChanged();
}

SchemaEditingDialog::~SchemaEditingDialog() = default;

void SchemaEditingDialog::setupUi()
{
    SchemaDialogForm::setUpDialog(*this, "SchemaEditingDialog");
    auto* form = new QVBoxLayout(this);

    widget = new QWidget(this);
    widget->setObjectName("widget");
    form->addWidget(widget);
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    label = SchemaDialogForm::caption(widget, "label");
    horizontalLayout->addWidget(label);
    schemaName = new QLineEdit(widget);
    schemaName->setObjectName("schemaName");
    // The built-in schema keeps its name: view-only means nothing can change.
    schemaName->setReadOnly(viewOnly);
    horizontalLayout->addWidget(schemaName);
    label->setBuddy(schemaName);

    label_2 = SchemaDialogForm::caption(this, "label_2");
    form->addWidget(label_2);

    treeWidget = new QTreeWidget(this);
    treeWidget->setObjectName("treeWidget");
    treeWidget->setMinimumHeight(461);
    treeWidget->setAlternatingRowColors(true);
    // The stretch gives the tree the extra height when the dialog grows.
    form->addWidget(treeWidget, 1);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(0);
    form->addLayout(buttonRow);
    // Each button gets the same stretch, so the four share the row, in the order in which they are
    // made below.
    const auto makeButton = [this, buttonRow](const char* name, const char* icon) {
        auto* button = new QPushButton(this);
        button->setObjectName(name);
        button->setIcon(QIcon(icon));
        buttonRow->addWidget(button, 1);
        return button;
    };
    addHandStrengthButton = makeButton("addHandStrengthButton", ":/handSelectionTreeRange.PNG");
    addGroupButton = makeButton("addGroupButton", ":/folder.png");
    editButton = makeButton("editButton", ":/editVariant.png");
    deleteButton = makeButton("deleteButton", ":/deleteVariant.png");
    deleteButton->setCheckable(true);

    buttonBox = SchemaDialogForm::okCancelBox(*this);
    form->addWidget(buttonBox);

    // The texts must be in place before the widths and heights below are measured.
    retranslateUi();
    // Once they have their texts: a height given before counts the icon alone.
    for (QPushButton* button : {addHandStrengthButton, addGroupButton, editButton, deleteButton}) {
        button->setMinimumWidth(TextRoom::hintWidth(*button, 101));
        TextRoom::fitMinimumHeight(*button, 31);
    }
    // The edit button reads "View" where the schema may only be looked at: room for either word.
    const QString editText = editButton->text();
    // Puts the longer or shorter word in for a moment to measure it; the width already set goes in
    // as the least width, and the first text is put back afterwards.
    editButton->setText(tr("View"));
    editButton->setMinimumWidth(TextRoom::hintWidth(*editButton, editButton->minimumWidth()));
    editButton->setText(editText);
    // On a screen too low for the whole dialog the tree, which scrolls, gives up room first.
    SchemaDialogForm::finishForm(
        *this, QSize(420, 603),
        {schemaName, treeWidget, addHandStrengthButton, addGroupButton, editButton, deleteButton, buttonBox},
        {treeWidget}, 150);

    connect(treeWidget, &QTreeWidget::itemSelectionChanged, this, &SchemaEditingDialog::onSelectionChanged);
    connect(addHandStrengthButton, &QPushButton::clicked, this, &SchemaEditingDialog::onAddHandStrength);
    connect(addGroupButton, &QPushButton::clicked, this, &SchemaEditingDialog::onAddGroup);
    connect(editButton, &QPushButton::clicked, this, &SchemaEditingDialog::onEdit);
    connect(deleteButton, &QPushButton::clicked, this, &SchemaEditingDialog::onDelete);
}

// Needs all the widgets to exist. The edit button gets "Edit" here whatever the mode;
// onSelectionChanged picks the right word once something is current.
void SchemaEditingDialog::retranslateUi()
{
    setWindowTitle(tr("Edit Schema"));
    label->setText(tr("Name of Schema:"));
    label_2->setText(tr("Displayed Hand Strength Details:"));
    treeWidget->headerItem()->setText(0, tr("Group / Hand Strength Detail"));
    addHandStrengthButton->setText(tr("Add"));
    addHandStrengthButton->setToolTip(tr("Add Current Tree Range"));
    addGroupButton->setText(tr("Add Group"));
    addGroupButton->setToolTip(tr("Add Folder"));
    editButton->setText(tr("Edit"));
    editButton->setToolTip(tr("Edit Name"));
    deleteButton->setText(tr("Delete"));
    deleteButton->setToolTip(tr("Delete"));
}

void SchemaEditingDialog::fillTree()
{
    for (const HandStrengthGroup& group : schemaCopy.groups) {
        auto* groupItem = new SchemaEditingTreeItem(treeWidget, toQString(group.name));
        // Grows in step with group.entries, so an entry's parentIndex is also the position of its
        // parent's item here. Parent indices -1, 0, 0, 2 put the second and third entries below
        // the first, and the fourth below the third.
        std::vector<SchemaEditingTreeItem*> items;
        items.reserve(group.entries.size());
        for (const HandGroupSchemaEntry& entry : group.entries) {
            // Parents come before their children (the pool repairs stored rows that break this).
            const bool nested = entry.parentIndex >= 0 && std::size_t(entry.parentIndex) < items.size();
            // An index of -1, or one that points to the entry itself or a later one, puts the
            // entry directly below the group. The third entry, for example, finds two items here,
            // so a parentIndex of 2 does not count as nested.
            QTreeWidgetItem* parent = nested ? items[std::size_t(entry.parentIndex)] : groupItem;
            items.push_back(new SchemaEditingTreeItem(parent, toQString(getHandStrengthLabel(entry.key)), entry.key));
        }
    }
}

// Goes by the text of the top-level row, so the answer is the same for the group itself and for
// entries at any depth below it.
bool SchemaEditingDialog::isInCustomSum(const QTreeWidgetItem* item) const
{
    return topLevelAncestor(item)->text(0) == handstrength::kCustomSumGroupName;
}

void SchemaEditingDialog::onSelectionChanged()
{
    // The cast holds because this dialog creates every item of the tree as a
    // SchemaEditingTreeItem.
    auto* current = static_cast<SchemaEditingTreeItem*>(treeWidget->currentItem());
    const SchemaEditingCurrent kind = !current             ? SchemaEditingCurrent::Nothing
                                      : current->isGroup() ? SchemaEditingCurrent::Group
                                                           : SchemaEditingCurrent::HandStrength;
    // The check of current comes first because isInCustomSum follows the item's parents and cannot
    // take null.
    const SchemaEditingButtons buttons = schemaEditingButtons(viewOnly, kind, current && isInCustomSum(current));
    addGroupButton->setEnabled(buttons.addGroup);
    addHandStrengthButton->setEnabled(buttons.addHandStrength);
    deleteButton->setEnabled(buttons.remove);
    editButton->setEnabled(buttons.edit);
    if (buttons.editText)
        editButton->setText(tr(buttons.editText));
}

void SchemaEditingDialog::onAddGroup()
{
    bool ok = false;
    const QString name =
        Prompter::getText(this, {tr("Name of the Group"), tr("How should the group be named?"), {}, {}, {}}, &ok);
    // The new item appends itself to the tree, which then owns it. Cancel and an empty name both
    // leave the tree as it was.
    if (ok && !name.isEmpty())
        new SchemaEditingTreeItem(treeWidget, name);
}

void SchemaEditingDialog::onAddHandStrength()
{
    auto* current = static_cast<SchemaEditingTreeItem*>(treeWidget->currentItem());
    if (!current)
        return;
    // Starts empty and receives the choice made in the dialog. Below a group the parent key is
    // empty too, so nothing is inherited there.
    HandStrengthKey key(0, 0);
    const HandStrengthKey parentKey = current->getKey();
    HandStrengthSelectionDialog dialog(this, &key, &parentKey, false);
    if (Prompter::exec(dialog) != QDialog::Accepted)
        return;
    // The constructor appends the item to its parent, which owns it from then on.
    new SchemaEditingTreeItem(current, toQString(getHandStrengthLabel(key)), key);
    current->setExpanded(true); // the new row in sight
}

void SchemaEditingDialog::onEdit()
{
    auto* current = static_cast<SchemaEditingTreeItem*>(treeWidget->currentItem());
    if (!current)
        return;
    if (current->isGroup())
        editGroupName(current);
    else
        editHandStrength(current);
}

void SchemaEditingDialog::editGroupName(SchemaEditingTreeItem* group)
{
    bool ok = false;
    const QString name =
        Prompter::getText(this, {tr("New Group Name"), tr("What is the new name of the group?"), {}, {}, {}}, &ok);
    if (ok && !name.isEmpty())
        group->setText(0, name);
}

void SchemaEditingDialog::editHandStrength(SchemaEditingTreeItem* item)
{
    const auto* parent = static_cast<const SchemaEditingTreeItem*>(item->parent());
    // For an entry directly below a group this points to the group's empty key. It points into the
    // parent item, which must outlive the dialog.
    const HandStrengthKey* parentKey = parent ? &parent->getKey() : nullptr;
    if (viewOnly || isInCustomSum(item)) {
        // Only shown: the selection dialog's OK hands back the key joined with its parent's, which must not
        // change an entry that cannot be edited.
        HandStrengthKey shown = item->getKey();
        HandStrengthSelectionDialog dialog(this, &shown, parentKey, true);
        Prompter::exec(dialog);
        return;
    }
    // Copied before the dialog runs, because the dialog works on the item's own key. Without the
    // old value updateChildKeys could not tell which bits the children had inherited.
    const HandStrengthKey oldKey = item->getKey();
    HandStrengthSelectionDialog dialog(this, &item->getKey(), parentKey, false);
    if (Prompter::exec(dialog) != QDialog::Accepted)
        return;
    // The accepted key is already in the item; only its text and the keys below it have to catch
    // up.
    item->refreshText();
    updateChildKeys(oldKey, item);
}

void SchemaEditingDialog::updateChildKeys(const HandStrengthKey& oldKey, SchemaEditingTreeItem* item)
{
    for (int i = 0; i < item->childCount(); ++i) {
        auto* child = static_cast<SchemaEditingTreeItem*>(item->child(i));
        // Kept before the child's key is overwritten, since the next level down needs it as its
        // own old parent key.
        const HandStrengthKey childOldKey = child->getKey();
        // Shown on four bits: with an old parent 0011, a new parent 0101 and a child 1011, the
        // child's own part is 1000 and its new key 1101. A bit that the child shares with the old
        // parent counts as inherited and goes with it.
        HandStrengthKey childKey = (childOldKey & ~oldKey) | item->getKey();
        // The name is not part of the bit arithmetic, so the child's own is put back.
        childKey.name = childOldKey.name;
        child->getKey() = childKey;
        if (childKey != childOldKey)
            child->refreshText();
        // The child already holds its new key here, so its children drop what they had from the
        // old one and take over the new.
        updateChildKeys(childOldKey, child);
    }
}

void SchemaEditingDialog::onDelete()
{
    // The button is checkable; it only starts the question.
    deleteButton->setChecked(false);
    QTreeWidgetItem* current = treeWidget->currentItem();
    if (!current)
        return;
    // No is the default button, so pressing Return at once deletes nothing.
    if (Prompter::question(this, tr("Really?"), tr("Do you really want to delete this entry?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // Deleting a tree item takes it out of the tree and deletes everything below it as well.
    delete current;
}

// Both checks come before the first write, and a failed one returns without closing, so the user
// can correct the name while the caller's record is still untouched.
void SchemaEditingDialog::accept()
{
    if (viewOnly) {
        QDialog::accept();
        return;
    }
    const QString name = schemaName->text();
    if (name.isEmpty()) {
        Prompter::warning(this, tr("Please specify name"), tr("Please specify a name for this schema."));
        return;
    }
    const std::string newName = name.toStdString();
    // The name the schema was opened with is let through, because the pool may already hold this
    // very schema under it. A new schema opens with an empty name, so whatever is typed for it
    // gets checked.
    if (newName != initialName && SchemaNames::isSchemaNameTaken(*pool, newName)) {
        Prompter::warning(this, tr("Already existing"),
                          tr("A schema with this name is already existing. Please choose another name."));
        return;
    }
    schema->name = newName;
    storeTree();
    QDialog::accept();
}

void SchemaEditingDialog::storeTree()
{
    // The groups are rebuilt from nothing in the order of the top-level rows. A group without
    // entries is kept, and each group starts with default-constructed evaluations instead of those
    // it had before.
    schema->groups.clear();
    for (int i = 0; i < treeWidget->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* groupItem = treeWidget->topLevelItem(i);
        std::vector<HandGroupSchemaEntry> entries;
        collectEntries(groupItem, -1, entries);
        schema->groups.emplace_back(std::move(entries), DetailHandEvaluations(), groupItem->text(0).toStdString());
    }
}

// Pre-order puts each parent ahead of its children, which fillTree relies on when it reads the
// entries back. A with children B and C, followed by D, gives the parent indices -1, 0, 0, -1 and
// returns 4.
int SchemaEditingDialog::collectEntries(const QTreeWidgetItem* item, int parentIndex,
                                        std::vector<HandGroupSchemaEntry>& entries)
{
    int appended = 0;
    for (int i = 0; i < item->childCount(); ++i) {
        const auto* child = static_cast<const SchemaEditingTreeItem*>(item->child(i));
        HandGroupSchemaEntry entry;
        entry.key = child->getKey();
        entry.parentIndex = parentIndex;
        // Follows from the depth alone: true directly below the group, false for nested entries.
        entry.shown = parentIndex == -1;
        // Taken before the entry is appended, so it is the entry's own position, to which its
        // children refer.
        const int index = int(entries.size());
        entries.push_back(entry);
        appended += 1 + collectEntries(child, index, entries);
    }
    return appended;
}
