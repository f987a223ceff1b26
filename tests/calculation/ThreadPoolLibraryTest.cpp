/*
 * Runs real calculations through ThreadPool and compares the delivered figures with ones worked
 * out by hand, then stops calculations that are too long to finish. A test creates a handle,
 * starts it with two ranges, a board and dead cards as text, and receives the handle again with
 * the result in the finished signal. Delivery needs this thread's event loop, which turns only
 * inside the waiting calls. The work itself runs on Qt's global thread pool, which the tests
 * share, so it has to be idle before the next test begins.
 */
#include "calculation/ThreadPool.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <memory>
#include <set>
#include <string>

namespace {

// On this river neither pair can improve past one pair (no board pair, at most two cards of a suit, no
// four to a straight with a king or an ace), so aces win every showdown: 6 x 6 pairs of combinations, none
// sharing a card, each with one completion.
const std::string riverWhereAcesWin = "2d5h8sTcJd";

// All 169 hand classes in the expanded form the library reads.
std::string fullRange()
{
    const std::string ranks = "AKQJT98765432";
    std::string range;
    // Starting low at high names each pair of ranks once, higher rank first: "AA,AKs,AKo,AQs,..."
    // The 13 pairs and 78 unequal ranks, suited and offsuit, make 13 + 156 = 169.
    for (std::size_t high = 0; high < ranks.size(); ++high)
        for (std::size_t low = high; low < ranks.size(); ++low) {
            // The braces build a string of two characters; parentheses would mean a count and a
            // character.
            const std::string pair{ranks[high], ranks[low]};
            range += high == low ? pair + "," : pair + "s," + pair + "o,";
        }
    // Drops the comma after the last class.
    range.pop_back();
    return range;
}

// A view that keeps only the result of its latest request, as the program's views do.
class EquityView : public QObject
{
public:
    // Passing this as the context ends the connection with the view. The pool is held by reference
    // and has to outlive it.
    explicit EquityView(ThreadPool& pool) : pool(pool)
    {
        connect(&pool, &ThreadPool::EquityCalculationFinished, this,
                [this](const ThreadHandle& arriving, const LongedEvaluation& result) {
                    if (arriving == handle)
                        accepted.append(result);
                });
    }

    // The old request is told to stop before its handle is overwritten, because afterwards nothing
    // here could name it. With the new handle in place, a late result of the old request no longer
    // matches. A failing QVERIFY leaves only this function, not the test that called it.
    void start(const std::string& range1, const std::string& range2, const std::string& board)
    {
        if (handle.isRunning())
            handle.terminate();
        handle = pool.createEquityCalculationHandle();
        QVERIFY(handle.start(range1, range2, board, ""));
    }

    ThreadPool& pool;
    EquityCalculationHandle handle;
    QVector<LongedEvaluation> accepted;
};

} // namespace

class ThreadPoolLibraryTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the tests and cleanup after each of them.
    void initTestCase();
    void cleanup();

    void acesAgainstKingsOnTheRiver();
    void acesAgainstKingsPreflop();
    void winEvaluationsByHandOnTheRiver();
    void winEvaluationByCategoryOnTheRiver();
    void invalidBoardDeliversTheEmptyResult();
    void terminateEndsALongRequestWithoutResult();
    void viewKeepsOnlyTheRequestThatReplacedALongOne();
    void destroyingTheServiceEndsLongRequests();
};

void ThreadPoolLibraryTest::initTestCase()
{
    // As the program does at start-up: the preflop win evaluation relies on it.
    initializeAllBoardsBeforeCalculation();
}

// Keeps a leftover calculation from being counted by the next test's activeThreadCount check.
void ThreadPoolLibraryTest::cleanup()
{
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
}

void ThreadPoolLibraryTest::acesAgainstKingsOnTheRiver()
{
    ThreadPool pool;
    QSignalSpy finished(&pool, &ThreadPool::EquityCalculationFinished);
    const EquityCalculationHandle handle = pool.createEquityCalculationHandle();
    QVERIFY(handle.start("AA", "KK", riverWhereAcesWin, ""));

    // QSignalSpy::wait looks only for a signal emitted while it waits. None is missed here, since
    // the event loop has not turned since the start.
    QVERIFY(finished.wait(30000));
    QVERIFY(finished.at(0).at(0).value<ThreadHandle>() == handle);
    const LongedEvaluation result = finished.at(0).at(1).value<LongedEvaluation>();
    QCOMPARE(result.total, 36ull);
    QCOMPARE(result.wins1, 36ull);
    QCOMPARE(result.wins2, 0ull);
    QCOMPARE(result.ties, 0ull);
}

void ThreadPoolLibraryTest::acesAgainstKingsPreflop()
{
    // An empty board takes the preflop overload: 36 pairs of combinations, each on the 1,712,304 boards of the
    // remaining 48 cards, with the class-pair figures of aces against kings.
    ThreadPool pool;
    QSignalSpy finished(&pool, &ThreadPool::EquityCalculationFinished);
    // The request goes on after the temporary handle that started it is gone.
    QVERIFY(pool.createEquityCalculationHandle().start("AA", "KK", "", ""));

    QVERIFY(finished.wait(30000));
    const LongedEvaluation result = finished.at(0).at(1).value<LongedEvaluation>();
    QCOMPARE(result.total, 36ull * 1712304ull);
    QCOMPARE(result.wins1, 50371344ull);
    QCOMPARE(result.ties, 285228ull);
    // What is neither won nor tied is lost: 61,642,944 - 50,371,344 - 285,228 = 10,986,372.
    QCOMPARE(result.wins2, 36ull * 1712304ull - 50371344ull - 285228ull);
}

void ThreadPoolLibraryTest::winEvaluationsByHandOnTheRiver()
{
    ThreadPool pool;
    QSignalSpy finished(&pool, &ThreadPool::WinEvaluationByHandFinished);
    const WinEvaluationByHandHandle handle = pool.createWinEvaluationByHandHandle();
    QVERIFY(handle.start("AA", "KK", riverWhereAcesWin, ""));

    QVERIFY(finished.wait(30000));
    QVERIFY(finished.at(0).at(0).value<ThreadHandle>() == handle);
    const WinEvaluationsByHand records = finished.at(0).at(1).value<WinEvaluationsByHand>();
    std::set<std::string> hands;
    // Each combination of aces meets the six combinations of kings and wins all six, so the six
    // records add up to the 36 of the equity test.
    for (const WinEvaluationByHand& record : records) {
        hands.insert(record.hand);
        QCOMPARE(record.total, 6ull);
        QCOMPARE(record.wins, 6ull);
        QCOMPARE(record.losses + record.ties, 0ull);
    }
    // The names list suits in the order d, h, s, c, so the same cards written "AhAd" would not
    // match.
    QCOMPARE(hands, (std::set<std::string>{"AdAh", "AdAs", "AdAc", "AhAs", "AhAc", "AsAc"}));
}

void ThreadPoolLibraryTest::winEvaluationByCategoryOnTheRiver()
{
    ThreadPool pool;
    QSignalSpy finished(&pool, &ThreadPool::WinEvaluationFinished);
    // The first key has no flags and takes in every hand. On this river aces make one pair and no
    // straight flush, which gives 36, 0 and 36 wins.
    const DetailWinEvaluations categories{
        DetailWinEvaluation(HandStrengthKey(0, 0, "every hand")),
        DetailWinEvaluation(HandStrengthKey(handStrengthFlag(HandStrengthBit::StraightFlush), 0, "straight flush")),
        DetailWinEvaluation(HandStrengthKey(handStrengthFlag(HandStrengthBit::Pair), 0, "pair")),
    };
    const WinEvaluationHandle handle = pool.createWinEvaluationHandle();
    QVERIFY(handle.start("AA", "KK", riverWhereAcesWin, "", categories));

    QVERIFY(finished.wait(30000));
    QVERIFY(finished.at(0).at(0).value<ThreadHandle>() == handle);
    const DetailWinEvaluations result = finished.at(0).at(1).value<DetailWinEvaluations>();
    QCOMPARE(result.size(), categories.size());
    const unsigned expectedWins[] = {36, 0, 36};
    for (std::size_t i = 0; i < result.size(); ++i) {
        // Results have to come back in the order in which the categories were passed.
        QVERIFY(result[i].key == categories[i].key);
        QCOMPARE(result[i].wins, expectedWins[i]);
        QCOMPARE(result[i].losses + result[i].ties, 0u);
    }
}

void ThreadPoolLibraryTest::invalidBoardDeliversTheEmptyResult()
{
    ThreadPool pool;
    QSignalSpy finished(&pool, &ThreadPool::EquityCalculationFinished);
    // The message must match exactly, and the test fails if it is not logged. "Zz" is no card, yet
    // start still returns true: the failure shows up in the background.
    QTest::ignoreMessage(QtWarningMsg, "Background calculation failed: Invalid card.");
    const EquityCalculationHandle handle = pool.createEquityCalculationHandle();
    QVERIFY(handle.start("AA", "KK", "2d5hZz", ""));

    QVERIFY(finished.wait(30000));
    QVERIFY(finished.at(0).at(0).value<ThreadHandle>() == handle);
    QCOMPARE(finished.at(0).at(1).value<LongedEvaluation>().total, 0ull);
}

void ThreadPoolLibraryTest::terminateEndsALongRequestWithoutResult()
{
    // Full range against full range on a flop runs far longer than this test may take.
    ThreadPool pool;
    QSignalSpy finished(&pool, &ThreadPool::EquityCalculationFinished);
    const EquityCalculationHandle handle = pool.createEquityCalculationHandle();
    QVERIFY(handle.start(fullRange(), fullRange(), "2d5h8s", ""));
    // Waits until a worker has taken the request up, so that the stop meets a calculation under
    // way and not one still queued.
    QTRY_VERIFY_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount() > 0, 10000);

    handle.terminate();
    QTRY_VERIFY_WITH_TIMEOUT(!handle.isRunning(), 30000);
    // Gives a result that was wrongly posted the chance to arrive before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
}

void ThreadPoolLibraryTest::viewKeepsOnlyTheRequestThatReplacedALongOne()
{
    ThreadPool pool;
    EquityView view(pool);
    view.start(fullRange(), fullRange(), "2d5h8s");
    view.start("AA", "KK", riverWhereAcesWin);

    QTRY_VERIFY_WITH_TIMEOUT(!view.handle.isRunning(), 30000);
    QCOMPARE(view.accepted.size(), 1);
    // The 36 wins identify the short request, the only one of the two played on this river.
    QCOMPARE(view.accepted[0].wins1, 36ull);
}

void ThreadPoolLibraryTest::destroyingTheServiceEndsLongRequests()
{
    // Held by pointer so that the test can destroy the service at a moment of its choosing, with
    // one long request of each kind started.
    auto pool = std::make_unique<ThreadPool>();
    QVERIFY(pool->createEquityCalculationHandle().start(fullRange(), fullRange(), "2d5h8s", ""));
    QVERIFY(pool->createWinEvaluationByHandHandle().start(fullRange(), fullRange(), "2d5h8s", ""));
    QVERIFY(pool->createWinEvaluationHandle().start(fullRange(), fullRange(), "2d5h8s", "",
                                                    {DetailWinEvaluation(HandStrengthKey(0, 0))}));
    QTRY_VERIFY_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount() > 0, 10000);

    pool.reset();
    // Returns true only if the calculations ended within 30 seconds of losing their service.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
}

QTEST_GUILESS_MAIN(ThreadPoolLibraryTest)
#include "ThreadPoolLibraryTest.moc"
