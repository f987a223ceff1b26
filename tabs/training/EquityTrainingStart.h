#pragma once

#include "Range/HandRange.h"
#include "tabs/training/model/EquityTrainingTypes.h"

#include <QPointer>
#include <QWidget>

#include <array>

class BoardCardsWidget;
class CardRange;
class CardRangeText;
class HandRangeLine;
class QLabel;
class QPushButton;
class QRadioButton;
class ThreadPool;

// The first page of the equity training: Hero's range, one or two villain ranges, the board cards every deal shares
// and which board cards each deal gets at random. "Start Training" checks the inputs and hands copies of them on.
class EquityTrainingStart : public QWidget
{
    Q_OBJECT

public:
    explicit EquityTrainingStart(QWidget* parent);
    ~EquityTrainingStart() override;

    // Borrowed; only handed on to the range editor.
    void setThreadPool(ThreadPool* pool);
    // Fills the page with what a training was started with, so a cancelled training gives the inputs back.
    void setInputs(const Range::HandRange& hero, const Range::HandRange& villain1, const Range::HandRange& villain2,
                   const QString& board, EquityTrainingRandomness randomness);

signals:
    void trainingStarted(Range::HandRange heroRange, Range::HandRange villainRange1, Range::HandRange villainRange2,
                         const QString& board, const QString& deadCards, EquityTrainingRandomness randomness);

public slots:
    // The board widget's state callback: the turn and river parts follow the ticked randomness.
    void reactToRadioChanges(QPushButton& selectFlopCardsButton, QPushButton& selectTurnCardButton,
                             QPushButton& selectRiverCardButton, CardRange& flopCards, CardRange& turnCard,
                             CardRange& riverCard, CardRangeText& flopCardsText, CardRangeText& turnCardText,
                             CardRangeText& riverCardText);

private slots:
    void onStartTraining();
    void updateBoardForRanges();
    void onHeroSelectRange();
    void onHeroSelectCards();
    void onHeroClearRange();
    void onVillainRange1SelectRange();
    void onVillainRange1SelectCards();
    void onVillainRange1ClearRange();
    void onVillainRange2SelectRange();
    void onVillainRange2SelectCards();
    void onVillainRange2ClearRange();

protected:
    // Paints the style sheet's background, which a plain QWidget subclass leaves out.
    void paintEvent(QPaintEvent* event) override;

private:
    enum RowIndex { Hero, Villain1, Villain2 };
    struct RangeRow
    {
        QWidget* widget = nullptr;
        QLabel* label = nullptr;
        HandRangeLine* line = nullptr;
        QPushButton* selectRange = nullptr;
        QPushButton* selectCards = nullptr;
        QPushButton* clear = nullptr;
        QString title;
    };

    void setupUi();
    void retranslateUi();
    void wireRow(RowIndex index);
    void selectRange(RowIndex index);
    void selectCards(RowIndex index);
    void clearRange(RowIndex index);
    // The ticked randomness; none when no radio button is ticked.
    bool tickedRandomness(EquityTrainingRandomness& randomness) const;

    QPointer<ThreadPool> threadPool;
    Range::HandRange heroHandRange;
    Range::HandRange villainHandRange1;
    Range::HandRange villainHandRange2;

    std::array<RangeRow, 3> rows;
    BoardCardsWidget* boardCardsWidget = nullptr;
    QLabel* randomCardsLabel = nullptr;
    QWidget* inputs = nullptr;
    std::array<QRadioButton*, 4> randomButtons{};
    QPushButton* startTrainingButton = nullptr;
    QLabel* explanationLabel = nullptr;
};
