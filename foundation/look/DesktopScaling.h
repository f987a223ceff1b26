#pragma once
// The whole window scales with the desktop, as Qt 6 does by default: every size given in pixels is a device-independent
// pixel, so the hand grid, the icons and the rows grow at 150 % and 200 % as the texts do. Pass-through rounding keeps
// 125 % and 150 % as they are instead of rounding them to 100 % or 200 %.
//
// What the views draw themselves follows: canvases carry the device pixels of their screen, compiled-in images come
// in their drawing at twice the size, and grids drawn in pixels grow where a larger font needs more room.

#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

// Before the application object is made: Qt reads these attributes once, when it makes it.
void scaleWithDesktop();

// A compiled-in image: its drawing at twice the size ("name@2x.png", device pixel ratio 2) where a screen shows more
// than one device pixel to a logical one, so it stays sharp there; the plain one otherwise.
QPixmap sharpImage(const QString& resource);

// A transparent canvas of the logical size given, with the device pixels of the screen the widget is on.
QPixmap sharpCanvas(const QWidget* widget, QSize logicalSize);

// The font of texts drawn into cells: the widget's font at the point size given, but never smaller than the
// application font less a fifth, so the texts read at whatever size the desktop sets its fonts.
QFont cellTextFont(const QWidget* widget, qreal pointSize);
