#pragma once

#include "Range/PlayingCard.h"

#include <QListWidgetItem>
#include <QPixmap>

// One card of a card list: its face, cut from the card sheet, as the item's icon, and no text.
class Card : public QListWidgetItem
{
public:
    Card(const QPixmap& face, const PlayingCard& card);
    ~Card() override;

    // The item for `card`, its face cut from `sheet`; the caller owns it until a list takes it.
    static Card* create(const QPixmap& sheet, const PlayingCard& card);
    // The same from two-character card text; throws std::runtime_error when the text is no card.
    static Card* createFromText(const QPixmap& sheet, const QString& text);

    // The sheet row of a suit index (0 any suit, 1 d, 2 h, 3 s, 4 c). Any suit maps below the sheet, giving an empty
    // face; other indices throw std::runtime_error "Unknown suit.".
    static int spriteRow(int suitIndex);
    // The card sheet: 13 columns of 18 x 25 faces, ace to deuce, rows hearts, spades, clubs, diamonds; drawn at twice
    // the size on screens with more device pixels.
    static QPixmap loadCardSheet();
    // The face of value index `value` in sheet row `row`, in the sheet's own (device) pixels.
    static QRectF faceOnSheet(const QPixmap& sheet, int value, int row);

    const PlayingCard& getCard() const { return card; }
    QString getCardText() const;

private:
    PlayingCard card;
};
