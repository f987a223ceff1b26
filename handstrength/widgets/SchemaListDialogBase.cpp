/*
 * Builds the form that the schema list dialogs share and supplies two steps around a change: the
 * question before a row is removed and the close after a save. A derived dialog calls
 * buildListForm first, since the label, list and button box pointers stay null until it has run.
 * Captions and the signals of its own buttons are left to the derived dialog.
 */
#include "handstrength/widgets/SchemaListDialogBase.h"

#include "handstrength/SchemaPoolSettings.h"
#include "handstrength/widgets/SchemaDialogForm.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/dialogs/SettingsWriteWarning.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

SchemaListDialogBase::SchemaListDialogBase(QWidget* parent) : QDialog(parent) {}

SchemaListDialogBase::~SchemaListDialogBase() = default;

void SchemaListDialogBase::buildListForm(const char* objectName, Qt::Orientation buttonLine,
                                         std::initializer_list<Button> buttons)
{
    SchemaDialogForm::setUpDialog(*this, objectName);
    auto* form = new QVBoxLayout(this);

    label_2 = SchemaDialogForm::caption(this, "label_2");
    form->addWidget(label_2);
    listWidget = new QListWidget(this);
    listWidget->setObjectName("listWidget");
    label_2->setBuddy(listWidget);
    QBoxLayout* line = nullptr;
    if (buttonLine == Qt::Vertical) {
        auto* listRow = new QHBoxLayout;
        form->addLayout(listRow, 1);
        listRow->addWidget(listWidget, 1);
        line = new QVBoxLayout;
        listRow->addLayout(line);
    } else {
        form->addWidget(listWidget, 1);
        line = new QHBoxLayout;
        form->addLayout(line);
    }
    // Each `member` points at a pointer field of the derived dialog, so the new button lands in
    // that field directly.
    for (const Button& button : buttons) {
        *button.member = new QPushButton(this);
        (*button.member)->setObjectName(button.objectName);
        line->addWidget(*button.member);
    }
    line->addStretch();

    label = new QLabel(this);
    label->setObjectName("label");
    form->addWidget(label);

    buttonBox = SchemaDialogForm::okCancelBox(*this);
    form->addWidget(buttonBox);
}

bool SchemaListDialogBase::confirmRemoval()
{
    return Prompter::question(this, QString(), tr("Do you really want to remove this schema?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void SchemaListDialogBase::acceptSaved(const SettingsFileWrite& written)
{
    tellOfSettingsWrite(written, schemapool::storedFileName(), this);
    // The base accept is named outright: a virtual accept() would come back here, as
    // TickSchemaListDialog::accept calls this method.
    QDialog::accept();
}
