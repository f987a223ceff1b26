#pragma once
// Windows open within the screen's available area: the size they ask for where it fits, else the largest that fits.

#include <QSize>

class QWidget;

// The wanted size where `available` holds it, else each side cut to the available one; never below `least`, the
// window's least size (its content then scrolls or reaches past the screen).
QSize sizeWithin(const QSize& wanted, const QSize& available, const QSize& least = QSize(0, 0));

// Resizes a top-level window to `wanted` within the available geometry of its screen, its frame included, and moves
// a window placed by hand back inside that area.
void resizeWithinScreen(QWidget& window, const QSize& wanted);
