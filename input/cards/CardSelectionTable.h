#pragma once

#include "Range/PlayingCard.h"

#include <QLabel>
#include <QPixmap>

#include <set>

// The whole deck as a picture: 13 columns (ace to deuce) by 4 rows (hearts, spades, clubs, diamonds) of 22 x 29 cells.
// Clicking and dragging selects or unselects cards up to a limit; blocked cards are faded and cannot be selected.
class CardSelectionTable : public QLabel
{
    Q_OBJECT

public:
    explicit CardSelectionTable(QWidget* parent);
    ~CardSelectionTable() override;

    // Selects the card unless it is blocked or the selection is full; emits SelectionChanged unless blocked.
    void selectCard(const PlayingCard& card);
    void selectCardByText(const QString& text);
    // Unselects the card if selected; emits SelectionChanged in any case. By value: callers may pass a card that
    // lives in the selection itself, which the erase frees.
    void unselectCard(PlayingCard card);
    // Blocks and fades the card; emits nothing.
    void blockCard(const QString& text);

    // The card in the cell under (x, y); positions off the grid fold to column 0 (ace) or row 0 (hearts).
    static PlayingCard cardAt(int x, int y);
    // The grid row of a suit index 1..4 (d, h, s, c) and back; other values throw std::runtime_error.
    static int suitToRow(int suitIndex);
    static int rowToSuit(int row);

    const std::set<PlayingCard>& getSelectedCards() const { return selectedCards; }
    const std::set<PlayingCard>& getBlockedCards() const { return blockedCards; }
    unsigned getSelectionLimit() const { return selectionLimit; }
    void setSelectionLimit(unsigned limit) { selectionLimit = limit; }
    void setUnselectWithRightButton(bool unselects) { unselectWithRightButton = unselects; }

public slots:
    void SelectRandomCards();

signals:
    void SelectionChanged(unsigned markedCards);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    enum class Look { Normal, Selected, Blocked };
    void drawCard(const PlayingCard& card, Look look);
    void applyStroke(QMouseEvent* event);

    std::set<PlayingCard> selectedCards;
    std::set<PlayingCard> blockedCards;
    QPixmap canvas;
    QPixmap cardSheet;
    unsigned selectionLimit = 52;
    bool unselectWithRightButton = true;
    bool strokeStarting = true;
    bool strokeSelects = true;
};
