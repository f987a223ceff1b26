#pragma once
// Windows open within the screen's available area, their frame included: the size they ask for where it fits, else
// the largest that fits.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <initializer_list>

class QObject;
class QWidget;

// The wanted size where `available` holds it, else each side cut to the available one; never below `least`, the
// window's least size (its content then scrolls or reaches past the screen).
QSize sizeWithin(const QSize& wanted, const QSize& available, const QSize& least = QSize(0, 0));

// The frame the window manager draws around the top-level `window`: its own once Qt knows it (a frame that holds the
// window), else that of another shown window, else room for a title bar and thin borders.
QMargins frameMarginsOf(const QWidget& window);

// The top-left corner that puts `window` (a rectangle in screen coordinates) inside `available`, moved as little as
// possible; the top-left corner of `available` where the window is larger.
QPoint positionWithin(const QRect& window, const QRect& available);

// The client rectangle (the frame's inside) of a window at `client` whose frame has `frame` margins, cut to fit
// (never below `least`) and moved as little as possible so the whole frame, title bar included, lies in `available`;
// the frame's top-left corner at that of `available` where even the least size does not fit.
QRect clientWithin(const QRect& client, const QMargins& frame, const QRect& available, const QSize& least = QSize(0, 0));

// Resizes a top-level window to `wanted` within the available geometry of its screen, its frame included, and moves
// a window placed by hand back inside that area.
void resizeWithinScreen(QWidget& window, const QSize& wanted);

// Shrinks (never below its least size) and moves the shown top-level `window` so its frame lies on its screen's
// available geometry.
void keepWithinScreen(QWidget& window);

// Where `window`'s least height, its frame included, reaches past its screen's available height: lowers the least
// height of each of `scrolling`, views that scroll what they show, by as much, never below `floor`, and the window's
// with them (the views then share the room there is). For a laid-out window before it shows; a screen that holds it
// leaves all as they are.
void yieldHeightToScreen(QWidget& window, std::initializer_list<QWidget*> scrolling, int floor);

// Keeps the top-level `window`'s least size at `least` or at what its layout needs, whichever is more, but never more
// than its screen's available area holds, its frame included: on a smaller screen its content scrolls (a scroll area
// whose least size is its content's, as WholeContentScrollArea's) rather than reach past the screen. Follows the
// layout, the font, the style and the screen.
void fitLeastSizeToScreen(QWidget& window, QSize least);

// An application-wide event filter that keeps every window and dialog on the screen when it is shown and once the
// window manager has framed it. Installed on the application by its owner.
QObject* windowsOnScreenFilter(QObject* owner);
