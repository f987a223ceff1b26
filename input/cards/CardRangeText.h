#pragma once

#include <QLineEdit>

class CardRange;
class InputProblemMark;

// A line edit in which the cards of its paired list are typed. Confirming the text (Enter or leaving the field)
// refills the list from it and shows the cards kept, normalised; what it left out (no card, typed twice, held by
// another group) it names in its tooltip and a red frame until its text changes.
class CardRangeText : public QLineEdit
{
    Q_OBJECT

public:
    explicit CardRangeText(QWidget* parent);
    ~CardRangeText() override;

    void setCardRange(CardRange* list) { cardRange = list; }
    CardRange* getCardRange() const { return cardRange; }

    // Empties the paired list (its signals blocked), refills it from the text and writes its cards back.
    void updateCardRangeFromText();

signals:
    void doubleClicked();
    // The text was confirmed and the paired list refilled from it.
    void cardsConfirmed();

public slots:
    void onTextChanged();
    void UpdateFromCardRange();
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CardRange* cardRange = nullptr;
    InputProblemMark* problemMark;
};
