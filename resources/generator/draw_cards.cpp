// The card sprite sheet and the suit images of the suit selection table.
#include "Image.h"
#include "Shapes.h"

#include <QFont>

namespace {
void drawFace(QPainter& p, const QRectF& face, const QString& rank, char suit)
{
    const QColor colour = Shapes::suitColour(suit);
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour);
    p.drawPath(Shapes::roundedBox(face.adjusted(0.5, 0.5, -0.5, -0.5), 2.5));

    QFont font("DejaVu Sans Condensed");
    font.setBold(true);
    font.setPixelSize(rank.size() > 1 ? 10 : 12);
    font.setLetterSpacing(QFont::AbsoluteSpacing, rank.size() > 1 ? -1 : 0);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(face.left(), face.top() + 1, face.width(), 13), Qt::AlignCenter, rank);

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(Shapes::suitSymbol(suit, QRectF(face.left() + 4.5, face.top() + 14, 9, 9)));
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
