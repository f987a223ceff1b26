#pragma once

#include <QFont>
#include <QSize>

class QDialog;
class QWidget;

// What the schema dialogs' forms share.
namespace SchemaDialogForm {
// A fixed size, the object name (when the dialog has none), a white background keyed on that name and no
// context-help button.
void setUpFixedDialog(QDialog& dialog, const char* objectName, QSize size);

// The same for a dialog whose form is laid out and grows with its texts (TextRoom::fitToLayout): the object name,
// background and title bar only.
void setUpDialog(QDialog& dialog, const char* objectName);

// The bold (weight 75) font of the dialogs' captions, on the widget's own font.
QFont boldFont(const QWidget& widget);
} // namespace SchemaDialogForm
