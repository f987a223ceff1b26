#include "handstrength/widgets/SchemaDialogForm.h"

#include <QDialog>

namespace SchemaDialogForm {
void setUpDialog(QDialog& dialog, const char* objectName)
{
    if (dialog.objectName().isEmpty())
        dialog.setObjectName(QString::fromLatin1(objectName));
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
} // namespace SchemaDialogForm
