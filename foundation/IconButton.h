#pragma once
// The small square buttons beside a field that show only an icon.

class QPushButton;
class QString;
class QWidget;

// A push button named `name` showing `icon`, at most 21 px square: room for a 16 px icon. Where the style draws its
// icons larger (fonts at a high dpi with Qt's scaling off), it keeps the same margin around the larger icon, so the
// icon is never cut and neighbouring buttons never overlap.
QPushButton* iconButton(QWidget* parent, const QString& name, const QString& icon);

// The side of such a button in its style: 21 px, or the style's icon and the same margin where more.
int iconButtonSide(const QPushButton& button);
