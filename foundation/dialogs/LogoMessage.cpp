#include "foundation/dialogs/LogoMessage.h"

#include "foundation/dialogs/Prompter.h"

QIcon smallLogoIcon()
{
    // By name, so the drawing at twice the size is found beside it.
    return QIcon(QStringLiteral(":/velmarquint-Logo-small.png"));
}

void showLogoMessage(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    Prompter::Message message;
    message.icon = icon;
    message.title = title;
    message.text = text;
    message.buttons = QMessageBox::Ok;
    message.windowIcon = smallLogoIcon();
    Prompter::message(nullptr, message);
}
