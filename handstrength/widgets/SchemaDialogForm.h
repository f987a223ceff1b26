#pragma once

#include <QFont>

class QDialog;
class QWidget;

// What the schema dialogs' forms share.
namespace SchemaDialogForm {
// The object name (when the dialog has none), a white background keyed on that name and no context-help button;
// the form is laid out and grows with its texts (TextRoom::fitToLayout).
void setUpDialog(QDialog& dialog, const char* objectName);

// The bold (weight 75) font of the dialogs' captions, on the widget's own font.
QFont boldFont(const QWidget& widget);
} // namespace SchemaDialogForm
