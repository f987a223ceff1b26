#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>

class CardRange;
class CardRangeText;
class QLabel;
class QPushButton;
namespace Utils::UI {
class NoPaintFilter;
}

// The strip in which the board (flop, turn, river) and the dead cards are entered: per group a text field, a card list
// and buttons to pick, deal at random and clear. It keeps the streets consistent (no turn without a full flop, no
// river without a turn, no card twice) and announces every change of the cards by changeOccured.
class BoardCardsWidget : public QWidget
{
    Q_OBJECT

public:
    // Adjusts the street controls after the widget's own rules: flop, turn and river select buttons, lists and fields.
    using StateCallback = std::function<void(QPushButton*, QPushButton*, QPushButton*, CardRange*, CardRange*,
                                             CardRange*, CardRangeText*, CardRangeText*, CardRangeText*)>;

    explicit BoardCardsWidget(QWidget* parent);
    ~BoardCardsWidget() override;

    // Flop, turn and river cards run together, two characters per card (0 to 10 characters).
    QString getBoardText() const;
    // The dead cards, two characters per card.
    QString getDeadCardsText() const;
    // Loads the board (characters 0-5 flop, 6-7 turn, 8-9 river) and the dead cards without announcing them; invalid
    // and repeated cards are dropped, and at most 21 dead cards are kept.
    void setCards(const QString& board, const QString& dead);
    // Clears the flop (and so the turn and river) and then the dead cards, announcing each.
    void clearFlopAndDeadCards();
    void setStateCallback(StateCallback callback);
    // Applies the street rules and then the state callback, as after every change of the cards; owners call it when
    // the callback's own rules change.
    void refreshStates();
    // Hidden dead cards keep their place but are neither drawn nor reachable.
    void setDeadCardsShown(bool shown);

    // `count` cards drawn with the program's Qt-side generator from the deck less `excluded` (card text) and each
    // other; fewer only when the deck runs out.
    static QString randomCards(const QString& excluded, int count);

signals:
    void changeOccured();

private slots:
    void onSelectFlopCards();
    void onSelectTurnCard();
    void onSelectRiverCard();
    void onSelectDeadCards();
    void onClearFlopCards();
    void onClearTurnCard();
    void onClearRiverCard();
    void onClearDeadCards();
    void onShuffleFlop(bool withoutSignals);
    void onShuffleFlop();
    void onShuffleTurn(bool withoutSignals);
    void onShuffleTurn();
    void onShuffleRiver();
    void onShuffleDeadcards();

private:
    enum GroupIndex { Flop, Turn, River, Dead };
    struct Group
    {
        CardRangeText* text = nullptr;
        CardRange* list = nullptr;
        QPushButton* select = nullptr;
        QPushButton* shuffle = nullptr;
        QPushButton* clear = nullptr;
        QString title;
        // The list's cards when the last change was announced (or loaded).
        QString announced;
    };

    void setupUi();
    void retranslateUi();
    void wireGroup(GroupIndex index);
    Group* groupOf(const CardRange* list);

    void rememberAnnouncedCards();
    void announceChange();
    void onCardsTextChanged(GroupIndex index);
    void onCardsConfirmed(GroupIndex index);
    void selectCardsFor(GroupIndex index);
    void selectNextCards(CardRange* next);
    void clearGroup(GroupIndex index);
    void dealInto(GroupIndex index, const QString& excluded, bool blockListSignals);

    QPixmap cardSheet;
    StateCallback stateCallback;
    Utils::UI::NoPaintFilter* noPaintFilter;
    std::array<Group, 4> groups;
    QLabel* deadCardsLabel = nullptr;
    // While setCards runs: a focused field that loses the focus to it confirms nothing.
    bool loading = false;
};
