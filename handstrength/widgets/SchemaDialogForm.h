#pragma once

#include <QFont>
#include <QSize>

#include <initializer_list>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QWidget;

// What the schema dialogs' forms share.
namespace SchemaDialogForm {
// The object name (when the dialog has none), a white background keyed on that name and no context-help button;
// the form is laid out and grows with its texts (TextRoom::fitToLayout).
void setUpDialog(QDialog& dialog, const char* objectName);

// The bold (weight 75) font of the dialogs' captions, on the widget's own font.
QFont boldFont(const QWidget& widget);

// A caption in the bold font of the dialog it stands in.
QLabel* caption(QWidget* parent, const char* objectName);

// OK and Cancel, side by side, named "buttonBox": they accept and reject the dialog (its own `accept`, where it
// has one).
QDialogButtonBox* okCancelBox(QDialog& dialog);

// The form once it has its texts: at least `least` and what its texts need (on a screen too low for it the
// `scrolling` widgets give up room first, down to `floor`), Return pressing OK, and the focus going along
// `focusOrder`.
void finishForm(QDialog& dialog, QSize least, std::initializer_list<QWidget*> focusOrder,
                std::initializer_list<QWidget*> scrolling = {}, int floor = 0);
} // namespace SchemaDialogForm
