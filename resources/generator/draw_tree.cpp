// Small marks of the hand-strength tree labels: the fold arrows, the corner before a sub-entry and the tick boxes.
#include "Image.h"
#include "Shapes.h"

#include <QPolygonF>

namespace {
const QColor markGrey(0x5a, 0x5a, 0x5a);
const QColor tickBlue(0x2b, 0x6c, 0xd8);

void drawTickBox(QPainter& p, bool filled)
{
    p.setPen(QPen(filled ? tickBlue.darker(120) : QColor(0x8a, 0x8a, 0x8a), 1));
    p.setBrush(filled ? tickBlue : QColor(Qt::white));
    p.drawPath(Shapes::roundedBox(QRectF(0.5, 0.5, 12, 12), 2));
}
} // namespace

// Shown while the entry's children are hidden: a click opens them.
VQ_IMAGE("treeOpen.PNG", 9, 9)
{
    p.setPen(Qt::NoPen);
    p.setBrush(markGrey);
    p.drawPolygon(QPolygonF({QPointF(2, 0.5), QPointF(8, 4.5), QPointF(2, 8.5)}));
}

// Shown while the entry's children are shown: a click closes them.
VQ_IMAGE("treeClose.PNG", 9, 9)
{
    p.setPen(Qt::NoPen);
    p.setBrush(markGrey);
    p.drawPolygon(QPolygonF({QPointF(0.5, 2), QPointF(8.5, 2), QPointF(4.5, 8)}));
}

VQ_IMAGE("roundCorner.PNG", 12, 12)
{
    QPainterPath corner;
    corner.moveTo(2.5, 0);
    corner.lineTo(2.5, 5);
    corner.quadTo(2.5, 8.5, 6, 8.5);
    corner.lineTo(12, 8.5);
    p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(corner);
}

VQ_IMAGE("handStrengthUnchecked.PNG", 13, 13)
{
    drawTickBox(p, false);
}

VQ_IMAGE("handStrengthChecked.PNG", 13, 13)
{
    drawTickBox(p, true);
    QPainterPath tick;
    tick.moveTo(3, 6.5);
    tick.lineTo(5.5, 9);
    tick.lineTo(10, 3.8);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

// Some of the entry's descendants are ticked.
VQ_IMAGE("handStrengthMixedChecked.PNG", 13, 13)
{
    drawTickBox(p, false);
    p.setPen(Qt::NoPen);
    p.setBrush(tickBlue);
    p.drawRoundedRect(QRectF(3, 3, 7, 7), 1, 1);
}
