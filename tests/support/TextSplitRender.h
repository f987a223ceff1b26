#pragma once
// A window rendered three times through one paint engine of ours that forwards every paint call to an image: as
// seen, without its texts, and only the coverage of its texts (what is painted over a text later takes its coverage
// away). Whoever paints a text, a style, a delegate or the widget itself, it reaches the engine as a text item, so
// what a text looks like and what lies behind it come from the pixels, not from what the code says it paints.
//
// A picture painted earlier and shown later hides its texts in pixels: a plot's buffers are painted again through the
// engine by the plot, and a label that shows a pixmap it paints itself, texts included, offers the slot
// `paintPixmap(QPainter*)`, which paints the same onto any painter.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

class QWidget;

// One text item as painted: its text, the device rectangle its glyphs can cover, the pen it was painted with and the
// widget whose paint event painted it (its object name, its class name where it has none).
struct PaintedText
{
    QString text;
    QRect area;
    QColor pen;
    QString widget;
    bool widgetEnabled = true;
};

struct SplitRender
{
    // Premultiplied ARGB: `seen` and `withoutText` opaque, the alpha of `textCoverage` the texts' visible coverage.
    QImage seen;
    QImage withoutText;
    QImage textCoverage;
    std::vector<PaintedText> texts;
};

// Renders the window with everything it shows; where it leaves pixels unpainted (a translucent popup), they show
// `behind`.
SplitRender renderSplit(QWidget& window, const QColor& behind);
