#pragma once

#include "tabs/equitytable/EquityTableTabForm.h"
#include "tabs/equitytable/model/EquityTableFilter.h"

#include "calculation/ThreadHandle.h"
#include "calculation/ThreadPool.h"
#include "common/ProgramSettings.h"

#include <QPointer>
#include <QSettings>
#include <QWidget>

#include <cstdint>
#include <string>

class QMovie;

// How every hand of one player's range fares against the other range on the board: a sortable table of classes or
// combinations and the equity matrix, narrowed to an equity interval and a best-first percentile band. The filtered
// hands go to the clipboard as range text, the table to a semicolon-separated file.
class EquityTableTab : public QWidget
{
    Q_OBJECT

public:
    explicit EquityTableTab(QWidget* parent = nullptr);
    // Stores the user's choice of singular combinations.
    ~EquityTableTab() override;

    // Receives the pool's results from now on; handing the same pool over again changes nothing.
    void setThreadPool(ThreadPool* pool);
    // Stops the running request and evaluates the selected player's hands against the other range. The range texts
    // are expanded (classes and four-character combinations).
    void startCalculation(const std::string& range1, const std::string& range2, const std::string& board,
                          const std::string& dead);

public slots:
    // Starts the last inputs again.
    void Refresh();
    // Refills the table in the chosen mode, keeping the user's sort column and direction.
    void RefreshDetailTable();
    void ExportTableToCSV();
    void onEquityLowerBoundChange(double);
    void onEquityUpperBoundChange(double);
    void onPercentileLowerBoundChange(double);
    void onPercentileUpperBoundChange(double);
    void onCopyRangeToClipBoardButton();
    void onSingularCombinationsStateChanged();

private slots:
    void reactToFinishedCalculation(ThreadHandle handle, WinEvaluationsByHand winEvaluationsByHand);
    void UpdateDisplay();
    void createTableWithDetailHands(WinEvaluationsByHand winEvaluationsByHand);
    void createTableWithAggregatedHands(AggregatedHands aggregatedHands);

private:
    void connectForm();
    void applyFilters();
    void showLoading(bool loading);
    // Checks the box for the user's choice, or unchecks and disables it where singular combinations have no
    // meaning (no board), without changing the choice.
    void applyBoardToCombinationsFlag(bool hasBoard);

    ProgramSettings settings;
    QPointer<ThreadPool> threadPool; // not owned; null until handed over, and again should the pool go
    WinEvaluationByHandHandle currentHandle;
    std::string range1Text;
    std::string range2Text;
    std::string boardText;
    std::string deadText;
    EquityTableInputs requestedInputs; // of the request running
    EquityTableInputs resultInputs;    // of the results shown
    QMovie* loadingMovie = nullptr;
    WinEvaluationsByHand allResults;
    EquityTableSelection selection;
    EquityTableTabForm form;
    bool calculating = false;
    bool showDetailHands = false; // the user's own choice, kept while no board allows it
    bool applyingBoardRule = false;
};
