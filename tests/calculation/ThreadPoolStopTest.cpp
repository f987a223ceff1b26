// Every way the library counts hears a stop at once: a long request started through the service and stopped
// 40 ms in leaves the pool idle within 50 ms, whether the view terminates it or the service is destroyed.

#include "calculation/ThreadPool.h"
#include "equity/every_class.h"

#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <memory>
#include <string>

namespace {

// The bound the service keeps, scaled where sanitizers slow every load, free and page fault.
#if defined(__SANITIZE_THREAD__)
constexpr int kSlowdown = 10;
#elif defined(__SANITIZE_ADDRESS__)
constexpr int kSlowdown = 4;
#else
constexpr int kSlowdown = 1;
#endif
constexpr int kStopAfterMs = 40;
constexpr int kIdleWithinMs = 50 * kSlowdown;
// A loaded machine may put the request's thread aside at the wrong moment: the stop is heard when one of a few
// tries is idle in time, while a loop that never polls misses every one by far.
constexpr int kTries = 3;

// Every one of the 1,326 combinations, as single-combination tokens.
std::string everyCombination()
{
    const std::string ranks = "23456789TJQKA";
    const std::string suits = "dhsc";
    std::string text;
    for (int high = 51; high >= 0; --high)
        for (int low = high - 1; low >= 0; --low)
            text += (text.empty() ? "" : ",") + std::string{ranks[high / 4], suits[high % 4]} +
                    std::string{ranks[low / 4], suits[low % 4]};
    return text;
}

enum class Kind { Equity, WinByHand };
enum class Ending { Terminate, DestroyService };

// Starts the request; false when the service refused it.
bool start(ThreadPool& pool, Kind kind, const std::string& range1, const std::string& range2, const std::string& board,
           const std::string& dead, ThreadHandle& handle)
{
    switch (kind) {
    case Kind::Equity: {
        const EquityCalculationHandle equity = pool.createEquityCalculationHandle();
        handle = equity;
        return equity.start(range1, range2, board, dead);
    }
    case Kind::WinByHand: {
        const WinEvaluationByHandHandle byHand = pool.createWinEvaluationByHandHandle();
        handle = byHand;
        return byHand.start(range1, range2, board, dead);
    }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Ending)

class ThreadPoolStopTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aStopLeavesThePoolIdleAtOnce_data();
    void aStopLeavesThePoolIdleAtOnce();
};

void ThreadPoolStopTest::initTestCase()
{
    initializeAllBoardsBeforeCalculation();
}

void ThreadPoolStopTest::aStopLeavesThePoolIdleAtOnce_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("range1");
    QTest::addColumn<QString>("range2");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("dead");
    QTest::addColumn<Ending>("ending");

    const QString combinations = QString::fromStdString(everyCombination());
    const QString classes = QString::fromStdString(everyClass());
    // Dead cards and boards differ from row to row, so that nothing one row kept answers another.
    QTest::addRow("pairs of tokens by parts, three dead cards") << Kind::Equity << combinations << combinations << ""
                                                                << "QcTh5h" << Ending::Terminate;
    QTest::addRow("the same, the service destroyed") << Kind::Equity << combinations << combinations << ""
                                                     << "QdTs5c" << Ending::DestroyService;
    QTest::addRow("board by board, three dead cards of a suit") << Kind::Equity << combinations << combinations << ""
                                                                << "Kh9h4h" << Ending::Terminate;
    QTest::addRow("boards played, four dead cards of a suit") << Kind::Equity << combinations << combinations << ""
                                                              << "Jc6c2c9c" << Ending::Terminate;
    QTest::addRow("tables, no dead card") << Kind::Equity << combinations << combinations << ""
                                          << "" << Ending::Terminate;
    QTest::addRow("against every hand, four dead cards") << Kind::Equity << classes << classes << ""
                                                         << "AhKd2s7c" << Ending::Terminate;
    QTest::addRow("boards played for every class, four of a suit") << Kind::Equity << classes << classes << ""
                                                                   << "Ks9s4s2s" << Ending::Terminate;
    QTest::addRow("flop, rank by rank") << Kind::Equity << combinations << combinations << "Kd7c2h"
                                        << "As" << Ending::Terminate;
    QTest::addRow("win evaluation by hand, three dead cards") << Kind::WinByHand << combinations << combinations << ""
                                                              << "8c7d3s" << Ending::Terminate;
}

void ThreadPoolStopTest::aStopLeavesThePoolIdleAtOnce()
{
    QFETCH(Kind, kind);
    QFETCH(QString, range1);
    QFETCH(QString, range2);
    QFETCH(QString, board);
    QFETCH(QString, dead);
    QFETCH(Ending, ending);

    QThreadPool& threads = *QThreadPool::globalInstance();
    QStringList waits;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        auto pool = std::make_unique<ThreadPool>();
        ThreadHandle handle;
        QVERIFY(start(*pool, kind, range1.toStdString(), range2.toStdString(), board.toStdString(), dead.toStdString(),
                      handle));
        QThread::msleep(kStopAfterMs);
        if (threads.activeThreadCount() == 0)
            QSKIP("The request ended before its stop: nothing to measure.");

        QElapsedTimer sinceStop;
        sinceStop.start();
        if (ending == Ending::Terminate)
            pool->terminate(handle);
        else
            pool.reset();
        QVERIFY(threads.waitForDone(60000));
        const qint64 waited = sinceStop.elapsed();
        if (waited <= kIdleWithinMs)
            return;
        waits << QString::number(waited);
    }
    QFAIL(qPrintable(QStringLiteral("The pool was idle only %1 ms after the stops (bound %2 ms).")
                         .arg(waits.join(QStringLiteral(", ")))
                         .arg(kIdleWithinMs)));
}

QTEST_GUILESS_MAIN(ThreadPoolStopTest)
#include "ThreadPoolStopTest.moc"
