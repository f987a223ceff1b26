// Button icons. Drawn at 32 x 32 and shown at 16 x 16 or so: strokes are at least 3 pixels wide to stay legible.
#include "Image.h"
#include "Shapes.h"

#include <QLinearGradient>
#include <QPolygonF>

namespace {
const QColor outline(0x33, 0x33, 0x33);
const QColor folderYellow(0xf2, 0xc0, 0x3c);
const QColor actionBlue(0x2b, 0x6c, 0xd8);
const QColor actionGreen(0x2e, 0x9a, 0x44);
const QColor warningRed(0xd4, 0x2a, 0x2a);
const QColor rangeOn(0xe8, 0x8a, 0x2c);
const QColor rangeOff(0xf4, 0xf4, 0xf4);

void drawFolder(QPainter& p, const QRectF& box)
{
    // The whole silhouette is painted first, then a lighter front over its lower 62 per cent. The
    // pen stays set, so the front gets an outline too. In a box 24 high that starts at 4, the
    // front begins at about 13.1.
    p.setPen(QPen(folderYellow.darker(160), 1.5));
    p.setBrush(folderYellow);
    p.drawPath(Shapes::folder(box));
    p.setBrush(folderYellow.lighter(115));
    p.drawRect(QRectF(box.left(), box.top() + box.height() * 0.38, box.width(), box.height() * 0.62));
}

// A curved arrow turning left (undo) or right (redo).
void drawTurnArrow(QPainter& p, bool right)
{
    // Mirrors the drawing by turning x into 32 - x, so the arrow's tip moves from 2 to 30. Scaling
    // alone would put everything at negative x, outside the picture. The painter is left mirrored,
    // so anything a caller draws afterwards is mirrored as well.
    if (right) {
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(9, 13);
    arc.lineTo(19, 13);
    // Both control points lie at x = 30, but the curve itself only reaches 27.25; half the pen's
    // width brings the stroke to 29.25, still inside the 32 pixels.
    arc.cubicTo(30, 13, 30, 28, 19, 28);
    arc.lineTo(12, 28);
    p.setPen(QPen(actionBlue, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    // The head is filled without a pen to keep its corners sharp, and it is painted last to cover
    // the round cap where the stroke begins.
    p.setPen(Qt::NoPen);
    p.setBrush(actionBlue);
    p.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(12, 4), QPointF(12, 22)}));
}

void drawCardShape(QPainter& p, const QRectF& box, char suit)
{
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(Shapes::roundedBox(box, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(Shapes::suitColour(suit));
    // The margins are shares of the card, so the symbol grows with it: a 16 x 23 card leaves a box
    // of 9.6 x 11.5.
    p.drawPath(Shapes::suitSymbol(
        suit, box.adjusted(box.width() * 0.2, box.height() * 0.25, -box.width() * 0.2, -box.height() * 0.25)));
}

void drawPage(QPainter& p, const QRectF& box)
{
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 2));
    // The lines follow from the box height: at 21 they fall 6, 11 and 16 below the top, and the
    // next, at 21, fails the limit of 18.
    for (qreal y = box.top() + 6; y < box.bottom() - 3; y += 5)
        p.drawLine(QPointF(box.left() + 4, y), QPointF(box.right() - 4, y));
}
} // namespace

VQ_IMAGE("folder.png", 32, 32)
{
    drawFolder(p, QRectF(2, 4, 28, 24));
}

VQ_IMAGE("actionOpen.png", 32, 32)
{
    drawFolder(p, QRectF(2, 6, 26, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(actionGreen);
    p.drawPath(Shapes::upArrow(QRectF(17, 1, 14, 16)));
}

VQ_IMAGE("actionSave.png", 32, 32)
{
    p.setPen(QPen(actionBlue.darker(150), 1.5));
    p.setBrush(actionBlue);
    QPainterPath disk;
    disk.addPolygon(QPolygonF({QPointF(3, 3), QPointF(25, 3), QPointF(29, 7), QPointF(29, 29), QPointF(3, 29)}));
    // Closes the left edge, which the pen would otherwise leave out.
    disk.closeSubpath();
    p.drawPath(disk);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 4, 15, 9));
    p.setBrush(actionBlue.darker(130));
    p.drawRect(QRectF(18, 5, 3, 6));
    p.setBrush(QColor(0xe8, 0xe8, 0xe8));
    p.drawRect(QRectF(7, 18, 18, 10));
}

VQ_IMAGE("arrowUp.png", 32, 32)
{
    p.setPen(Qt::NoPen);
    p.setBrush(actionGreen);
    p.drawPath(Shapes::upArrow(QRectF(5, 3, 22, 26)));
}

VQ_IMAGE("arrowDown.png", 32, 32)
{
    // Turns y into 32 - y. The arrow's box spans 3 to 29 and maps onto itself, so this arrow sits
    // at the same height as the one in arrowUp.png. If the box is moved, the two no longer line
    // up.
    p.translate(0, 32);
    p.scale(1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(actionGreen);
    p.drawPath(Shapes::upArrow(QRectF(5, 3, 22, 26)));
}

VQ_IMAGE("clearRange.png", 32, 32)
{
    p.setPen(QPen(warningRed, 5.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 7), QPointF(25, 25));
    p.drawLine(QPointF(25, 7), QPointF(7, 25));
}

VQ_IMAGE("deleteVariant.png", 32, 32)
{
    const QColor can(0x6b, 0x74, 0x80);
    p.setPen(QPen(can.darker(130), 1.5));
    p.setBrush(can.lighter(130));
    QPainterPath body;
    body.addPolygon(QPolygonF({QPointF(7, 10), QPointF(25, 10), QPointF(23, 30), QPointF(9, 30)}));
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(can);
    p.drawRoundedRect(QRectF(4, 5, 24, 4), 1, 1);
    p.drawRect(QRectF(12, 2, 8, 3));
    p.setPen(QPen(can.darker(130), 2.5));
    for (qreal x : {12.5, 16.0, 19.5})
        p.drawLine(QPointF(x, 14), QPointF(x, 26));
}

VQ_IMAGE("editVariant.png", 32, 32)
{
    // The pencil is drawn upright around the origin with its tip down, then turned 45 degrees
    // clockwise about the icon's centre. The tip at (0, 15) ends up near (5.4, 26.6), at the lower
    // left.
    p.translate(16, 16);
    p.rotate(45);
    p.setPen(QPen(QColor(0x7a, 0x55, 0x10), 1.5));
    p.setBrush(QColor(0xf5, 0xb8, 0x2e));
    p.drawRect(QRectF(-4.5, -13, 9, 20));
    p.setBrush(QColor(0xe0, 0x86, 0x8a));
    p.drawRect(QRectF(-4.5, -16, 9, 3));
    p.setBrush(QColor(0xf3, 0xdc, 0xb0));
    p.drawPolygon(QPolygonF({QPointF(-4.5, 7), QPointF(4.5, 7), QPointF(0, 15)}));
    p.setPen(Qt::NoPen);
    p.setBrush(outline);
    // The lead has to fit the wooden cone: at y = 12 the cone's half-width is 4.5 * 3 / 8, about
    // 1.7.
    p.drawPolygon(QPolygonF({QPointF(-1.7, 12), QPointF(1.7, 12), QPointF(0, 15)}));
}

VQ_IMAGE("colors.png", 32, 32)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    const struct
    {
        QPointF centre;
        QColor colour;
    } spots[] = {{{11, 11}, QColor(0xe5, 0x39, 0x35)},
                 {{21, 11}, QColor(0xfb, 0xc0, 0x2d)},
                 {{11, 21}, QColor(0x1e, 0x88, 0xe5)},
                 {{21, 21}, QColor(0x43, 0xa0, 0x47)}};
    // The discs are opaque and overlap: neighbours are 10 apart with a radius of 8. The order of
    // the array therefore decides which lies on top, the last one being uppermost.
    for (const auto& spot : spots) {
        p.setBrush(spot.colour);
        p.drawEllipse(spot.centre, 8, 8);
    }
}

VQ_IMAGE("dice.png", 32, 32)
{
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(Shapes::roundedBox(QRectF(3, 3, 26, 26), 5));
    p.setPen(Qt::NoPen);
    p.setBrush(warningRed);
    for (QPointF pip : {QPointF(10, 10), QPointF(22, 10), QPointF(16, 16), QPointF(10, 22), QPointF(22, 22)})
        p.drawEllipse(pip, 3, 3);
}

VQ_IMAGE("selectSingleCards.PNG", 32, 32)
{
    // The restore lets the second card's position count from the icon's corner; otherwise it would
    // be measured in the first card's turned coordinates.
    p.save();
    p.translate(12, 17);
    p.rotate(-14);
    drawCardShape(p, QRectF(-8, -12, 16, 23), 's');
    p.restore();
    p.translate(21, 16);
    p.rotate(10);
    drawCardShape(p, QRectF(-8, -12, 16, 23), 'h');
}

VQ_IMAGE("selectRange.png", 32, 32)
{
    // Lights the diagonal and what lies to its right, 10 of the 16 squares.
    Shapes::rangeGrid(p, QRectF(2, 2, 28, 28), 4, rangeOn, rangeOff, [](int row, int column) { return row <= column; });
}

VQ_IMAGE("handSelectionTreeRange.PNG", 32, 32)
{
    // The first condition lights 10 squares of the upper left triangle; the second adds (2, 2) and
    // (3, 3), which makes 12 of 16.
    Shapes::rangeGrid(p, QRectF(2, 2, 28, 28), 4, QColor(0x4c, 0x9a, 0xe0), rangeOff,
                      [](int row, int column) { return row + column <= 3 || row == column; });
}

VQ_IMAGE("invertRange.png", 32, 32)
{
    Shapes::rangeGrid(p, QRectF(2, 2, 28, 28), 4, rangeOn, rangeOff,
                      [](int row, int column) { return (row + column) % 2 == 0; });
}

VQ_IMAGE("determineRange.PNG", 32, 32)
{
    Shapes::rangeGrid(p, QRectF(1, 1, 22, 22), 3, rangeOn, rangeOff, [](int row, int column) { return row <= column; });
    // The handle comes before the lens, which covers its upper end. The glass is only partly
    // opaque, so the grid shows through.
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 22), QPointF(29, 29));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.5));
    p.setBrush(QColor(0xcf, 0xe6, 0xff, 180));
    p.drawEllipse(QPointF(17, 17), 7.5, 7.5);
}

VQ_IMAGE("undo.png", 32, 32)
{
    drawTurnArrow(p, false);
}
VQ_IMAGE("redo.png", 32, 32)
{
    drawTurnArrow(p, true);
}

VQ_IMAGE("copy.png", 32, 32)
{
    // The rear page goes first; the second, 9 to the right and 6 lower, hides part of it.
    drawPage(p, QRectF(3, 3, 17, 21));
    drawPage(p, QRectF(12, 9, 17, 21));
}

// The program's own mark: a card with a "V" on green felt.
VQ_IMAGE("velmarquint-Logo-small.png", 64, 64)
{
    // drawLogo finds this image by its name and runs the same drawing under a scale for the other
    // logo sizes. Keep to 64 x 64 coordinates and to transforms that add to the current one;
    // setting an absolute transform here would undo that scale.
    QLinearGradient felt(0, 0, 0, 64);
    felt.setColorAt(0, QColor(0x23, 0x8a, 0x5c));
    felt.setColorAt(1, QColor(0x0f, 0x4a, 0x31));
    p.setPen(Qt::NoPen);
    p.setBrush(felt);
    p.drawPath(Shapes::roundedBox(QRectF(1, 1, 62, 62), 12));
    p.translate(32, 33);
    p.rotate(-8);
    p.setPen(QPen(QColor(0x0b, 0x3a, 0x26), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(Shapes::roundedBox(QRectF(-16, -23, 32, 46), 5));
    QPainterPath v;
    v.moveTo(-10, -14);
    v.lineTo(0, 13);
    v.lineTo(10, -14);
    p.setPen(QPen(QColor(0xc6, 0x1f, 0x2a), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The path is open, and a brush would fill the area between the two strokes.
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
}
