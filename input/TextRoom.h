#pragma once

#include <QSize>
#include <QStringList>

class QFontMetrics;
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

// The larger of `minimum` and the width of the widget's size hint: for rich text and for widgets whose hint
// already measures their text (buttons, spin boxes).
int hintWidth(const QWidget& widget, int minimum);

// For a laid-out form once its texts are set: at least `least` (the form's own size) and at least what its layout
// needs in its font, and that size to start with.
void fitToLayout(QWidget& form, QSize least);

} // namespace TextRoom
