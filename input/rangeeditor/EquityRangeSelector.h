#pragma once
// Picks hands of a candidate range by their equity against the opponent's range: a background win evaluation by hand,
// then the hands inside an equity window, ordered best first, and the slice of that order between two shares (see
// Range/EquitySelection.h). Emits the kept combinations as two-card masks. Only the newest request's result counts.

#include "input/rangeeditor/CardMasksMetaType.h"

#include "calculation/ThreadHandle.h"

#include "tallyforge/Tallyforge.h"

#include <QObject>

#include <string>
#include <vector>

class ThreadPool;
namespace Range {
class HandRange;
}

class EquityRangeSelector : public QObject
{
    Q_OBJECT

public:
    EquityRangeSelector();
    ~EquityRangeSelector() override;

    // Not owned. Results are received from this pool; handing it over again adds no second connection.
    void setThreadPool(ThreadPool* pool);
    // Terminates a running request first. `range1Text` is expanded range text; the fractions run from 0 to 1. Needs
    // a thread pool; `otherRange` must live until the result arrives.
    void startCalculation(const std::string& range1Text, const Range::HandRange* otherRange,
                          const std::string& boardText, const std::string& deadText, float minEquity, float maxEquity,
                          float lowerShare, float upperShare);
    void terminate();
    bool isRunning() const;

signals:
    // Once per result of the current request, also when it keeps nothing.
    void calculationFinished(std::vector<BoardType> cards);

private slots:
    void WinEvaluationByHandFinished(const ThreadHandle& handle, const WinEvaluationsByHand& winEvaluationsByHand);

private:
    ThreadPool* threadPool = nullptr;
    const Range::HandRange* otherRange = nullptr;
    WinEvaluationByHandHandle handle;
    std::string boardText;
    float minEquity = 0;
    float maxEquity = 1;
    float lowerShare = 0;
    float upperShare = 1;
};
