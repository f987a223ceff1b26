#pragma once

#include "calculation/CalculationResults.h"
#include "calculation/ResultHandOff.h"
#include "calculation/StopFlag.h"
#include "calculation/ThreadHandle.h"

#include <QObject>

#include <functional>
#include <map>
#include <string>

class QFutureWatcherBase;

// Runs the long library calls (equity and win evaluations) on Qt's global thread pool and delivers their results
// as signals on the GUI thread, tagged with the handle of the request. Every receiver gets every result of its
// kind and keeps only those whose handle equals the one it holds. All members are called on the GUI thread.
class ThreadPool : public QObject
{
    Q_OBJECT

public:
    explicit ThreadPool(QObject* parent = nullptr);
    // Raises the stop flag of every request still held; running library calls end at their next poll and their
    // results go nowhere. Tasks hold their own share of their flag and copies of their inputs.
    ~ThreadPool() override;

    // A new request, entered as created with a fresh stop flag; it runs once its handle is started.
    EquityCalculationHandle createEquityCalculationHandle();
    WinEvaluationHandle createWinEvaluationHandle();
    WinEvaluationByHandHandle createWinEvaluationByHandHandle();

    // Called by the handles' start. Each runs only for a request that was just created by this service (not
    // started before, not terminated) and returns whether it did.
    bool startEquityCalculation(const ThreadHandle& handle, const std::string& range1, const std::string& range2,
                                const std::string& board, const std::string& dead);
    bool startWinEvaluation(const ThreadHandle& handle, const std::string& range1, const std::string& range2,
                            const std::string& board, const std::string& dead, const DetailWinEvaluations& categories);
    bool startWinEvaluationByHand(const ThreadHandle& handle, const std::string& range1, const std::string& range2,
                                  const std::string& board, const std::string& dead);

    // Cancels a request of this service; handles it does not hold are ignored.
    void terminate(const ThreadHandle& handle);
    // Whether this service still holds the request: from its creation until its end has been handled, so also
    // while a terminated request winds down.
    bool isRunning(const ThreadHandle& handle) const;

signals:
    void EquityCalculationFinished(const ThreadHandle& handle, const LongedEvaluation& result);
    void WinEvaluationFinished(const ThreadHandle& handle, const DetailWinEvaluations& detailWinEvaluations);
    void WinEvaluationByHandFinished(const ThreadHandle& handle, const WinEvaluationsByHand& winEvaluationsByHand);

protected:
    // The one path by which a request runs: `call` gets the request's stop flag on a worker thread. Whatever it
    // throws is caught there and answered with `emptyResult`. The start operations above build their library
    // call and come through here; tests come through here with calls they control. Defined for the three
    // result types.
    template <typename Result>
    bool startTask(const ThreadHandle& handle, std::function<Result(volatile bool&)> call, Result emptyResult);

private:
    enum class CalculationState { Created, Running, Terminated };

    struct Calculation
    {
        StopFlag stopFlag;
        CalculationState state;
    };

    unsigned enterRequest();
    template <typename Result> void calculationFinished(QFutureWatcherBase* watcher, ResultHandOff<Result>& handOff);
    void emitResult(const ThreadHandle& handle, const LongedEvaluation& result);
    void emitResult(const ThreadHandle& handle, const DetailWinEvaluations& result);
    void emitResult(const ThreadHandle& handle, const WinEvaluationsByHand& result);

    std::map<ThreadHandle, Calculation> calculations;
    std::map<QFutureWatcherBase*, ThreadHandle> watchers;
    unsigned nextId = 0;
};
