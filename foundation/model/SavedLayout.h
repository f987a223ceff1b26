#pragma once
// The rules that decide whether a window layout saved earlier (a splitter's pane sizes, a window's place) still fits
// what is there now: it may have been saved at another scale, on another screen or by an older form. Plain functions
// over sizes and rectangles; the widgets apply them (foundation/layout/SavedLayoutRestore.h).

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

namespace SavedLayout {

// The pane sizes in a state written by QSplitter::saveState (Qt's own form: the marker 0xff, version 1, then the
// sizes as a QList<int>, then flags this reader leaves alone); nothing where the bytes are not such a state.
std::optional<QList<int>> splitterSizes(const QByteArray& state);

// Whether saved pane sizes serve a splitter whose panes need at least `least` each (0 for a hidden pane): one size a
// pane, each at least its least, and all of them together within `room`, the length the screen has for them.
bool splitterSizesFit(const QList<int>& saved, const QList<int>& least, int room);

// Whether a window whose frame had its top-left corner at `corner` comes back there: where the corner lies on one of
// the `screens` (their geometries), so that its title bar can be reached. Elsewhere the window manager places it.
bool positionOnScreens(const QPoint& corner, const QList<QRect>& screens);

} // namespace SavedLayout
