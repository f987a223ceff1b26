// The card sprite sheet and the suit images of the suit selection table.
#include "Image.h"
#include "Shapes.h"

#include <QFont>

namespace {
void drawFace(QPainter& p, const QRectF& face, const QString& rank, char suit)
{
    // White faces with the rank and suit in the suit's colour: a selected card (darkened) or a blocked one (faded)
    // stands out in every suit, black included.
    const QColor colour = Shapes::suitColour(suit);
    p.setPen(QPen(QColor(0x8c, 0x8c, 0x8c), 1));
    p.setBrush(Qt::white);
    p.drawPath(Shapes::roundedBox(face.adjusted(0.5, 0.5, -0.5, -0.5), 2.5));

    // The rank as an outline: every rank at the height of capitals, tops aligned; a tail below the line (J, Q) may
    // reach a little into the gap above the suit and shrinks the glyph only beyond that.
    QFont font("DejaVu Sans Condensed");
    font.setBold(true);
    font.setPixelSize(40);
    QPainterPath capitals;
    capitals.addText(0, 0, font, "A");
    QPainterPath glyphs;
    glyphs.addText(0, 0, font, rank);
    const QRectF cap = capitals.boundingRect();
    const QRectF bounds = glyphs.boundingRect();
    const QRectF box(face.left() + 2, face.top() + 2.5, face.width() - 4, 9.5);
    const qreal lowest = box.bottom() + 1.2;
    qreal scale = qMin(box.width() / bounds.width(), box.height() / cap.height());
    scale = qMin(scale, (lowest - box.top()) / (bounds.bottom() - cap.top()));
    QTransform fit;
    fit.translate(box.center().x() - bounds.center().x() * scale, box.top() - cap.top() * scale);
    fit.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(fit.map(glyphs));

    p.drawPath(Shapes::suitSymbol(suit, QRectF(face.left() + 4, face.top() + 13.5, 10, 10)));
}
} // namespace

// 13 columns A..2, rows hearts, spades, clubs, diamonds; faces 18 x 25 without spacing.
VQ_IMAGE("newCards.png", 234, 100)
{
    const QStringList ranks = {"A", "K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2"};
    const char suits[] = {'h', 's', 'c', 'd'};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 13; ++column)
            drawFace(p, QRectF(column * 18, row * 25, 18, 25), ranks[column], suits[row]);
}

namespace {
// A suit image of the suit selection table: two of them stand side by side in a 50 x 30 cell.
void drawSuit(QPainter& p, char suit, bool transparent)
{
    if (transparent)
        p.setOpacity(0.28);
    p.setPen(Qt::NoPen);
    p.setBrush(Shapes::suitColour(suit));
    p.drawPath(Shapes::suitSymbol(suit, QRectF(3, 4, 19, 22)));
}
} // namespace

VQ_IMAGE("diamond.PNG", 25, 30)
{
    drawSuit(p, 'd', false);
}
VQ_IMAGE("heart.PNG", 25, 30)
{
    drawSuit(p, 'h', false);
}
VQ_IMAGE("spade.PNG", 25, 30)
{
    drawSuit(p, 's', false);
}
VQ_IMAGE("club.PNG", 25, 30)
{
    drawSuit(p, 'c', false);
}
VQ_IMAGE("transparentDiamond.png", 25, 30)
{
    drawSuit(p, 'd', true);
}
VQ_IMAGE("transparentHeart.png", 25, 30)
{
    drawSuit(p, 'h', true);
}
VQ_IMAGE("transparentSpade.png", 25, 30)
{
    drawSuit(p, 's', true);
}
VQ_IMAGE("transparentClub.png", 25, 30)
{
    drawSuit(p, 'c', true);
}
