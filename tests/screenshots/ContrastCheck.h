#pragma once

#include <QString>

// Prints every text of the visible windows (the scene's window and the popups it opened) that stands out from what
// lies behind it by less than text needs, and gives their number. Texts greyed on purpose are not counted: those of
// disabled widgets, and those painted in the palette's colour for disabled texts (a disabled entry of a menu).
int checkContrast(const QString& scene);
