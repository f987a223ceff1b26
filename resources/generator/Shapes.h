#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

// Shapes shared by several drawings.
namespace Shapes {
// The four-colour deck: hearts red, spades black, clubs green, diamonds blue. Suits are 'h', 's', 'c', 'd'.
QColor suitColour(char suit);
// The suit's symbol filling `box` (kept to the symbol's own proportions, centred).
QPainterPath suitSymbol(char suit, const QRectF& box);
// A rounded rectangle whose radius is given in pixels.
QPainterPath roundedBox(const QRectF& box, qreal radius);
// A thick arrow pointing up, inside `box`.
QPainterPath upArrow(const QRectF& box);
// A folder seen from the front, inside `box`.
QPainterPath folder(const QRectF& box);
// A grid of `cells` × `cells` small squares inside `box`; `filled(row, column)` picks the ones drawn in `on`.
template <typename Filled>
void rangeGrid(QPainter& p, const QRectF& box, int cells, const QColor& on, const QColor& off, Filled filled);
} // namespace Shapes

#include <QPainter>

template <typename Filled>
void Shapes::rangeGrid(QPainter& p, const QRectF& box, int cells, const QColor& on, const QColor& off, Filled filled)
{
    const qreal pitch = box.width() / cells;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    p.drawRect(box.adjusted(0, 0, 1, 1));
    for (int row = 0; row < cells; ++row)
        for (int column = 0; column < cells; ++column) {
            p.setBrush(filled(row, column) ? on : off);
            p.drawRect(QRectF(box.left() + column * pitch + 1, box.top() + row * pitch + 1, pitch - 1, pitch - 1));
        }
    p.restore();
}
