/*
 * Edits the custom sums in workingCopy while the list widget mirrors it row for row, so a row
 * number doubles as an index into the copy. Creating and removing change both sides together, and
 * keptOriginals marks where the rows added in this visit begin. The pool itself is written in
 * accept, after which firstAddedPosition also holds for the pool.
 */
#include "handstrength/widgets/TickSchemaListDialog.h"

#include "handstrength/widgets/SchemaDialogForm.h"
#include "handstrength/widgets/SchemaNames.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/layout/TextRoom.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TickSchemaListDialog::TickSchemaListDialog(QWidget* parent, HandGroupTickSchemaPool* pool,
                                           const std::vector<HandStrengthKey>& currentSelection)
    : SchemaListDialogBase(parent), currentSelection(currentSelection), pool(pool), workingCopy(*pool),
      keptOriginals(pool->getSchemas().size())
{
    setupUi();
    listWidget->clear();
    for (const auto& schema : workingCopy.getSchemas())
        appendRow(schema);
    // Stays off until onCurrentItemChange reports a row that is not built in.
    removeSchemaButton->setEnabled(false);
}

TickSchemaListDialog::~TickSchemaListDialog() = default;

void TickSchemaListDialog::setupUi()
{
    buildListForm("TickSchemaListDialog", Qt::Horizontal,
                  {{&newSchemaButton, "newSchemaButton"}, {&removeSchemaButton, "removeSchemaButton"}});
    listWidget->setMinimumHeight(201);
    TextRoom::fitMinimumHeight(*newSchemaButton, 31);
    TextRoom::fitMinimumHeight(*removeSchemaButton, 31);

    retranslateUi();
    SchemaDialogForm::finishForm(*this, QSize(381, 335), {listWidget, newSchemaButton, removeSchemaButton, buttonBox});

    connect(newSchemaButton, &QPushButton::clicked, this, &TickSchemaListDialog::createSchema);
    connect(removeSchemaButton, &QPushButton::clicked, this, &TickSchemaListDialog::removeSchema);
    connect(listWidget, &QListWidget::currentTextChanged, this, &TickSchemaListDialog::onCurrentItemChange);
}

void TickSchemaListDialog::retranslateUi()
{
    setWindowTitle(tr("Custom Sum Selection Schemas"));
    // Plain text, so the mnemonic is Alt+S as underlined (an escaped ampersand in rich text grabs Alt+A).
    label_2->setText(tr("Custom Sum Selection &Schemas:"));
    newSchemaButton->setText(tr("&Create from Current Selection"));
    removeSchemaButton->setText(tr("&Remove Schema"));
    label->setText(tr("Custom schemas are displayed italic."));
}

void TickSchemaListDialog::appendRow(const HandGroupTickSchemaPool::HandGroupTickSchema& schema)
{
    // Passing the list as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(QString::fromStdString(schema.name), listWidget);
    if (!HandGroupTickSchemaPool::isBuiltIn(schema)) {
        QFont italic = listWidget->font();
        italic.setItalic(true);
        item->setFont(italic);
    }
}

bool TickSchemaListDialog::isBuiltInItem(int row) const
{
    // item() gives null for a row outside the list, which then counts as not built in. The lookup
    // goes by name, so it needs no matching index while removeSchema has shortened only one of the
    // two lists.
    const QListWidgetItem* item = listWidget->item(row);
    const auto* schema = item ? workingCopy.findSchema(item->text().toStdString()) : nullptr;
    return schema && HandGroupTickSchemaPool::isBuiltIn(*schema);
}

void TickSchemaListDialog::onCurrentItemChange(const QString& text)
{
    // The text is null when no row is current.
    removeSchemaButton->setEnabled(!text.isNull() && !isBuiltInItem(listWidget->currentRow()));
    newSchemaButton->setEnabled(true);
}

void TickSchemaListDialog::createSchema()
{
    bool ok = false;
    const QString name = Prompter::getText(
        this, {tr("Name of the Schema"), tr("How do you want to name this new custom selection schema?"), {}, {}, {}},
        &ok);
    if (!ok || name.isEmpty())
        return;
    // The custom-sum box finds its entries by name and shows "Custom" and "Edit Schemas..." itself.
    if (SchemaNames::isTickSchemaNameTaken(workingCopy, name.toStdString())) {
        Prompter::warning(this, tr("Already existing"),
                          tr("A custom sum with this name is already existing. Please choose another name."));
        return;
    }
    const HandGroupTickSchemaPool::HandGroupTickSchema schema{name.toStdString(), currentSelection};
    workingCopy.addSchema(schema);
    appendRow(schema);
}

void TickSchemaListDialog::removeSchema()
{
    const int row = listWidget->currentRow();
    // The slot is public, so it checks again what the disabled button already prevents.
    if (row < 0 || isBuiltInItem(row))
        return;
    if (!confirmRemoval())
        return;
    workingCopy.removeSchema(std::size_t(row));
    // takeItem gives up ownership, so the item is deleted here.
    delete listWidget->takeItem(row);
    // Only an original row moves the boundary: with 5 originals, removing row 2 leaves 4, while
    // removing row 5 (an added one) leaves 5.
    if (std::size_t(row) < keptOriginals)
        --keptOriginals;
}

std::optional<std::size_t> TickSchemaListDialog::firstAddedPosition() const
{
    // With 5 originals and one addition, 6 > 5 gives position 5; once that addition is removed, 5
    // > 5 fails and there is none.
    if (workingCopy.getSchemas().size() > keptOriginals)
        return keptOriginals;
    return std::nullopt;
}

void TickSchemaListDialog::accept()
{
    *pool = workingCopy;
    acceptSaved(pool->save());
}
