#include "calculation/ThreadPool.h"

#include "calculation/PoolTask.h"

#include <QFutureWatcher>

#include <exception>
#include <memory>
#include <utility>

namespace {

// Registered under the names the signals use, so the signals can be queued and spied on.
void registerCalculationMetaTypes()
{
    qRegisterMetaType<ThreadHandle>("ThreadHandle");
    qRegisterMetaType<LongedEvaluation>("LongedEvaluation");
    qRegisterMetaType<DetailWinEvaluations>("DetailWinEvaluations");
    qRegisterMetaType<WinEvaluationsByHand>("WinEvaluationsByHand");
}

// Runs on a worker thread. Nothing may escape into Qt's pool: it would end the program, and the request would end
// without the result it owes its receivers.
template <typename Result>
Result runGuarded(const std::function<Result(volatile bool&)>& call, const Result& emptyResult,
                  const StopFlag& stopFlag)
{
    try {
        return call(*stopFlag);
    } catch (const TerminationOccured&) {
        // Cancelled: the service drops whatever comes back.
    } catch (const std::exception& error) {
        qWarning("Background calculation failed: %s", error.what());
    } catch (...) {
        qWarning("Background calculation failed.");
    }
    return emptyResult;
}


} // namespace

ThreadPool::ThreadPool(QObject* parent) : QObject(parent)
{
    registerCalculationMetaTypes();
}

ThreadPool::~ThreadPool()
{
    for (auto& entry : calculations)
        raiseStopFlag(*entry.second.stopFlag);
    // The watchers are children and go with this object; their tasks keep running until their next poll.
}

unsigned ThreadPool::enterRequest()
{
    const unsigned id = nextId++;
    calculations.emplace(ThreadHandle(this, id), Calculation{makeStopFlag(), CalculationState::Created});
    return id;
}

EquityCalculationHandle ThreadPool::createEquityCalculationHandle()
{
    return EquityCalculationHandle(this, enterRequest());
}

WinEvaluationHandle ThreadPool::createWinEvaluationHandle()
{
    return WinEvaluationHandle(this, enterRequest());
}

WinEvaluationByHandHandle ThreadPool::createWinEvaluationByHandHandle()
{
    return WinEvaluationByHandHandle(this, enterRequest());
}

bool ThreadPool::startEquityCalculation(const ThreadHandle& handle, const std::string& range1,
                                        const std::string& range2, const std::string& board, const std::string& dead)
{
    std::function<LongedEvaluation(volatile bool&)> call;
    if (board.empty())
        call = [range1, range2, dead](volatile bool& stop) { return getEquity(range1, range2, dead, stop); };
    else
        call = [range1, range2, board, dead](volatile bool& stop) {
            return getEquity(range1, range2, board, dead, stop);
        };
    return startTask(handle, std::move(call), LongedEvaluation());
}

bool ThreadPool::startWinEvaluation(const ThreadHandle& handle, const std::string& range1, const std::string& range2,
                                    const std::string& board, const std::string& dead,
                                    const DetailWinEvaluations& categories)
{
    // The library adds its counts into the categories it is given.
    std::function<DetailWinEvaluations(volatile bool&)> call = [range1, range2, board, dead,
                                                                categories](volatile bool& stop) {
        DetailWinEvaluations result = categories;
        getDetailWinEvaluation(range1, range2, board, dead, result, stop);
        return result;
    };
    return startTask(handle, std::move(call), categories);
}

bool ThreadPool::startWinEvaluationByHand(const ThreadHandle& handle, const std::string& range1,
                                          const std::string& range2, const std::string& board, const std::string& dead)
{
    std::function<WinEvaluationsByHand(volatile bool&)> call;
    if (board.empty())
        call = [range1, range2, dead](volatile bool& stop) {
            return getWinEvaluationByHand(range1, range2, dead, stop);
        };
    else
        call = [range1, range2, board, dead](volatile bool& stop) {
            return getWinEvaluationByHand(range1, range2, board, dead, stop);
        };
    return startTask(handle, std::move(call), WinEvaluationsByHand());
}

void ThreadPool::terminate(const ThreadHandle& handle)
{
    if (handle.owner() != this)
        return;
    const auto calculation = calculations.find(handle);
    if (calculation == calculations.end())
        return;
    raiseStopFlag(*calculation->second.stopFlag);
    if (calculation->second.state == CalculationState::Created) {
        // Never started, so no task will report back to erase it.
        calculations.erase(calculation);
        return;
    }
    calculation->second.state = CalculationState::Terminated;
}

bool ThreadPool::isRunning(const ThreadHandle& handle) const
{
    return handle.owner() == this && calculations.count(handle) != 0;
}

template <typename Result>
bool ThreadPool::startTask(const ThreadHandle& handle, std::function<Result(volatile bool&)> call, Result emptyResult)
{
    // Only a fresh request runs: a second start, or one after terminate, would run with its flag already raised
    // and hand back the empty result as if it were one.
    const auto calculation = calculations.find(handle);
    if (handle.owner() != this || calculation == calculations.end() ||
        calculation->second.state != CalculationState::Created)
        return false;
    calculation->second.state = CalculationState::Running;
    StopFlag stopFlag = calculation->second.stopFlag;

    // The result comes back through the hand-off, not the future, so that its way back is ordered as its way in.
    const auto handOff = std::make_shared<ResultHandOff<Result>>();
    QFuture<void> future = PoolTask::start(
        [call = std::move(call), emptyResult = std::move(emptyResult), stopFlag = std::move(stopFlag), handOff]() {
            handOff->publish(runGuarded(call, emptyResult, stopFlag));
        });

    auto* watcher = new QFutureWatcher<void>(this);
    watchers.emplace(watcher, handle);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, handOff] { calculationFinished(watcher, *handOff); });
    watcher->setFuture(future);
    return true;
}

template <typename Result>
void ThreadPool::calculationFinished(QFutureWatcherBase* watcher, ResultHandOff<Result>& handOff)
{
    const auto watched = watchers.find(watcher);
    if (watched == watchers.end())
        return;
    const ThreadHandle handle = watched->second;
    const auto calculation = calculations.find(handle);
    if (calculation != calculations.end()) {
        if (calculation->second.state == CalculationState::Running)
            emitResult(handle, handOff.take());
        // Receivers may have started or ended other requests meanwhile, so both maps are searched again.
        calculations.erase(handle);
    }
    watchers.erase(watcher);
    // Not deleted here: this runs inside the watcher's own signal.
    watcher->deleteLater();
}

void ThreadPool::emitResult(const ThreadHandle& handle, const LongedEvaluation& result)
{
    emit EquityCalculationFinished(handle, result);
}

void ThreadPool::emitResult(const ThreadHandle& handle, const DetailWinEvaluations& result)
{
    emit WinEvaluationFinished(handle, result);
}

void ThreadPool::emitResult(const ThreadHandle& handle, const WinEvaluationsByHand& result)
{
    emit WinEvaluationByHandFinished(handle, result);
}

template bool ThreadPool::startTask(const ThreadHandle&, std::function<LongedEvaluation(volatile bool&)>,
                                    LongedEvaluation);
template bool ThreadPool::startTask(const ThreadHandle&, std::function<DetailWinEvaluations(volatile bool&)>,
                                    DetailWinEvaluations);
template bool ThreadPool::startTask(const ThreadHandle&, std::function<WinEvaluationsByHand(volatile bool&)>,
                                    WinEvaluationsByHand);
