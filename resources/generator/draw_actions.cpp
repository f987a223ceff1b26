// The main window's actions (menus and tool bar). Drawn at 32 x 32 like the other button icons, shown at 16 x 16 or
// 24 x 24: strokes stay at least 2.5 pixels wide and each icon has one clear shape.
#include "Image.h"
#include "Shapes.h"

#include <QPolygonF>

namespace {
const QColor outline(0x60, 0x60, 0x60);
const QColor lineGrey(0xa0, 0xa0, 0xa0);
const QColor actionBlue(0x2b, 0x6c, 0xd8);
const QColor actionGreen(0x2e, 0x9a, 0x44);
const QColor warningRed(0xd4, 0x2a, 0x2a);
const QColor boardBrown(0xa8, 0x6f, 0x3a);

// A sheet of paper with its top right corner folded down.
void drawSheet(QPainter& p, const QRectF& box)
{
    // The same length is used across and down, so the crease runs at 45 degrees: a sheet 20 pixels
    // wide gets a fold of 6.4.
    const qreal fold = box.width() * 0.32;
    QPainterPath sheet;
    sheet.addPolygon(QPolygonF({box.topLeft(), QPointF(box.right() - fold, box.top()),
                                QPointF(box.right(), box.top() + fold), box.bottomRight(), box.bottomLeft()}));
    // addPolygon leaves the outline open when the last point differs from the first; without this
    // the left edge would get no stroke.
    sheet.closeSubpath();
    p.setPen(QPen(outline, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setPen(QPen(outline, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(0xe4, 0xe4, 0xe4));
    // The flap lies inside the sheet, below the cut corner, so it has to be painted after the
    // white paper.
    p.drawPolygon(QPolygonF({QPointF(box.right() - fold, box.top()), QPointF(box.right() - fold, box.top() + fold),
                             QPointF(box.right(), box.top() + fold)}));
}

// `arm` is half a bar's length, and the flat caps add nothing to it: an arm of 6.5 gives bars
// exactly 13 pixels long.
void drawPlus(QPainter& p, QPointF centre, qreal arm, qreal width, const QColor& colour)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    p.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
}

// A right-pointing arrow with a shaft, its tip at `tip`.
QPainterPath rightArrow(QPointF tip, qreal length, qreal height)
{
    // The head takes 0.55 of the height and the shaft what is left of `length`. With length 16 and
    // height 14 the head is 7.7 long and the shaft 8.3 long and 5.6 thick. `length` must stay
    // above 0.55 * `height`, or the shaft's end passes the back of the head.
    const qreal shaft = height * 0.4;
    QPainterPath path;
    path.addPolygon(QPolygonF(
        {tip, QPointF(tip.x() - height * 0.55, tip.y() - height / 2),
         QPointF(tip.x() - height * 0.55, tip.y() - shaft / 2), QPointF(tip.x() - length, tip.y() - shaft / 2),
         QPointF(tip.x() - length, tip.y() + shaft / 2), QPointF(tip.x() - height * 0.55, tip.y() + shaft / 2),
         QPointF(tip.x() - height * 0.55, tip.y() + height / 2)}));
    path.closeSubpath();
    return path;
}
} // namespace

VQ_IMAGE("actionNew.png", 32, 32)
{
    drawSheet(p, QRectF(5, 2, 20, 27));
    // A single point with a round cap paints a disc 9 pixels across. It blanks the sheet's outline
    // behind the plus, so it comes after the sheet and before the plus.
    p.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPoint(QPointF(24, 24));
    drawPlus(p, QPointF(24, 24), 6.5, 4, actionGreen);
}

// Imports a hand history from the clipboard: a clipboard with the arrow leaving it.
VQ_IMAGE("actionImport.png", 32, 32)
{
    // Painted from back to front: board, paper, clip, writing, arrow. Each later part covers the
    // one beneath, so the order matters.
    p.setPen(QPen(boardBrown.darker(150), 1.5));
    p.setBrush(boardBrown);
    p.drawPath(Shapes::roundedBox(QRectF(2, 4, 21, 26), 3));
    p.setPen(QPen(outline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 8, 15, 19));
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1.5));
    p.setBrush(QColor(0xc8, 0xc8, 0xc8));
    p.drawPath(Shapes::roundedBox(QRectF(7.5, 1.5, 10, 5), 1.5));
    p.setPen(QPen(lineGrey, 2));
    for (qreal y : {12.0, 16.0, 20.0, 24.0})
        p.drawLine(QPointF(8, y), QPointF(17, y));
    // The white edge keeps the blue arrow apart from the board and the writing. The arrow runs
    // from x = 15 to its tip at 31, crossing the board's right edge at 23.
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(actionBlue);
    p.drawPath(rightArrow(QPointF(31, 21), 16, 14));
}

// Release notes: a sheet with a list of changes.
VQ_IMAGE("actionImportLines.png", 32, 32)
{
    drawSheet(p, QRectF(4, 2, 24, 28));
    for (qreal y : {12.0, 18.0, 24.0}) {
        // Pen and brush are set again in each pass, because the dot needs a brush and no pen while
        // the line needs a pen.
        p.setPen(Qt::NoPen);
        p.setBrush(actionBlue);
        p.drawEllipse(QPointF(9, y), 2, 2);
        p.setPen(QPen(lineGrey, 2.5));
        p.drawLine(QPointF(13, y), QPointF(23, y));
    }
}

VQ_IMAGE("actionInfo.png", 32, 32)
{
    p.setPen(QPen(actionBlue.darker(140), 1.5));
    p.setBrush(actionBlue);
    p.drawEllipse(QPointF(16, 16), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9), 2.5, 2.5);
    p.drawPath(Shapes::roundedBox(QRectF(13.5, 13, 5, 12), 1.5));
}

// Online tutorials: a globe.
VQ_IMAGE("actionOnlineHelp.png", 32, 32)
{
    const QPointF centre(16, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(actionBlue);
    p.drawEllipse(centre, 14, 14);
    p.setBrush(actionGreen);
    QPainterPath land;
    land.addPolygon(QPolygonF({QPointF(7, 7), QPointF(14, 5), QPointF(15, 11), QPointF(10, 15), QPointF(11, 21),
                               QPointF(6, 20), QPointF(3, 14)}));
    land.addPolygon(QPolygonF({QPointF(19, 13), QPointF(27, 11), QPointF(29, 18), QPointF(23, 27), QPointF(19, 21)}));
    // The intersection keeps the land inside the globe. The present corners all lie within its
    // radius of 14, the farthest about 13.2 from the centre, so it matters once the outlines are
    // changed.
    QPainterPath disc;
    disc.addEllipse(centre, 14, 14);
    p.drawPath(land.intersected(disc));
    // Without clearing the brush, the narrow ellipse of the grid would be filled and hide the
    // land.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    p.drawEllipse(centre, 6, 14);
    p.drawLine(QPointF(16, 2), QPointF(16, 30));
    p.drawLine(QPointF(2, 16), QPointF(30, 16));
    // The rim comes last, so that it covers the ends of the grid lines at 2 and 30.
    p.setPen(QPen(actionBlue.darker(150), 1.5));
    p.drawEllipse(centre, 14, 14);
}

// Quit: the power symbol.
VQ_IMAGE("actionQuit.png", 32, 32)
{
    p.setPen(QPen(warningRed, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From 125
    // the arc sweeps 290 degrees to 415, that is 55, leaving a gap of 70 degrees centred on the
    // top for the bar.
    p.drawArc(QRectF(5, 7, 22, 22), 125 * 16, 290 * 16);
    p.drawLine(QPointF(16, 3), QPointF(16, 16));
}

VQ_IMAGE("actionScreenshot.png", 32, 32)
{
    const QColor body(0x4a, 0x50, 0x58);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    // The hump reaches down to y = 11 and the body starts at 8; with one colour and no pen the two
    // merge without a seam.
    p.drawPath(Shapes::roundedBox(QRectF(10, 5, 12, 6), 2));
    p.drawPath(Shapes::roundedBox(QRectF(2, 8, 28, 20), 4));
    p.setBrush(QColor(0xf2, 0xc0, 0x3c));
    p.drawRect(QRectF(5, 11, 4, 3));
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(actionBlue);
    p.drawEllipse(QPointF(16, 18), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 180));
    p.drawEllipse(QPointF(14, 16), 2, 2);
}
