#pragma once

#include "calculation/ThreadHandle.h"

#include <QLinearGradient>
#include <QPointer>
#include <QWidget>

#include <array>
#include <string>

class QCPBars;
class QComboBox;
class QCustomPlot;
class QPushButton;
class ThreadPool;

// How the equity of one player's range against the other's changes with the next board card: one bar per card that
// can come on the turn (after the flop) or on the river (after flop and turn), the 13 ranks along the x axis with the
// four suits side by side. The user starts an analysis; its equities are computed one card after the other through
// the thread pool, and the chart fills in card by card as they arrive.
class EquityEvolutionTab : public QWidget
{
    Q_OBJECT

public:
    explicit EquityEvolutionTab(QWidget* parent = nullptr);
    // Stops a running request: nobody would take its result.
    ~EquityEvolutionTab() override;

    void setThreadPool(ThreadPool* pool);
    // The main window hands the inputs over on every switch to the tab and on every change while it is current.
    // Inputs equal to the stored ones change nothing, so a running analysis runs on. Different ones stop the analysis
    // and empty the chart, whose bars would no longer belong to them, and enable the turn analysis from a flop on and
    // the river analysis from a turn on.
    void setCalculationInput(const std::string& range1, const std::string& range2, const std::string& board,
                             const std::string& dead);

private slots:
    void analyzeTurnCards();
    void analyzeRiverCards();
    void abortCurrentCalculation();
    void onFinishedTurnCalculation(const ThreadHandle& handle, const LongedEvaluation& result);
    void onFinishedRiverCalculation(const ThreadHandle& handle, const LongedEvaluation& result);

private:
    using ResultSlot = void (EquityEvolutionTab::*)(const ThreadHandle&, const LongedEvaluation&);

    void setupUi();
    void retranslateUi();
    void setupChart();

    void startAnalysis(int prefixLength, ResultSlot resultSlot);
    void advanceToNextCard(int prefixLength);
    void requestCurrentCard(int prefixLength);
    void processCardResult(const LongedEvaluation& result, int prefixLength);
    void addCardEquity(double value);
    bool isCalculationRunning() const;
    std::string firstRangeText() const;
    std::string secondRangeText() const;

    std::string range1Text;
    std::string range2Text;
    std::string boardText;
    std::string deadText;
    // Character position in the card order of the candidate being computed; past the end when none is.
    int cardIndex;
    std::array<QCPBars*, 4> suitBars{};
    QPointer<ThreadPool> threadPool;
    // Created only when a request starts, so it never names a request that does not run.
    EquityCalculationHandle currentHandle;

    QComboBox* rangeOf = nullptr;
    QPushButton* analyzeTurnsButton = nullptr;
    QPushButton* analyzeRiversButton = nullptr;
    QCustomPlot* graph = nullptr;
    std::array<QLinearGradient, 4> suitGradients;
};
