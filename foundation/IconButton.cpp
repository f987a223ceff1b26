/*
 * Builds icon-only buttons whose size limit follows the icon size of their style.
 */
#include "foundation/IconButton.h"

#include <QIcon>
#include <QPushButton>
#include <QString>

#include <algorithm>

int iconButtonSide(const QPushButton& button)
{
    constexpr int formSide = 21;
    constexpr int formIcon = 16;
    // A 24 px icon gives 24 + 21 - 16 = 29, keeping the 5 px of margin.
    return std::max(formSide, button.iconSize().width() + formSide - formIcon);
}

QPushButton* iconButton(QWidget* parent, const QString& name, const QString& icon)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(icon));
    const int side = iconButtonSide(*button);
    button->setMaximumSize(side, side);
    return button;
}
