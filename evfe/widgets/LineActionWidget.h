#pragma once

#include "calculation/ThreadHandle.h"
#include "calculation/ThreadPool.h"
#include "evfe/widgets/Investments.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <string>

class HandRangeLine;
class LineAction;
class QDoubleSpinBox;
class QLabel;
class QMovie;
class QPushButton;
namespace Range {
class HandRange;
class TreeNode;
} // namespace Range

// One row of the EV/FE tab: edits the range (and size) of one action of the variant on screen and, for a reaction,
// shows both players' equities and EVs. The equities come from the thread pool; the row keeps only the result of
// the request it started last.
//
// Nothing is owned but the widgets: the action and its range node belong to the variant, the opposing range to the
// first action's row, the player's range root to the main window's tree, the pool to the main window.
class LineActionWidget : public QWidget
{
    Q_OBJECT

public:
    // Writes the money values into the action (each followed by an EV update) but starts nothing: the tab's
    // UpdateOtherRange and UpdateBoardConstraints count and calculate.
    LineActionWidget(const QString& playerName, Range::TreeNode* playerRangeRoot, float deadMoney,
                     float player1sEffectiveStack, float player2sEffectiveStack, float rakePercent, float rakeCap,
                     LineAction* action, ThreadPool* threadPool, bool createDetermineButton, QWidget* parent = nullptr);
    // Terminates a running request, so that no result arrives for a row that is gone.
    ~LineActionWidget() override;

    // The bounds of what the user may give the size. They never move the size the box shows: a size outside them
    // (from a hand or a file) is kept and marked until the user changes it, and what he enters is held to them.
    void setSizeMinimum(double minimum);
    void setSizeMaximum(float maximum);
    const Investments::SizeBounds& getSizeBounds() const { return sizeBounds; }
    bool isSizeOutOfBounds() const;
    // Shows or hides the EV labels by the option "Show EV of Single Reactions"; nothing on the first action's row.
    void updateShowEVOfSingleReactions();
    // Colours the EVs by the colour coding the settings hold now, unless a request runs: its result will.
    void refreshEvColors() { recalculateUnlessRunning(); }

    const QString& getPlayerName() const { return playerName; }
    LineAction* getAction() const { return action; }
    HandRangeLine* getRangeLine() const { return rangeLine; }
    // Null on rows whose action has no size of its own.
    QDoubleSpinBox* getSizeBox() const { return sizeBox; }
    // Reaction rows only; null on the first action's row.
    bool hasResultPanel() const { return placeholderLabel != nullptr; }

signals:
    void RangeChanged(LineActionWidget& row);
    void RangeChanged(const Range::HandRange& range);
    void EquityCalculationStarted();
    void EquityCalculationFinished();
    void SizeChanged(double size);

public slots:
    // Keeps the address of `otherRange`, which must outlive the row (the first action row's node range).
    void UpdateOtherRange(const Range::HandRange& otherRange);
    void UpdateBoardConstraints(const std::string& board, const std::string& deadCards);
    void UpdatePreviousMoney(double previousMoney);
    void UpdateDeadMoney(double deadmoney);
    void UpdateRakePercentage(double rakePercentage);
    void UpdateRakeCap(double rakeCap);
    void UpdatePlayer1sLastInvestment(double lastInvestment);
    void UpdatePlayer2sLastInvestment(double lastInvestment);
    void UpdatePlayer1sEffectiveStackLeft(double effectiveStackLeft);
    void UpdatePlayer2sEffectiveStackLeft(double effectiveStackLeft);
    void RecalculateEV();
    void ValidateRange();
    void DetermineRange();
    void OpenRangeSelectionDialog();
    void ClearRange();

private slots:
    void reactToThisRangeChange();
    void reactToThisSizeChange();
    void holdEnteredSizeToBounds();
    void reactToFinishedEquityCalculation(const ThreadHandle& handle, const LongedEvaluation& result);
    void onSelectGroupContextMenu();
    void onApplyRangeFromAction();

private:
    enum ValueLabel { EquityP1, EquityP2, EvP1, EvP2 };

    void setupUi(bool createDetermineButton);
    QWidget* createControlStrip(bool createDetermineButton);
    QWidget* createResultPanel();
    void retranslateUi();

    bool isCalculationRunning() const;
    // Money values and sizes recompute the EVs only while no request runs; its result will.
    void recalculateUnlessRunning();
    void writeLineRangeIntoAction();
    void updateRangeCombinations();
    void startEquityCalculation();
    void showValuesAsUnknown();
    void applySizeBounds();

    QString playerName;
    const Range::HandRange* otherRange = nullptr;
    std::string board;
    std::string deadCards;
    LineAction* action;
    QPushButton* groupCopyButton = nullptr;
    QPushButton* selectRangeButton = nullptr;
    QPushButton* clearRangeButton = nullptr;
    QPushButton* determineRangeButton = nullptr; // only when asked for
    QDoubleSpinBox* sizeBox = nullptr;
    Investments::SizeBounds sizeBounds;
    // Set while the stored size is put into the box, and after the user changed it until his edit is finished.
    bool showingStoredSize = false;
    bool sizeEdited = false;
    HandRangeLine* rangeLine = nullptr;
    Range::TreeNode* playerRangeRoot;
    QLabel* placeholderLabel = nullptr;
    std::array<QLabel*, 4> captions{};
    std::array<QLabel*, 4> valueLabels{};
    QMovie* loadingMovie = nullptr;
    EquityCalculationHandle equityHandle;
    // Guarded: a pool that went first must not be asked about the row's request.
    QPointer<ThreadPool> threadPool;
};
