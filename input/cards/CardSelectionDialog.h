#pragma once

#include "Range/PlayingCard.h"

#include <QDialog>

#include <set>

class CardRange;
class CardSelectionTable;
class QCheckBox;
class QPushButton;

// The card picker. For a group of the board widget it gets the group's limit and the other three groups' lists (the
// group's own slot null): their cards are blocked, and Back and Next move on to the neighbouring street. Without any
// lists it picks two hole cards, and OK needs exactly two.
class CardSelectionDialog : public QDialog
{
    Q_OBJECT

public:
    CardSelectionDialog(unsigned maxCards, CardRange* flopList, CardRange* turnList, CardRange* riverList,
                        CardRange* deadList);
    ~CardSelectionDialog() override;

    // Selects the card (two-character text) as a click would, within the limit and the blocked cards.
    void selectCard(const QString& text);
    // The selection in card order (aces first, then by suit d, h, s, c).
    const std::set<PlayingCard>& selectedCards() const;
    // The list the user moved on to with Back or Next; null otherwise.
    CardRange* getNextList() const { return nextList; }

public slots:
    void goToPreviousRange();
    void goToNextRange();
    void reactToSelectionChange(unsigned count);
    void unselectCheckboxToggled(bool unselects);

private:
    void setupUi();
    void retranslateUi();
    bool isTwoCardUse() const { return !flopList && !turnList && !riverList && !deadList; }

    CardSelectionTable* table;
    QCheckBox* unselectCardsWithRightMouseButton;
    QPushButton* previousRangeButton;
    QPushButton* nextRangeButton;
    QPushButton* randomButton;
    QPushButton* okButton;
    QPushButton* cancelButton;

    CardRange* flopList;
    CardRange* turnList;
    CardRange* riverList;
    CardRange* deadList;
    CardRange* nextList = nullptr;
};
