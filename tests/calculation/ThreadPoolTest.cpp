/*
 * Tests how ThreadPool keeps track of its requests, with small scripted tasks in place of poker
 * calculations. ScriptedThreadPool opens startTask, so a test decides what a task returns or
 * throws, and a Gate decides when it may end. Totals such as 7 or 42 are markers that show which
 * task a result came from. Results reach this thread through its event loop, so tests let the loop
 * turn before they look, and drain it once more before claiming that nothing further arrived.
 */
#include "ScriptedThreadPool.h"

#include <QFutureWatcherBase>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using EquityCall = std::function<LongedEvaluation(volatile bool&)>;

// Only the total is set, since it is the one field these tests read back.
LongedEvaluation equityWithTotal(unsigned long long total)
{
    LongedEvaluation result;
    result.total = total;
    return result;
}

// A task that returns `total` at once.
EquityCall answering(unsigned long long total)
{
    // The total is captured by value, so the task does not depend on the call that made it. The
    // stop flag is ignored.
    return [total](volatile bool&) { return equityWithTotal(total); };
}

// A task held at `gate`; it answers `total` when the gate opens and the empty result when its flag is raised.
// `stopsSeen` counts the tasks that ended by their flag.
EquityCall heldAt(Gate& gate, unsigned long long total, std::atomic<int>* stopsSeen = nullptr)
{
    // The gate is captured by reference and the counter by pointer, so both must live until the
    // task has ended.
    return [&gate, total, stopsSeen](volatile bool& stop) {
        // True only while the gate is still closed. If the gate is open and the flag raised as
        // well, the open gate wins: the task gives its full answer and is not counted.
        if (gate.waitUntilOpenOrStopped(stop)) {
            if (stopsSeen)
                ++*stopsSeen;
            return LongedEvaluation();
        }
        return equityWithTotal(total);
    };
}

// A view as the program's views behave: it holds the handle of its latest request by value, cancels that request
// before starting the next, and keeps only the results that carry its own handle.
class EquityView : public QObject
{
public:
    // A service sends its results to all connected views, and the handle is what sorts them.
    // Before its first start the view holds an invalid handle, which equals nothing, so it accepts
    // nothing.
    explicit EquityView(ScriptedThreadPool& pool) : pool(pool)
    {
        connect(&pool, &ThreadPool::EquityCalculationFinished, this,
                [this](const ThreadHandle& arriving, const LongedEvaluation& result) {
                    if (arriving == handle)
                        accepted.append(result.total);
                    else
                        ++dropped;
                });
    }

    // The order matters: the old request is cancelled while its handle is still known, and the new
    // handle is stored before the task starts, so that its result can be recognised. On the first
    // call the handle is invalid, does not run, and nothing is cancelled.
    void start(EquityCall call)
    {
        if (handle.isRunning())
            handle.terminate();
        handle = pool.createEquityCalculationHandle();
        QVERIFY(pool.startTask(handle, std::move(call), LongedEvaluation()));
    }

    ScriptedThreadPool& pool;
    EquityCalculationHandle handle;
    QVector<unsigned long long> accepted;
    // Results that reached the view under another handle. Zero means that the service sent none,
    // which is more than the view having filtered them out.
    int dropped = 0;
};

// Everything already posted to this thread, so a signal that were still to come would have come.
void drainEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Counts the future watchers that are still children of the service. Objects released with
// deleteLater go only when their deferred delete event is handled, so those events are sent first;
// otherwise a watcher already given up would still be counted.
int watcherCount(const ThreadPool& pool)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return pool.findChildren<QFutureWatcherBase*>().size();
}

} // namespace

// A slot ending in _data fills the table for the slot it is named after, which then runs once per
// row, with cleanup after each row.
class ThreadPoolTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void handlesCompareByValidityAndId();
    void requestRunsFromCreationUntilItsResultIsHandled();
    void resultArrivesOnceWithItsHandle();
    void eachKindReachesItsOwnSignal_data();
    void eachKindReachesItsOwnSignal();
    void terminatedRequestDeliversNothing_data();
    void terminatedRequestDeliversNothing();
    void terminateIgnoresHandlesTheServiceDoesNotHold_data();
    void terminateIgnoresHandlesTheServiceDoesNotHold();
    void startIsRefusedUnlessTheRequestIsFresh_data();
    void startIsRefusedUnlessTheRequestIsFresh();
    void failingTaskDeliversTheEmptyResult_data();
    void failingTaskDeliversTheEmptyResult();
    void viewsRunSideBySideAndKeepTheirOwnResults();
    void viewDropsTheRequestItReplaced();
    void receiverMayStartTheNextRequestFromAResult();
    void signalsCanBeQueuedByTheirDeclaredNames();
    void destroyingTheServiceEndsItsRunningRequests();
};

void ThreadPoolTest::initTestCase()
{
    // Side-by-side tests need several workers even on a one-core machine.
    QThreadPool::globalInstance()->setMaxThreadCount(qMax(4, QThreadPool::globalInstance()->maxThreadCount()));
}

// A task still holding a worker would slow or block the next test, so the shared pool has to be
// idle first.
void ThreadPoolTest::cleanup()
{
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
}

void ThreadPoolTest::handlesCompareByValidityAndId()
{
    const ThreadHandle none;
    const EquityCalculationHandle noEquity;
    QVERIFY(!none.isValid());
    QVERIFY(!none.isRunning());
    QVERIFY(!noEquity.isRunning());
    // An invalid handle equals nothing, not even itself, so a view without a request cannot match
    // an arriving result by accident.
    QVERIFY(!(none == none));
    QVERIFY(!(none == ThreadHandle()));

    ScriptedThreadPool pool;
    const EquityCalculationHandle equity = pool.createEquityCalculationHandle();
    const WinEvaluationHandle win = pool.createWinEvaluationHandle();
    const WinEvaluationByHandHandle byHand = pool.createWinEvaluationByHandHandle();
    // One counter serves the three kinds: ids start at 0 in a new service and go up in order of
    // creation.
    QCOMPARE(equity.id(), 0u);
    QCOMPARE(win.id(), 1u);
    QCOMPARE(byHand.id(), 2u);
    QVERIFY(!(none == equity));
    QVERIFY(!(equity == none));

    // Classes and owners play no part: the same id is the same request.
    const ThreadHandle copy = equity;
    QVERIFY(copy == equity);
    QVERIFY(ThreadHandle(&pool, 1) == win);
    QVERIFY(WinEvaluationByHandHandle(nullptr, 2) == byHand);
    QVERIFY(!(equity == win));
    // Handles are ordered by id, and two with the same id are neither before nor after each other,
    // as sorted containers require.
    QVERIFY(equity < win && win < byHand && !(win < equity) && !(equity < copy));
}

void ThreadPoolTest::requestRunsFromCreationUntilItsResultIsHandled()
{
    ScriptedThreadPool pool;
    Gate gate;
    const EquityCalculationHandle handle = pool.createEquityCalculationHandle();
    // A request counts as running from its creation, before it has been given a task.
    QVERIFY(handle.isRunning());
    QVERIFY(pool.isRunning(handle));

    QVERIFY(pool.startTask(handle, heldAt(gate, 7), LongedEvaluation()));
    QVERIFY(handle.isRunning());

    bool runningDuringDelivery = false;
    // Records the state from inside the delivery. The request is let go only after its receivers
    // have returned, so it is still running here and no longer at the check below.
    connect(&pool, &ThreadPool::EquityCalculationFinished, this,
            [&](const ThreadHandle&, const LongedEvaluation&) { runningDuringDelivery = handle.isRunning(); });
    QSignalSpy finished(&pool, &ThreadPool::EquityCalculationFinished);
    // The gate opens only once the receiver and the spy are connected, so the result cannot come
    // before them.
    gate.open();
    QVERIFY(finished.wait(10000));
    QVERIFY(runningDuringDelivery);
    QVERIFY(!handle.isRunning());
    // A copy as the signal carries it knows nothing of its service: it stays valid.
    QVERIFY(ThreadHandle(handle).isRunning());
    // A finished request leaves no watcher behind in the service.
    QCOMPARE(watcherCount(pool), 0);
}

void ThreadPoolTest::resultArrivesOnceWithItsHandle()
{
    ScriptedThreadPool pool;
    QSignalSpy finished(&pool, &ThreadPool::EquityCalculationFinished);
    const EquityCalculationHandle handle = pool.createEquityCalculationHandle();
    QVERIFY(pool.startTask(handle, answering(42), LongedEvaluation()));

    QVERIFY(finished.wait(10000));
    // The wait ends with the first signal; draining the loop would bring a second delivery to
    // light.
    drainEvents();
    QCOMPARE(finished.count(), 1);
    QVERIFY(finished.at(0).at(0).value<ThreadHandle>() == handle);
    QCOMPARE(finished.at(0).at(1).value<LongedEvaluation>().total, 42ull);
}

void ThreadPoolTest::eachKindReachesItsOwnSignal_data()
{
    QTest::addColumn<int>("kind");
    QTest::addRow("equity") << 0;
    QTest::addRow("win evaluation") << 1;
    QTest::addRow("win evaluation by hand") << 2;
}

void ThreadPoolTest::eachKindReachesItsOwnSignal()
{
    QFETCH(int, kind);
    ScriptedThreadPool pool;
    QSignalSpy equity(&pool, &ThreadPool::EquityCalculationFinished);
    QSignalSpy win(&pool, &ThreadPool::WinEvaluationFinished);
    QSignalSpy byHand(&pool, &ThreadPool::WinEvaluationByHandFinished);
    // Points to the spy that should hear the result; the other two must stay silent.
    QSignalSpy* expected = nullptr;
    ThreadHandle handle;

    if (kind == 0) {
        handle = pool.createEquityCalculationHandle();
        QVERIFY(pool.startTask(handle, answering(5), LongedEvaluation()));
        expected = &equity;
    } else if (kind == 1) {
        handle = pool.createWinEvaluationHandle();
        const DetailWinEvaluations categories{DetailWinEvaluation(HandStrengthKey(0, 0, "all"))};
        // Five wins serve as the marker. The categories are copied into the task, which runs after
        // this block has been left.
        std::function<DetailWinEvaluations(volatile bool&)> call = [categories](volatile bool&) {
            DetailWinEvaluations result = categories;
            result[0].wins = 5;
            return result;
        };
        QVERIFY(pool.startTask(handle, call, categories));
        expected = &win;
    } else {
        handle = pool.createWinEvaluationByHandHandle();
        std::function<WinEvaluationsByHand(volatile bool&)> call = [](volatile bool&) {
            WinEvaluationsByHand result{WinEvaluationByHand("AhAd")};
            result[0].wins = 5;
            return result;
        };
        QVERIFY(pool.startTask(handle, call, WinEvaluationsByHand()));
        expected = &byHand;
    }

    QVERIFY(expected->wait(10000));
    drainEvents();
    // The sum over the three spies is one, so the result came once and on no other signal.
    QCOMPARE(equity.count() + win.count() + byHand.count(), 1);
    QVERIFY(expected->at(0).at(0).value<ThreadHandle>() == handle);
    if (kind == 0)
        QCOMPARE(equity.at(0).at(1).value<LongedEvaluation>().total, 5ull);
    else if (kind == 1)
        QCOMPARE(win.at(0).at(1).value<DetailWinEvaluations>().at(0).wins, 5u);
    else
        QCOMPARE(byHand.at(0).at(1).value<WinEvaluationsByHand>().at(0).wins, 5ull);
}

void ThreadPoolTest::terminatedRequestDeliversNothing_data()
{
    QTest::addColumn<bool>("taskHeedsItsFlag");
    // The usual road: the task sees its flag at its next poll. The other: it had already passed its last poll
    // and comes back with a full result, which is dropped all the same.
    QTest::addRow("task ends at its next poll") << true;
    QTest::addRow("task ends with a result anyway") << false;
}

void ThreadPoolTest::terminatedRequestDeliversNothing()
{
    QFETCH(bool, taskHeedsItsFlag);
    ScriptedThreadPool pool;
    QSignalSpy finished(&pool, &ThreadPool::EquityCalculationFinished);
    Gate gate;
    std::atomic<int> stopsSeen{0};
    const EquityCalculationHandle handle = pool.createEquityCalculationHandle();
    // The second task waits on a flag of its own that is never raised, so it does not notice the
    // stop and gets past the gate only when the gate opens. It then returns a full result for a
    // request already terminated.
    EquityCall call = taskHeedsItsFlag ? heldAt(gate, 9, &stopsSeen) : [&gate](volatile bool&) {
        volatile bool never = false;
        gate.waitUntilOpenOrStopped(never);
        return equityWithTotal(9);
    };
    QVERIFY(pool.startTask(handle, call, LongedEvaluation()));

    handle.terminate();
    QVERIFY(handle.isRunning()); // until its task has come back
    // Only the deaf task needs the gate opened. Opening it for the other could let that task
    // answer before it saw its flag, and stopsSeen would stay 0.
    if (!taskHeedsItsFlag)
        gate.open();
    QTRY_VERIFY_WITH_TIMEOUT(!handle.isRunning(), 10000);
    // One stop shows that terminate really reached the task; zero shows that the other task came
    // back with its result.
    QCOMPARE(stopsSeen.load(), taskHeedsItsFlag ? 1 : 0);
    drainEvents();
    QCOMPARE(finished.count(), 0);
    QCOMPARE(watcherCount(pool), 0);
}

void ThreadPoolTest::terminateIgnoresHandlesTheServiceDoesNotHold_data()
{
    QTest::addColumn<QString>("stranger");
    QTest::addRow("default-constructed") << "default";
    QTest::addRow("finished request") << "finished";
    QTest::addRow("same id from another service") << "foreign";
}

void ThreadPoolTest::terminateIgnoresHandlesTheServiceDoesNotHold()
{
    QFETCH(QString, stranger);
    ScriptedThreadPool pool;
    ScriptedThreadPool otherPool;
    QSignalSpy finished(&pool, &ThreadPool::EquityCalculationFinished);

    EquityCalculationHandle strangerHandle;
    if (stranger == "finished") {
        strangerHandle = pool.createEquityCalculationHandle();
        QVERIFY(pool.startTask(strangerHandle, answering(1), LongedEvaluation()));
        QVERIFY(finished.wait(10000));
        // Removes the stranger's own result, so that the first entry below belongs to the live
        // request.
        finished.clear();
    }
    Gate gate;
    const EquityCalculationHandle live = pool.createEquityCalculationHandle();
    if (stranger == "foreign") {
        strangerHandle = otherPool.createEquityCalculationHandle();
        // Both services count from 0, so the handles compare equal although they name different
        // requests. Only the service a handle belongs to can tell them apart.
        QCOMPARE(strangerHandle.id(), live.id());
    }
    QVERIFY(pool.startTask(live, heldAt(gate, 3), LongedEvaluation()));

    // Tries both roads: the handle's own terminate, and the service asked directly with a handle
    // it does not hold. Neither may touch the live request.
    strangerHandle.terminate();
    pool.terminate(strangerHandle);

    gate.open();
    // Had the live request been stopped by mistake, its result would be withheld and this wait
    // would time out.
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.count(), 1);
    QVERIFY(finished.at(0).at(0).value<ThreadHandle>() == live);
    QCOMPARE(finished.at(0).at(1).value<LongedEvaluation>().total, 3ull);
}

void ThreadPoolTest::startIsRefusedUnlessTheRequestIsFresh_data()
{
    // history says what happened to the handle before the refused start; results is how many
    // results that history itself delivers.
    QTest::addColumn<QString>("history");
    QTest::addColumn<int>("results");
    QTest::addRow("started before") << "started" << 1;
    QTest::addRow("terminated before its start") << "terminated" << 0;
    QTest::addRow("already finished") << "finished" << 1;
    QTest::addRow("default-constructed") << "default" << 0;
    QTest::addRow("from another service") << "foreign" << 0;
}

void ThreadPoolTest::startIsRefusedUnlessTheRequestIsFresh()
{
    QFETCH(QString, history);
    QFETCH(int, results);
    ScriptedThreadPool pool;
    ScriptedThreadPool otherPool;
    QSignalSpy finished(&pool, &ThreadPool::EquityCalculationFinished);

    EquityCalculationHandle handle;
    if (history == "foreign")
        handle = otherPool.createEquityCalculationHandle();
    else if (history != "default")
        handle = pool.createEquityCalculationHandle();
    // "started" and "finished" use the same task. Without the wait below, the event loop has not
    // turned, so the result is not yet handled and the request is still held.
    if (history == "started" || history == "finished")
        QVERIFY(pool.startTask(handle, answering(1), LongedEvaluation()));
    if (history == "finished")
        QVERIFY(finished.wait(10000));
    if (history == "terminated") {
        handle.terminate();
        QVERIFY(!handle.isRunning()); // no task will ever report back for it
    }

    // Counts runs of the task that must be refused. Its total of 2 differs from the 1 of the
    // accepted task, so a result shows where it came from.
    std::atomic<int> refusedTaskRuns{0};
    const EquityCall refused = [&refusedTaskRuns](volatile bool&) {
        ++refusedTaskRuns;
        return equityWithTotal(2);
    };
    QVERIFY(!pool.startTask(handle, refused, LongedEvaluation()));
    if (history != "foreign") // a foreign handle's own start goes to its own service
        QVERIFY(!handle.start("AA", "KK", "", ""));

    // By now a task accepted by mistake would have run, so the zero checked below is not merely
    // early.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QTRY_COMPARE(finished.count(), results);
    drainEvents();
    // Checked again after draining: the line above stops as soon as the number fits and would not
    // see a surplus result.
    QCOMPARE(finished.count(), results);
    QCOMPARE(refusedTaskRuns.load(), 0);
    for (const QList<QVariant>& result : finished)
        QCOMPARE(result.at(1).value<LongedEvaluation>().total, 1ull);
}

void ThreadPoolTest::failingTaskDeliversTheEmptyResult_data()
{
    QTest::addColumn<int>("thrown");
    QTest::addRow("invalid card text") << 0;
    QTest::addRow("something not derived from std::exception") << 1;
}

void ThreadPoolTest::failingTaskDeliversTheEmptyResult()
{
    QFETCH(int, thrown);
    ScriptedThreadPool pool;
    QSignalSpy finished(&pool, &ThreadPool::EquityCalculationFinished);
    const EquityCalculationHandle handle = pool.createEquityCalculationHandle();
    // The return type is spelled out because the body only throws; it would otherwise be deduced
    // as void. The int thrown for 1 gets past a handler for std::exception.
    const EquityCall failing = [thrown](volatile bool&) -> LongedEvaluation {
        if (thrown == 0)
            throw std::runtime_error("Invalid card.");
        throw 17;
    };
    // Has to be announced before the task starts, and the test fails if the warning does not
    // appear. An int carries no text, so that message ends without a reason.
    QTest::ignoreMessage(QtWarningMsg, thrown == 0 ? "Background calculation failed: Invalid card."
                                                   : "Background calculation failed.");
    QVERIFY(pool.startTask(handle, failing, equityWithTotal(0)));

    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.count(), 1);
    QVERIFY(finished.at(0).at(0).value<ThreadHandle>() == handle);
    QCOMPARE(finished.at(0).at(1).value<LongedEvaluation>().total, 0ull);
    // A failure closes the request like a normal result, so a view does not wait for it forever.
    QVERIFY(!handle.isRunning());
}

void ThreadPoolTest::viewsRunSideBySideAndKeepTheirOwnResults()
{
    ScriptedThreadPool pool;
    EquityView first(pool);
    EquityView second(pool);
    // Each task returns only once both have started, so neither can finish unless both run at once.
    Gate bothRunning;
    // With a single worker the first task would block for good in meet, since the second could not
    // start. The minimum of four threads set in initTestCase prevents that.
    first.start([&bothRunning](volatile bool&) {
        bothRunning.meet(2);
        return equityWithTotal(1);
    });
    second.start([&bothRunning](volatile bool&) {
        bothRunning.meet(2);
        return equityWithTotal(2);
    });

    QTRY_VERIFY_WITH_TIMEOUT(!first.handle.isRunning() && !second.handle.isRunning(), 10000);
    QCOMPARE(first.accepted, QVector<unsigned long long>{1});
    QCOMPARE(second.accepted, QVector<unsigned long long>{2});
    // Both views hear both results: each keeps its own and drops the other's, which makes one
    // apiece.
    QCOMPARE(first.dropped, 1);
    QCOMPARE(second.dropped, 1);
}

void ThreadPoolTest::viewDropsTheRequestItReplaced()
{
    ScriptedThreadPool pool;
    EquityView view(pool);
    Gate gate;
    std::atomic<int> stopsSeen{0};
    view.start(heldAt(gate, 1, &stopsSeen));
    // A copy kept to follow the first request, because the next start overwrites the view's
    // handle.
    const EquityCalculationHandle replaced = view.handle;
    view.start(heldAt(gate, 2));

    // The gate is still closed, so the first task can end only by its flag. Opening the gate
    // earlier would let it answer.
    QTRY_VERIFY_WITH_TIMEOUT(!replaced.isRunning(), 10000);
    QCOMPARE(stopsSeen.load(), 1);
    gate.open();
    QTRY_VERIFY_WITH_TIMEOUT(!view.handle.isRunning(), 10000);
    QCOMPARE(view.accepted, QVector<unsigned long long>{2});
    // Nothing was dropped, so the service withheld the cancelled result and the view had nothing
    // to filter.
    QCOMPARE(view.dropped, 0);
}

void ThreadPoolTest::receiverMayStartTheNextRequestFromAResult()
{
    // As the equity evolution does: each result starts the next request, from inside the delivery.
    ScriptedThreadPool pool;
    EquityView view(pool);
    // Qt calls receivers in the order of their connection, so the view has already stored the
    // arriving result: after the first one the size is 1 and the task answering 2 starts, and at 3
    // the chain ends. The delivered request still counts as running here, so view.start also
    // terminates it in the middle of its own delivery, which the service has to bear.
    connect(&pool, &ThreadPool::EquityCalculationFinished, this, [&view](const ThreadHandle&, const LongedEvaluation&) {
        if (view.accepted.size() < 3)
            view.start(answering(view.accepted.size() + 1));
    });
    view.start(answering(1));

    QTRY_COMPARE_WITH_TIMEOUT(view.accepted.size(), 3, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!view.handle.isRunning(), 10000);
    QCOMPARE(view.accepted, (QVector<unsigned long long>{1, 2, 3}));
    // The nested starts leave no watcher behind.
    QCOMPARE(watcherCount(pool), 0);
}

namespace {

// Receives by the signal's declared signature, queued, as string-based connections of the views do.
class QueuedReceiver : public QObject
{
    Q_OBJECT

public:
    QVector<unsigned> ids;

public slots:
    // The parameter types must be spelled as in the SIGNAL and SLOT texts below, which Qt matches
    // as strings at run time.
    void reactToFinishedWinEvaluation(const ThreadHandle& handle, const DetailWinEvaluations&)
    {
        ids.append(handle.id());
    }
};

} // namespace

void ThreadPoolTest::signalsCanBeQueuedByTheirDeclaredNames()
{
    ScriptedThreadPool pool;
    QueuedReceiver receiver;
    // A mismatch in such a connection is no compile error; connect just returns false, hence the
    // check.
    QVERIFY(connect(&pool, SIGNAL(WinEvaluationFinished(const ThreadHandle&, const DetailWinEvaluations&)), &receiver,
                    SLOT(reactToFinishedWinEvaluation(const ThreadHandle&, const DetailWinEvaluations&)),
                    Qt::QueuedConnection));
    // A queued call copies its arguments into an event, which Qt can do only for types registered
    // under the names in the signature. For an unknown name it would print a warning and deliver
    // nothing.
    for (const char* name : {"ThreadHandle", "LongedEvaluation", "DetailWinEvaluations", "WinEvaluationsByHand"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);

    const WinEvaluationHandle handle = pool.createWinEvaluationHandle();
    std::function<DetailWinEvaluations(volatile bool&)> call = [](volatile bool&) { return DetailWinEvaluations(); };
    QVERIFY(pool.startTask(handle, call, DetailWinEvaluations()));
    // The loop has to turn for the result and for the queued call that follows it, so the ids are
    // compared repeatedly until they fit.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.ids, QVector<unsigned>{handle.id()}, 10000);
}

void ThreadPoolTest::destroyingTheServiceEndsItsRunningRequests()
{
    auto pool = std::make_unique<ScriptedThreadPool>();
    int delivered = 0;
    connect(pool.get(), &ThreadPool::EquityCalculationFinished, this,
            [&delivered](const ThreadHandle&, const LongedEvaluation&) { ++delivered; });
    // Since this gate stays closed, the three tasks can end only through their stop flags. With at
    // least four workers, none has to queue behind another.
    Gate neverOpened;
    std::atomic<int> stopsSeen{0};
    for (int i = 0; i < 3; ++i)
        QVERIFY(pool->startTask(pool->createEquityCalculationHandle(), heldAt(neverOpened, 1, &stopsSeen),
                                LongedEvaluation()));
    // The service must also cope with an entry that has no task to stop.
    pool->createEquityCalculationHandle(); // created, never started

    pool.reset();
    // Besides checking that the tasks end, this keeps the gate and the counter alive until no task
    // uses them.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QCOMPARE(stopsSeen.load(), 3);
    // A result posted before the service went away would be delivered here, and the count must
    // still be zero.
    drainEvents();
    QCOMPARE(delivered, 0);
}

QTEST_GUILESS_MAIN(ThreadPoolTest)
#include "ThreadPoolTest.moc"
