#pragma once

#include "input/cards/CardText.h"

#include <QListWidget>
#include <QPixmap>

#include <array>

// A horizontal list of card images. It refuses repeated cards and the cards of its sibling lists (the other groups of
// a board widget); it accepts no cards until its card sheet is set.
class CardRange : public QListWidget
{
    Q_OBJECT

public:
    explicit CardRange(QWidget* parent);
    ~CardRange() override;

    // The sheet the faces are cut from. The list keeps its own (shared) copy: a field's confirmation may still reach
    // the list while its owner is destroyed, after the owner's copy is gone.
    void setCardSheet(const QPixmap& sheet) { cardSheet = sheet; }

    // Appends the valid new cards of the text: no repeats within the text, none of the sibling lists. Cards already
    // in the list stay (and are not compared); the limit is not checked and nothing is emitted. Returns what it left
    // out; a taken card's holder is its sibling's place in linkedLists().
    QVector<CardText::RefusedCard> setCardsFromText(QString text);
    // The cards setCardsFromText would append, normalised, and what it would leave out; the list stays as it is.
    QStringList readCardsFromText(const QString& text, QVector<CardText::RefusedCard>& refused) const;
    // The cards' two-character texts in list order, run together.
    QString getText() const;

    // How many cards the list is meant to hold (52 unless set); the text fields and the picker honour it.
    unsigned maxCards() const { return maxCardCount; }
    void setMaxCards(unsigned count) { maxCardCount = count; }

    void setFlopList(CardRange* list) { flopList = list; }
    void setTurnList(CardRange* list) { turnList = list; }
    void setRiverList(CardRange* list) { riverList = list; }
    void setDeadList(CardRange* list) { deadList = list; }
    // The sibling lists in the order flop, turn, river, dead; the slot of the list's own role is null.
    std::array<CardRange*, 4> linkedLists() const { return {flopList, turnList, riverList, deadList}; }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap cardSheet;
    unsigned maxCardCount = 52;
    CardRange* flopList = nullptr;
    CardRange* turnList = nullptr;
    CardRange* riverList = nullptr;
    CardRange* deadList = nullptr;
};

// Whether the list holds the card (two-character text); false for a null list.
bool cardInList(const QString& card, const CardRange* list);

// Lays the list out as one row of card faces (18 × 25 icons) without selection, scrolling or drop indicator.
void showAsCardFaces(CardRange* list);
