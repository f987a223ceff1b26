#pragma once

#include <QLineEdit>
#include <QPointer>

class CardRange;
class InputProblemMark;

// A line edit in which the cards of its paired list are typed. Confirming the text (Enter or leaving the field)
// refills the list from it and shows its cards normalised. A text with a part the list cannot take (no card, typed
// twice, held by another group) leaves the list as it was: the field shows the cards it kept, names the rest in its
// tooltip and a red frame, and takes nothing more, however often it is confirmed, until its text changes.
class CardRangeText : public QLineEdit
{
    Q_OBJECT

public:
    explicit CardRangeText(QWidget* parent);
    ~CardRangeText() override;

    void setCardRange(CardRange* list) { cardRange = list; }
    CardRange* getCardRange() const { return cardRange; }

    // When the paired list can take every card of the text: empties it (its signals blocked), refills it from the
    // text, writes its cards back and returns true. Otherwise leaves it as it is, shows the cards it would have kept,
    // names the rest and returns false.
    bool updateCardRangeFromText();

signals:
    void doubleClicked();
    // The text was confirmed and the paired list refilled from it.
    void cardsConfirmed();

public slots:
    void onTextChanged();
    void UpdateFromCardRange();
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Null once the list is destroyed: a field may lose the focus, and confirm, while its owner goes.
    QPointer<CardRange> cardRange;
    InputProblemMark* problemMark;
};
