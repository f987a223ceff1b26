/*
 * Draws a caption over a shaded band and reports a size that fits the font. paintEvent and
 * minimumSizeHint share the same margins and indent, so a change to one must be matched in the
 * other.
 */
#include "foundation/HorizontalLineHeader.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

HorizontalLineHeader::HorizontalLineHeader(const QString& caption, QWidget* parent) : QWidget(parent), caption(caption)
{
}

// At least 200 by 28, more where the caption with its band's margins needs it: a larger font would otherwise be cut.
QSize HorizontalLineHeader::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int padding = 4;
    // A font 16 pixels high needs 5 + 16 + 4 + 5 = 30, which wins over 28.
    return QSize(std::max(200, textIndent + metrics.horizontalAdvance(caption) + padding),
                 std::max(28, topMargin + metrics.height() + padding + bottomMargin));
}

QSize HorizontalLineHeader::sizeHint() const
{
    return minimumSizeHint();
}

void HorizontalLineHeader::paintEvent(QPaintEvent* event)
{
    const int w = width();
    const int h = height();
    const int bandHeight = h - topMargin - bottomMargin;

    // The gradient spans the band alone. At height 28 the band is 18 high, so the dark edge fades
    // within 0.05 * 18, about one pixel.
    QLinearGradient band(0, topMargin, 0, h - bottomMargin);
    band.setColorAt(0, QColor(0, 0, 0));
    band.setColorAt(0.05, QColor(255, 255, 255));
    band.setColorAt(0.45, QColor(245, 245, 245));
    band.setColorAt(0.5, QColor(216, 216, 216));
    band.setColorAt(0.9, QColor(192, 192, 192));
    band.setColorAt(0.95, QColor(232, 232, 232));
    band.setColorAt(1, QColor(0, 0, 0));

    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);
    painter.drawRect(0, topMargin, w, bandHeight);
    painter.setPen(QColor(128, 128, 128));
    // The band's last row: 22 at height 28.
    painter.drawLine(0, h - bottomMargin - 1, w, h - bottomMargin - 1);
    painter.setPen(Qt::black);
    painter.drawText(QRect(textIndent, topMargin, w, bandHeight), Qt::AlignLeft | Qt::AlignVCenter, caption);
    event->accept();
}
