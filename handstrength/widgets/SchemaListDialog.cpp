#include "handstrength/widgets/SchemaListDialog.h"

#include "handstrength/HandStrengthBits.h"
#include "handstrength/StandardSchema.h"
#include "handstrength/SchemaPoolSettings.h"
#include "handstrength/widgets/SchemaDialogForm.h"
#include "handstrength/widgets/SchemaEditingDialog.h"
#include "input/DialogReturn.h"
#include "input/Prompter.h"
#include "input/SettingsWriteWarning.h"
#include "input/TextRoom.h"

#include <QBoxLayout>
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
    return {"", {HandStrengthGroup({customSum}, DetailHandEvaluations(), handstrength::kCustomSumGroupName)}};
}
} // namespace

SchemaListDialog::SchemaListDialog(QWidget* parent, HandGroupSchemaPool* pool)
    : QDialog(parent), pool(pool), workingCopy(*pool)
{
    setupUi();
    listWidget->clear();
    for (const HandGroupSchemaData& schema : workingCopy.getSchemas())
        appendRow(schema.name);
    onCurrentItemChange(QString());
}

SchemaListDialog::~SchemaListDialog() = default;

void SchemaListDialog::setupUi()
{
    SchemaDialogForm::setUpDialog(*this, "SchemaListDialog");
    auto* form = new QVBoxLayout(this);

    label_2 = new QLabel(this);
    label_2->setObjectName("label_2");
    label_2->setFont(SchemaDialogForm::boldFont(*this));
    form->addWidget(label_2);
    auto* listRow = new QHBoxLayout;
    form->addLayout(listRow, 1);
    listWidget = new QListWidget(this);
    listWidget->setObjectName("listWidget");
    listWidget->setMinimumSize(256, 231);
    label_2->setBuddy(listWidget);
    listRow->addWidget(listWidget, 1);

    auto* buttonColumn = new QVBoxLayout;
    listRow->addLayout(buttonColumn);
    const auto makeButton = [this, buttonColumn](const char* name) {
        auto* button = new QPushButton(this);
        button->setObjectName(name);
        button->setMinimumHeight(31);
        buttonColumn->addWidget(button);
        return button;
    };
    newSchemaButton = makeButton("newSchemaButton");
    editSchemaButton = makeButton("editSchemaButton");
    copySchemaButton = makeButton("copySchemaButton");
    asDefaultButton = makeButton("asDefaultButton");
    removeSchemaButton = makeButton("removeSchemaButton");
    buttonColumn->addStretch();

    label = new QLabel(this);
    label->setObjectName("label");
    label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    form->addWidget(label);

    buttonBox = new QDialogButtonBox(this);
    buttonBox->setObjectName("buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addWidget(buttonBox);

    retranslateUi();
    for (QPushButton* button :
         {newSchemaButton, editSchemaButton, copySchemaButton, asDefaultButton, removeSchemaButton})
        button->setMinimumWidth(TextRoom::hintWidth(*button, 111));
    TextRoom::fitToLayout(*this, QSize(385, 340));
    keepReturnForTheDefaultButton(*this);

    setTabOrder(listWidget, asDefaultButton);
    setTabOrder(asDefaultButton, newSchemaButton);
    setTabOrder(newSchemaButton, copySchemaButton);
    setTabOrder(copySchemaButton, editSchemaButton);
    setTabOrder(editSchemaButton, removeSchemaButton);
    setTabOrder(removeSchemaButton, buttonBox);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &SchemaListDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &SchemaListDialog::reject);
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
    auto* item = new QListWidgetItem(toQString(name), listWidget);
    applyItemFont(item);
}

void SchemaListDialog::onCurrentItemChange(const QString& text)
{
    const bool current = !text.isNull();
    copySchemaButton->setEnabled(current);
    asDefaultButton->setEnabled(current);
    editSchemaButton->setEnabled(current);
    removeSchemaButton->setEnabled(current && text != kStandardSchemaName);
    if (current)
        editSchemaButton->setText(text == kStandardSchemaName ? tr("View Schema") : tr("Edit Schema"));
    newSchemaButton->setEnabled(true);
}

void SchemaListDialog::createSchema()
{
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
    const std::string oldName = schema.name;
    SchemaEditingDialog dialog(this, &workingCopy, &schema, listWidget->item(row)->text() == kStandardSchemaName);
    Prompter::exec(dialog);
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
    if (row < 0 || listWidget->item(row)->text() == kStandardSchemaName)
        return;
    if (Prompter::question(this, QString(), tr("Do you really want to remove this schema?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    if (toQString(workingCopy.getDefaultName()) == listWidget->item(row)->text())
        workingCopy.setDefaultName(kStandardSchemaName);
    workingCopy.removeSchema(std::size_t(row));
    delete listWidget->takeItem(row);
    updateItemFonts();
}

void SchemaListDialog::onAsDefault()
{
    if (const QListWidgetItem* current = listWidget->currentItem())
        workingCopy.setDefaultName(current->text().toStdString());
    updateItemFonts();
}

void SchemaListDialog::accept()
{
    *pool = workingCopy;
    tellOfSettingsWrite(pool->save(), schemapool::storedFileName(), this);
    QDialog::accept();
}
