#pragma once
// Message boxes of the range input that carry the small product logo as window icon, asked through the prompter.

#include <QIcon>
#include <QMessageBox>
#include <QString>

QIcon smallLogoIcon();
// A box without parent with the button OK.
void showLogoMessage(QMessageBox::Icon icon, const QString& title, const QString& text);
