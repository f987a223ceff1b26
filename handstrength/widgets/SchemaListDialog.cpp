/*
 * Lists the schemas and lets the user create, copy, edit and remove them and choose the default.
 * The slots change the working copy and the list rows together, so that a row number also finds
 * its record. Creating and editing go through SchemaEditingDialog, which checks names against the
 * working copy. Only accept carries the result to the caller's pool and saves it.
 */
#include "handstrength/widgets/SchemaListDialog.h"

#include "handstrength/HandStrengthBits.h"
#include "handstrength/StandardSchema.h"
#include "handstrength/widgets/SchemaDialogForm.h"
#include "handstrength/widgets/SchemaEditingDialog.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/layout/TextRoom.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
QString toQString(const std::string& text)
{
    return QString::fromStdString(text);
}

// A new schema starts with the custom-sum group, whose one row the evaluation fills from the ticked rows.
HandGroupSchemaData newSchema()
{
    HandGroupSchemaEntry customSum;
    customSum.key = handstrength::customSumMarkerKey();
    customSum.parentIndex = -1;
    customSum.shown = true;
    // The empty name makes the editing dialog insist on one before it accepts.
    return {"", {HandStrengthGroup({customSum}, DetailHandEvaluations(), handstrength::kCustomSumGroupName)}};
}
} // namespace

SchemaListDialog::SchemaListDialog(QWidget* parent, HandGroupSchemaPool* pool)
    : SchemaListDialogBase(parent), pool(pool), workingCopy(*pool)
{
    setupUi();
    listWidget->clear();
    for (const HandGroupSchemaData& schema : workingCopy.getSchemas())
        appendRow(schema.name);
    // A null text stands for no current row, so the buttons that need one start disabled.
    onCurrentItemChange(QString());
}

SchemaListDialog::~SchemaListDialog() = default;

void SchemaListDialog::setupUi()
{
    buildListForm("SchemaListDialog", Qt::Vertical,
                  {{&newSchemaButton, "newSchemaButton"},
                   {&editSchemaButton, "editSchemaButton"},
                   {&copySchemaButton, "copySchemaButton"},
                   {&asDefaultButton, "asDefaultButton"},
                   {&removeSchemaButton, "removeSchemaButton"}});
    listWidget->setMinimumSize(256, 231);
    // Copies the pointers, so it has to come after buildListForm has set them.
    const auto buttons = {newSchemaButton, editSchemaButton, copySchemaButton, asDefaultButton, removeSchemaButton};
    for (QPushButton* button : buttons)
        button->setMinimumHeight(31);
    label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);

    // The widths below are measured from the texts, so these come first.
    retranslateUi();
    for (QPushButton* button : buttons)
        button->setMinimumWidth(TextRoom::hintWidth(*button, 111));
    SchemaDialogForm::finishForm(*this, QSize(385, 340),
                                 {listWidget, asDefaultButton, newSchemaButton, copySchemaButton, editSchemaButton,
                                  removeSchemaButton, buttonBox});

    connect(newSchemaButton, &QPushButton::clicked, this, &SchemaListDialog::createSchema);
    connect(editSchemaButton, &QPushButton::clicked, this, &SchemaListDialog::editSchema);
    connect(removeSchemaButton, &QPushButton::clicked, this, &SchemaListDialog::removeSchema);
    connect(asDefaultButton, &QPushButton::clicked, this, &SchemaListDialog::onAsDefault);
    connect(copySchemaButton, &QPushButton::clicked, this, &SchemaListDialog::copySchema);
    connect(listWidget, &QListWidget::currentTextChanged, this, &SchemaListDialog::onCurrentItemChange);
}

void SchemaListDialog::retranslateUi()
{
    setWindowTitle(tr("Hand Strength Schemas"));
    // Plain text, so the mnemonic is Alt+S as underlined (an escaped ampersand in rich text grabs Alt+A).
    label_2->setText(tr("&Schemas:"));
    newSchemaButton->setText(tr("&New Schema"));
    editSchemaButton->setText(tr("&Edit Schema"));
    copySchemaButton->setText(tr("&Copy Schema"));
    asDefaultButton->setText(tr("As &Default"));
    removeSchemaButton->setText(tr("&Remove Schema"));
    label->setText(tr("Custom schemas are displayed italic, the default schema is shown bold."));
}

void SchemaListDialog::applyItemFont(QListWidgetItem* item) const
{
    // Starts from the list's plain font each time, so a row that is no longer the default loses
    // its bold.
    QFont font = listWidget->font();
    if (item->text() != kStandardSchemaName)
        font.setItalic(true);
    if (item->text() == toQString(workingCopy.getDefaultName())) {
        font.setBold(true);
        font.setWeight(75);
    }
    item->setFont(font);
}

void SchemaListDialog::updateItemFonts()
{
    for (int row = 0; row < listWidget->count(); ++row)
        applyItemFont(listWidget->item(row));
}

void SchemaListDialog::appendRow(const std::string& name)
{
    // The constructor appends the row at the end of the list. Callers add the record as well,
    // which keeps rows and records in step.
    auto* item = new QListWidgetItem(toQString(name), listWidget);
    applyItemFont(item);
}

void SchemaListDialog::onCurrentItemChange(const QString& text)
{
    // Null, not empty, is what the list sends when no row is current.
    const bool current = !text.isNull();
    copySchemaButton->setEnabled(current);
    asDefaultButton->setEnabled(current);
    editSchemaButton->setEnabled(current);
    // The standard schema can be viewed, copied and made the default, but not removed.
    removeSchemaButton->setEnabled(current && text != kStandardSchemaName);
    if (current)
        editSchemaButton->setText(text == kStandardSchemaName ? tr("View Schema") : tr("Edit Schema"));
    newSchemaButton->setEnabled(true);
}

void SchemaListDialog::createSchema()
{
    // A local record that joins the working copy only after OK, so Cancel leaves no trace of it.
    HandGroupSchemaData schema = newSchema();
    SchemaEditingDialog dialog(this, &workingCopy, &schema, false);
    if (Prompter::exec(dialog) != QDialog::Accepted)
        return;
    workingCopy.addSchema(schema);
    appendRow(schema.name);
}

void SchemaListDialog::copySchema()
{
    const QListWidgetItem* current = listWidget->currentItem();
    if (!current)
        return;
    // "Main" becomes "Main - Copy", and a copy of that "Main - Copy - Copy". A second copy of
    // "Main" is refused for as long as the first keeps its name.
    const std::string copyName = current->text().toStdString() + " - Copy";
    if (workingCopy.findSchema(copyName)) {
        Prompter::warning(this, tr("Already Existing"),
                          tr("A copy with the name does already exist. Please rename it, before you create another "
                             "copy."));
        return;
    }
    const HandGroupSchemaData* original = workingCopy.findSchema(current->text().toStdString());
    if (!original)
        return;
    // Copied by value, so the new name does not touch the original, and the pointer is no longer
    // needed once addSchema changes the pool.
    HandGroupSchemaData copy = *original;
    copy.name = copyName;
    workingCopy.addSchema(copy);
    appendRow(copyName);
}

void SchemaListDialog::editSchema()
{
    const int row = listWidget->currentRow();
    if (row < 0)
        return;
    // Rows and records stand in the same order, so the row's own record is edited even where stored names repeat.
    HandGroupSchemaData& schema = workingCopy.getSchemas()[std::size_t(row)];
    // The dialog writes through the reference, so the old name has to be kept to notice a
    // renaming.
    const std::string oldName = schema.name;
    SchemaEditingDialog dialog(this, &workingCopy, &schema, listWidget->item(row)->text() == kStandardSchemaName);
    Prompter::exec(dialog);
    // Comparing names makes the dialog's result unnecessary: Cancel and view-only leave the name
    // alone, and changed groups are already in the record.
    if (schema.name == oldName)
        return;
    listWidget->item(row)->setText(toQString(schema.name));
    // The default follows its schema's new name.
    if (workingCopy.getDefaultName() == oldName)
        workingCopy.setDefaultName(schema.name);
    updateItemFonts();
}

void SchemaListDialog::removeSchema()
{
    const int row = listWidget->currentRow();
    // Checked here as well as in the button state, so the slot keeps the standard schema however
    // it is called.
    if (row < 0 || listWidget->item(row)->text() == kStandardSchemaName)
        return;
    if (!confirmRemoval())
        return;
    // The default moves to the standard schema before its own is removed, so it does not go on
    // naming a record that is gone.
    if (toQString(workingCopy.getDefaultName()) == listWidget->item(row)->text())
        workingCopy.setDefaultName(kStandardSchemaName);
    workingCopy.removeSchema(std::size_t(row));
    // takeItem only detaches the row; deleting it is left to the caller.
    delete listWidget->takeItem(row);
    updateItemFonts();
}

void SchemaListDialog::onAsDefault()
{
    // The default is kept by name, which is why editSchema has to carry a renaming over to it.
    if (const QListWidgetItem* current = listWidget->currentItem())
        workingCopy.setDefaultName(current->text().toStdString());
    updateItemFonts();
}

void SchemaListDialog::accept()
{
    *pool = workingCopy;
    // Saving works on the caller's pool, so the working copy must be put back first; acceptSaved
    // then receives the outcome.
    acceptSaved(pool->save());
}
