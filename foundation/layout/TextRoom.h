#pragma once

#include <QSize>
#include <QStringList>

class QComboBox;
class QFontMetrics;
class QTextEdit;
class QWidget;

// Room for text: a width a form gives in pixels is a minimum, and the widget's font may ask for more.
namespace TextRoom {

// The larger of `minimum` and the widest of `texts` in the widget's font, plus what the widget keeps around its
// text (contents margins; a label's frame, margin and indent; a line edit's margins and frame; a drop-down's frame
// and arrow).
int width(const QWidget& widget, int minimum, const QStringList& texts);

// The larger of `minimum` and the widest of `texts` in `metrics`: for text drawn or placed without margins.
int width(const QFontMetrics& metrics, int minimum, const QStringList& texts);

// Makes that the widget's minimum width.
void fitWidth(QWidget& widget, int minimum, const QStringList& texts);

// Keeps a drop-down at least as wide as its longest entry, as its entries change: a row short of room squeezes a
// drop-down towards its own least width, which Qt keeps from before its entries came.
void fitEntries(QComboBox& box);

// The larger of `minimum` and the width of the widget's size hint: for rich text and for widgets whose hint
// already measures their text (buttons, spin boxes: with the room their field keeps beside the value).
int hintWidth(const QWidget& widget, int minimum);

// A maximum height a form gives a widget that shows text, or a row of such widgets, where its font and style fit in
// it; else the least height they need, so that the cap never squeezes a field, drop-down or button below its own.
// For a row, once its widgets are in its layout. The cap follows the row: when a widget in it shows, hides or needs
// more room, or the font or style changes, it is worked out again.
void fitMaximumHeight(QWidget& widget, int maximum);

// A minimum height or width a form gives a widget that shows text, or a box of such widgets, or what their font and
// style need where more: an explicit minimum stands in for the widget's own, so a smaller one would let a layout
// squeeze it. For a box, once its widgets have their texts. Both follow the box as the maximum height does.
void fitMinimumHeight(QWidget& widget, int minimum);
void fitMinimumWidth(QWidget& widget, int minimum);

// A fixed height a form gives a row of texts: both of the above.
void fitFixedHeight(QWidget& widget, int height);

// Keeps `box`, which holds the text view `text` (and what its layout places beside it), as high as the view's whole
// text needs at the view's width, without scrolling, and as its layout needs; at least `least`. Follows the text and
// the view's width.
void fitHeightToText(QWidget& box, QTextEdit& text, int least);

// A box's least size from its layouts as they stand now: a layout keeps the sizes its widgets had before their texts
// changed until it runs again, which Qt posts for later. The deepest first, so each tells the one above.
QSize freshMinimumSizeHint(QWidget& box);

// For a laid-out form once its texts are set: at least `least` (the form's own size) and at least what its layout
// needs in its font, and that size to start with.
void fitToLayout(QWidget& form, QSize least);

} // namespace TextRoom
