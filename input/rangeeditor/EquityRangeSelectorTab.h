#pragma once
// The range editor's page for picking hands by equity: an equity window ("Only Hands with Equity" from … to …) and a
// slice of the hands ordered by equity ("Only Best (rated by Equity)" from … to …). The editor starts it with the
// candidate range and gets the chosen combinations back through `calculationFinished`. Enabled only with a thread
// pool and an opponent's range.

#include "input/rangeeditor/EquityRangeSelector.h"

#include <QWidget>

class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class ThreadPool;
namespace Range {
class HandRange;
}

class EquityRangeSelectorTab : public QWidget
{
    Q_OBJECT

public:
    explicit EquityRangeSelectorTab(QWidget* parent = nullptr);
    ~EquityRangeSelectorTab() override;

    // Neither is owned.
    void setThreadPool(ThreadPool* pool);
    void setOtherRange(const Range::HandRange* range);

    // Starts the selection among the hands of `range1Text` (expanded range text) with the form's bounds; an upper
    // bound below its lower bound starts nothing.
    void startCalculation(const std::string& range1Text, const std::string& boardText, const std::string& deadText);
    void cancelCalculation();
    bool isRunning() const;

signals:
    void calculationFinished(std::vector<BoardType> cards);

private slots:
    void selectionCalculationFinished(std::vector<BoardType> cards);

private:
    void setupUi();
    void retranslateUi();
    void updateEnabled();

    QGridLayout* gridLayout = nullptr;
    QLabel* label_12 = nullptr;
    QDoubleSpinBox* equityLowerBound = nullptr;
    QLabel* label_13 = nullptr;
    QDoubleSpinBox* equityUpperBound = nullptr;
    QLabel* label_14 = nullptr;
    QDoubleSpinBox* percentileLowerBound = nullptr;
    QLabel* label_15 = nullptr;
    QDoubleSpinBox* percentileUpperBound = nullptr;
    QLabel* label = nullptr;

    ThreadPool* threadPool = nullptr;
    const Range::HandRange* otherRange = nullptr;
    EquityRangeSelector selector;
};
