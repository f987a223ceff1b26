#pragma once

#include "common/SettingsFile.h"

#include <QDialog>
#include <QSize>

#include <initializer_list>

class QBoxLayout;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QPushButton;

// What the two schema list dialogs share: a bold caption over the list of names, the dialog's buttons beside or
// under it, a note and OK/Cancel below; the question before a row goes; and OK saving the pool.
class SchemaListDialogBase : public QDialog
{
    Q_OBJECT

protected:
    explicit SchemaListDialogBase(QWidget* parent);
    ~SchemaListDialogBase() override;

    struct Button
    {
        QPushButton** member;
        const char* objectName;
    };
    // Caption, list, `buttons` (a column beside the list where `buttonLine` is vertical, else a row under it), note
    // and OK/Cancel, made in this order, which the focus follows where it is not told otherwise.
    void buildListForm(const char* objectName, Qt::Orientation buttonLine, std::initializer_list<Button> buttons);

    // Asks whether the current row really goes.
    bool confirmRemoval();

    // Tells of what the pool's save did, then closes as OK does.
    void acceptSaved(const SettingsFileWrite& written);

    QLabel* label_2 = nullptr;
    QListWidget* listWidget = nullptr;
    QLabel* label = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
