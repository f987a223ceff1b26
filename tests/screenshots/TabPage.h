#pragma once

#include <QSize>

class QWidget;

// The size of a tab's page in the main window on this screen, as the program sizes the window at its start (at the
// size it asks for within the screen, or at the stored size or maximised state the settings hold). The window is built
// and shown once per run to measure it.
QSize tabPageSize();

// Gives a scene's bare tab the size it has in the main window, so its texts have the room they have there.
void sizeAsTabPage(QWidget& tab);
