#include "input/cards/Card.h"

#include <QPainter>

#include <stdexcept>

Card::Card(const QPixmap& face, const PlayingCard& card) : QListWidgetItem(QIcon(face), QString()), card(card) {}

Card::~Card() = default;

Card* Card::create(const QPixmap& sheet, const PlayingCard& card)
{
    // Painted rather than copied: a copy of a rectangle off the sheet would give the whole sheet, not an empty face.
    QPixmap face(18, 25);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.drawPixmap(0, 0, sheet, card.GetValueIndex() * 18, spriteRow(card.GetSuitIndex()) * 25, 18, 25);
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
    return QPixmap(":/newCards.png");
}

QString Card::getCardText() const
{
    return QString::fromStdString(card.GetText());
}
