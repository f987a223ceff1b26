#include "handstrength/widgets/TickSchemaListDialog.h"

#include "handstrength/SchemaPoolSettings.h"
#include "handstrength/widgets/SchemaDialogForm.h"
#include "handstrength/widgets/SchemaNames.h"
#include "input/DialogReturn.h"
#include "input/Prompter.h"
#include "input/SettingsWriteWarning.h"
#include "input/TextRoom.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TickSchemaListDialog::TickSchemaListDialog(QWidget* parent, HandGroupTickSchemaPool* pool,
                                           const std::vector<HandStrengthKey>& currentSelection)
    : QDialog(parent), currentSelection(currentSelection), pool(pool), workingCopy(*pool),
      keptOriginals(pool->getSchemas().size())
{
    setupUi();
    listWidget->clear();
    for (const auto& schema : workingCopy.getSchemas())
        appendRow(schema);
    removeSchemaButton->setEnabled(false);
}

TickSchemaListDialog::~TickSchemaListDialog() = default;

void TickSchemaListDialog::setupUi()
{
    SchemaDialogForm::setUpDialog(*this, "TickSchemaListDialog");
    auto* form = new QVBoxLayout(this);

    label_2 = new QLabel(this);
    label_2->setObjectName("label_2");
    label_2->setFont(SchemaDialogForm::boldFont(*this));
    form->addWidget(label_2);
    listWidget = new QListWidget(this);
    listWidget->setObjectName("listWidget");
    listWidget->setMinimumHeight(201);
    label_2->setBuddy(listWidget);
    form->addWidget(listWidget, 1);

    auto* buttonRow = new QHBoxLayout;
    form->addLayout(buttonRow);
    newSchemaButton = new QPushButton(this);
    newSchemaButton->setObjectName("newSchemaButton");
    TextRoom::fitMinimumHeight(*newSchemaButton, 31);
    buttonRow->addWidget(newSchemaButton);
    removeSchemaButton = new QPushButton(this);
    removeSchemaButton->setObjectName("removeSchemaButton");
    TextRoom::fitMinimumHeight(*removeSchemaButton, 31);
    buttonRow->addWidget(removeSchemaButton);
    buttonRow->addStretch();

    label = new QLabel(this);
    label->setObjectName("label");
    form->addWidget(label);

    buttonBox = new QDialogButtonBox(this);
    buttonBox->setObjectName("buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addWidget(buttonBox);

    retranslateUi();
    TextRoom::fitToLayout(*this, QSize(381, 335));
    keepReturnForTheDefaultButton(*this);

    setTabOrder(listWidget, newSchemaButton);
    setTabOrder(newSchemaButton, removeSchemaButton);
    setTabOrder(removeSchemaButton, buttonBox);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &TickSchemaListDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &TickSchemaListDialog::reject);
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
    auto* item = new QListWidgetItem(QString::fromStdString(schema.name), listWidget);
    if (!HandGroupTickSchemaPool::isBuiltIn(schema)) {
        QFont italic = listWidget->font();
        italic.setItalic(true);
        item->setFont(italic);
    }
}

bool TickSchemaListDialog::isBuiltInItem(int row) const
{
    const QListWidgetItem* item = listWidget->item(row);
    const auto* schema = item ? workingCopy.findSchema(item->text().toStdString()) : nullptr;
    return schema && HandGroupTickSchemaPool::isBuiltIn(*schema);
}

void TickSchemaListDialog::onCurrentItemChange(const QString& text)
{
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
    if (row < 0 || isBuiltInItem(row))
        return;
    if (Prompter::question(this, QString(), tr("Do you really want to remove this schema?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    workingCopy.removeSchema(std::size_t(row));
    delete listWidget->takeItem(row);
    if (std::size_t(row) < keptOriginals)
        --keptOriginals;
}

std::optional<std::size_t> TickSchemaListDialog::firstAddedPosition() const
{
    if (workingCopy.getSchemas().size() > keptOriginals)
        return keptOriginals;
    return std::nullopt;
}

void TickSchemaListDialog::accept()
{
    *pool = workingCopy;
    tellOfSettingsWrite(pool->save(), schemapool::storedFileName(), this);
    QDialog::accept();
}
