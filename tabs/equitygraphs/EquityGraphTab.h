#pragma once

#include "calculation/ThreadHandle.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <string>

class QCheckBox;
class QCustomPlot;
class QPushButton;
class ThreadPool;

namespace Range {
class HandRange;
}

// The equity of every hand of each player's range against the whole range of the other player, as a step curve that
// falls from the best hand at the left to the worst at the right: player 1 red, player 2 blue, optionally cumulated.
// The user starts the calculation: two win evaluations by hand, side by side, drawn once both are in.
class EquityGraphTab : public QWidget
{
    Q_OBJECT

public:
    explicit EquityGraphTab(QWidget* parent = nullptr);
    // Requests that still run are left to the pool; their results no longer reach the tab.
    ~EquityGraphTab() override;

    // Connects the pool's results once, however often the main window hands the pool over.
    void setThreadPool(ThreadPool* pool);
    // Kept for the next calculation, which the user starts; the range texts are read from the ranges at that moment.
    // The ranges belong to the main window and must outlive the tab.
    void setCalculationInput(Range::HandRange* range1, Range::HandRange* range2, const std::string& board,
                             const std::string& dead);

    // Takes the plot away and stops its calculation: the analysis now shows another scenario.
    void dropPlot();

public slots:
    // Starts a calculation, or stops the one that is awaited.
    void onCalculationButtonClicked();
    void onCalculationFinished(const ThreadHandle& handle, const WinEvaluationsByHand& evaluations);
    void RedrawGraphs();

private:
    void setupUi();
    void showLegendOfCurves();
    void retranslateUi();

    QPointer<ThreadPool> threadPool;
    Range::HandRange* range1 = nullptr;
    Range::HandRange* range2 = nullptr;
    // Results of the two started requests still awaited: 2 after a start, 0 when none is. It alone tells a press to
    // start or to stop, since a stopped request counts as running until its task has returned.
    int pendingResults = 0;
    std::string boardText;
    std::string deadText;
    std::array<WinEvaluationByHandHandle, 2> playerHandles;
    std::array<WinEvaluationsByHand, 2> playerEvaluations;
    // The dead cards the evaluations ran with: they decide how many combinations a hand class still has.
    std::string evaluatedDeadText;
    // Whether the evaluations belong to a plot still shown, which the cumulation box redraws.
    bool plotted = false;

    QCheckBox* cumulateEquities = nullptr;
    QPushButton* startCalculation = nullptr;
    QCustomPlot* graph = nullptr;
};
