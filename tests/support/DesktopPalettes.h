#pragma once
// Palettes a desktop hands over to the program, set as a platform theme sets them, for checking that the program's
// texts read under each: "light", "dark", and "unreadable" (the dark one with every text in its background's colour).

#include <QPalette>
#include <QStringList>

QStringList desktopPaletteNames();

// The palette of that name; false in `known` for a name not listed.
QPalette desktopPalette(const QString& name, bool* known = nullptr);

// As a platform theme at the application's start: the application's palette, the tool tips' and those of the
// widget classes a theme may colour apart.
void applyDesktopPalette(const QPalette& palette);
