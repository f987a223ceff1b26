// Buttons of the EV/FE tab: a new variant (next to editVariant.png and deleteVariant.png) and the plot button.
#include "Image.h"

#include <QPainterPath>
#include <QPolygonF>

namespace {
const QColor actionGreen(0x2e, 0x9a, 0x44);
const QColor actionBlue(0x2b, 0x6c, 0xd8);
const QColor curveOrange(0xe8, 0x8a, 0x2c);
const QColor axisGrey(0x40, 0x40, 0x40);
} // namespace

VQ_IMAGE("addVariant.png", 32, 32)
{
    p.setPen(QPen(actionGreen, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 5), QPointF(16, 27));
    p.drawLine(QPointF(5, 16), QPointF(27, 16));
}

// Two curves over a pair of axes.
VQ_IMAGE("graph.png", 32, 32)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2, 27, 26));
    p.setPen(QPen(axisGrey, 2.5, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(4, 2), QPointF(4, 28));
    p.drawLine(QPointF(4, 28), QPointF(30, 28));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(curveOrange, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(7, 10), QPointF(14, 15), QPointF(21, 17), QPointF(28, 18)}));
    QPainterPath rising;
    rising.moveTo(7, 25);
    rising.cubicTo(15, 24, 20, 16, 28, 5);
    p.setPen(QPen(actionBlue, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(rising);
}
