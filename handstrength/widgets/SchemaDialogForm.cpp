/*
 * Shared steps for building the schema dialogs. A dialog calls setUpDialog first, adds its
 * captions and the OK/Cancel box, sets its texts and calls finishForm last, because the size is
 * fitted to the texts present at that moment.
 */
#include "handstrength/widgets/SchemaDialogForm.h"

#include "foundation/dialogs/DialogReturn.h"
#include "foundation/layout/TextRoom.h"
#include "foundation/layout/WindowGeometry.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>

namespace SchemaDialogForm {
void setUpDialog(QDialog& dialog, const char* objectName)
{
    if (dialog.objectName().isEmpty())
        dialog.setObjectName(QString::fromLatin1(objectName));
    // The selector uses the object name, so the name has to be set before this line. It also keeps
    // the white off child widgets.
    dialog.setStyleSheet(QStringLiteral("QDialog#%1 { background-color: white; }").arg(dialog.objectName()));
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

QFont boldFont(const QWidget& widget)
{
    QFont font = widget.font();
    font.setBold(true);
    font.setWeight(75);
    return font;
}

QLabel* caption(QWidget* parent, const char* objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // The parent must already stand in the dialog, or window() finds some other widget's font.
    label->setFont(boldFont(*parent->window()));
    return label;
}

QDialogButtonBox* okCancelBox(QDialog& dialog)
{
    auto* box = new QDialogButtonBox(&dialog);
    box->setObjectName("buttonBox");
    box->setOrientation(Qt::Horizontal);
    box->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Virtual: a dialog's own checks before it closes are called.
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}

void finishForm(QDialog& dialog, QSize least, std::initializer_list<QWidget*> focusOrder,
                std::initializer_list<QWidget*> scrolling, int floor)
{
    TextRoom::fitToLayout(dialog, least);
    if (scrolling.size() > 0)
        yieldHeightToScreen(dialog, scrolling, floor);
    keepReturnForTheDefaultButton(dialog);
    // Links neighbours: {a, b, c} gives a to b, then b to c. A list of one or none links nothing.
    QWidget* previous = nullptr;
    for (QWidget* next : focusOrder) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}
} // namespace SchemaDialogForm
