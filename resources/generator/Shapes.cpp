/*
 * Builds outlines as painter paths for the caller to fill or stroke. Suit symbols are drawn in a
 * unit square, then scaled and centred in the box; the other shapes are laid out directly as
 * fractions of the box.
 */
#include "Shapes.h"

#include <QPolygonF>

QColor Shapes::suitColour(char suit)
{
    switch (suit) {
    case 'h':
        return QColor(0xd4, 0x1f, 0x26);
    case 's':
        return QColor(0x1c, 0x1c, 0x1c);
    case 'c':
        return QColor(0x17, 0x8a, 0x2e);
    // Any other letter gets blue, just as unitSymbol gives it the diamond, so colour and form
    // agree.
    default:
        return QColor(0x1d, 0x5c, 0xcf);
    }
}

namespace {
// A heart in a unit square, point down.
QPainterPath unitHeart()
{
    QPainterPath path;
    path.moveTo(0.5, 0.25);
    path.cubicTo(0.45, 0.02, 0.0, -0.02, 0.0, 0.32);
    path.cubicTo(0.0, 0.58, 0.38, 0.75, 0.5, 1.0);
    path.cubicTo(0.62, 0.75, 1.0, 0.58, 1.0, 0.32);
    path.cubicTo(1.0, -0.02, 0.55, 0.02, 0.5, 0.25);
    path.closeSubpath();
    return path;
}

// Shared by spade and club: it starts as a point at y 0.55 and widens to a foot from x 0.22 to
// 0.78 at the bottom.
QPainterPath unitStem()
{
    QPainterPath stem;
    stem.moveTo(0.5, 0.55);
    stem.quadTo(0.5, 0.92, 0.22, 1.0);
    stem.lineTo(0.78, 1.0);
    stem.quadTo(0.5, 0.92, 0.5, 0.55);
    stem.closeSubpath();
    return stem;
}

QPainterPath unitSymbol(char suit)
{
    QPainterPath path;
    // The club's circles and rectangle overlap; under the default odd-even rule the overlaps could
    // become holes.
    path.setFillRule(Qt::WindingFill);
    switch (suit) {
    case 'h':
        return unitHeart();
    case 's': {
        // The heart upside down, in the upper part, over a stem.
        QTransform flip;
        // The scaling applies to points first, then the shift, so y becomes 0.8 - 0.8y: the
        // heart's point goes from 1 to 0 and its notch from 0.25 to 0.6.
        flip.translate(0, 0.8);
        flip.scale(1, -0.8);
        path = flip.map(unitHeart()).united(unitStem());
        return path;
    }
    case 'c':
        path.addEllipse(QPointF(0.5, 0.24), 0.24, 0.24);
        path.addEllipse(QPointF(0.24, 0.58), 0.24, 0.24);
        path.addEllipse(QPointF(0.76, 0.58), 0.24, 0.24);
        path.addRect(QRectF(0.4, 0.35, 0.2, 0.3));
        // Merges the parts into one outline, so that a stroke does not draw the edges inside.
        return path.united(unitStem()).simplified();
    default:
        path.addPolygon(QPolygonF({QPointF(0.5, 0.0), QPointF(0.92, 0.5), QPointF(0.5, 1.0), QPointF(0.08, 0.5)}));
        path.closeSubpath();
        return path;
    }
}
} // namespace

QPainterPath Shapes::suitSymbol(char suit, const QRectF& box)
{
    // The shorter side keeps the symbol undistorted: in a box 40 by 20 at the origin it is 20 wide
    // and spans x 10 to 30.
    const qreal side = qMin(box.width(), box.height());
    QTransform place;
    place.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    place.scale(side, side);
    return place.map(unitSymbol(suit));
}

QPainterPath Shapes::roundedBox(const QRectF& box, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

QPainterPath Shapes::upArrow(const QRectF& box)
{
    const qreal w = box.width(), h = box.height(), x = box.left(), y = box.top();
    QPainterPath path;
    // The head takes the upper half at full width; the shaft below is 0.36 of the width, centred
    // from 0.32 to 0.68.
    path.addPolygon(QPolygonF({QPointF(x + w / 2, y), QPointF(x + w, y + h * 0.5), QPointF(x + w * 0.68, y + h * 0.5),
                               QPointF(x + w * 0.68, y + h), QPointF(x + w * 0.32, y + h),
                               QPointF(x + w * 0.32, y + h * 0.5), QPointF(x, y + h * 0.5)}));
    // addPolygon leaves the outline open; without this a stroke would miss the last edge.
    path.closeSubpath();
    return path;
}

QPainterPath Shapes::folder(const QRectF& box)
{
    const qreal w = box.width(), h = box.height(), x = box.left(), y = box.top();
    QPainterPath path;
    // The tab starts 12 % below the box's top, leaving that strip empty, and slopes down to the
    // body's edge at 25 %.
    path.moveTo(x, y + h * 0.12);
    path.lineTo(x + w * 0.38, y + h * 0.12);
    path.lineTo(x + w * 0.48, y + h * 0.25);
    path.lineTo(x + w, y + h * 0.25);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    return path;
}
