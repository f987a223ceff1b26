/*
 * Cuts single faces out of the card sheet and wraps them as list items. A suit index becomes a
 * sheet row, and row and value index become a source rectangle. create() paints that rectangle
 * onto a pixmap of its own; card text is parsed first and then takes the same path.
 */
#include "input/cards/Card.h"

#include "foundation/look/DesktopScaling.h"

#include <QPainter>

#include <stdexcept>

Card::Card(const QPixmap& face, const PlayingCard& card) : QListWidgetItem(QIcon(face), QString()), card(card) {}

Card::~Card() = default;

Card* Card::create(const QPixmap& sheet, const PlayingCard& card)
{
    // Painted rather than copied: a copy of a rectangle off the sheet would give the whole sheet, not an empty face.
    QPixmap face(QSize(18, 25) * sheet.devicePixelRatio());
    face.setDevicePixelRatio(sheet.devicePixelRatio());
    // A new pixmap starts with undefined content, and the row for any suit paints nothing over it.
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.drawPixmap(QPointF(0, 0), sheet, faceOnSheet(sheet, card.GetValueIndex(), spriteRow(card.GetSuitIndex())));
    painter.end();
    return new Card(face, card);
}

Card* Card::createFromText(const QPixmap& sheet, const QString& text)
{
    return create(sheet, PlayingCard(text.toStdString()));
}

int Card::spriteRow(int suitIndex)
{
    switch (suitIndex) {
    case 0:
        return 4;
    case 1:
        return 3;
    case 2:
        return 0;
    case 3:
        return 1;
    case 4:
        return 2;
    default:
        throw std::runtime_error("Unknown suit.");
    }
}

QPixmap Card::loadCardSheet()
{
    return sharpImage(QStringLiteral(":/newCards.png"));
}

QRectF Card::faceOnSheet(const QPixmap& sheet, int value, int row)
{
    // At ratio 2, value 2 in row 1 starts at x 72, y 50 and measures 36 x 50.
    const qreal ratio = sheet.devicePixelRatio();
    return QRectF(value * 18 * ratio, row * 25 * ratio, 18 * ratio, 25 * ratio);
}

QString Card::getCardText() const
{
    return QString::fromStdString(card.GetText());
}
