#pragma once

#include <QString>

// Prints every text of the visible windows (the scene's window and the popups it opened) that stands out from what
// lies behind it by less than text needs, and gives their number. Texts of disabled widgets, greyed on purpose, are
// not counted.
int checkContrast(const QString& scene);
