/*
 * Turns off auto-default on buttons that exist at the call, so call it after building the dialog.
 */
#include "foundation/dialogs/DialogReturn.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

void keepReturnForTheDefaultButton(QDialog& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (!qobject_cast<QDialogButtonBox*>(button->parentWidget()))
            button->setAutoDefault(false);
}
