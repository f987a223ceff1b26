/*
 * Runs EquityGraphTab with a real ThreadPool and compares the two curves it draws with equities
 * computed hand by hand. setInput fills the two ranges and passes them to the tab, a click starts
 * the calculation, and the button's text tells when it has ended. expectedHeights then asks
 * getEquity for each hand against the whole other range, and verifyCurve looks up every
 * combination on the drawn graph. Other tests stop and restart calculations, send a foreign result
 * and hand over the pool repeatedly. They wait for the pool to become idle before concluding that
 * nothing more will arrive.
 */
#include "tabs/equitygraphs/EquityGraphTab.h"

#include "CurveOracle.h"

#include "Range/text/RangeText.h"
#include "calculation/ThreadPool.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <qcustomplot.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Needed for the std::string columns of the data function, and has to stand outside any namespace.
Q_DECLARE_METATYPE(std::string)

namespace {

constexpr int waitMs = 120000;

// Splits at commas only, without trimming spaces or expanding spans, so each piece must already be
// a class or a combination that CurveOracle can read. An empty text gives no tokens.
std::vector<std::string> tokensOf(const std::string& rangeText)
{
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (start < rangeText.size()) {
        // For the last token find returns npos, and the minimum turns that into the end of the
        // text: "AA,KQs" is cut at 0 to 2 and 3 to 6, after which start is 7 and the loop ends.
        const std::size_t end = std::min(rangeText.find(',', start), rangeText.size());
        tokens.push_back(rangeText.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

// The curve's heights combination by combination, from equities the library computes one hand at a time: on a
// board every combination of the range, preflop every token of its text, each against the whole other range.
std::vector<double> expectedHeights(const std::string& range, const std::string& other, const std::string& board,
                                    const std::string& dead, bool cumulate)
{
    std::vector<std::pair<double, int>> combinations;
    int handNumber = 0;
    for (const std::string& token : tokensOf(range)) {
        std::vector<std::string> hands = {token};
        // On a board, suits matter, so combinations of one class can have different equities and
        // each becomes a hand of its own. Preflop the token stays whole.
        if (!board.empty())
            hands = CurveOracle::combinationsOf(token, board + dead);
        for (const std::string& hand : hands) {
            volatile bool stop = false;
            const LongedEvaluation result =
                board.empty() ? getEquity(hand, other, dead, stop) : getEquity(hand, other, board, dead, stop);
            // Counted before the skip below, which leaves gaps in the numbers. That does no harm,
            // as curveHeights only compares them for equality.
            ++handNumber;
            if (result.total == 0)
                continue;
            const double equity = (result.wins1 + result.ties * 0.5) / double(result.total);
            // A hand on a board is a single combination and is entered once. Preflop a class is
            // entered once per live combination, so AA counts three times with Ah dead.
            for (std::size_t i = 0; i < CurveOracle::combinationsOf(hand, board + dead).size(); ++i)
                combinations.emplace_back(equity, handNumber);
        }
    }
    return CurveOracle::curveHeights(combinations, cumulate);
}

// The points come in pairs, the left and right end of one step. A failed check leaves only this
// helper: the test is marked as failed, but its caller carries on.
void verifyCurve(QCPGraph* curve, const std::vector<double>& heights)
{
    const auto data = curve->data();
    QVERIFY(data->size() >= 2);
    // The search below reads point + 1 and moves by two, which stays inside the data only if the
    // number of points is even.
    QVERIFY(data->size() % 2 == 0);
    QCOMPARE(data->constBegin()->key, 0.00001);
    QCOMPARE((data->constEnd() - 1)->key, 1 - 0.00001);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const double x = (i + 0.5) / double(heights.size());
        auto point = data->constBegin();
        // Finds the first step whose right end is not left of x. With eight combinations the first
        // is looked up at 0.5 / 8 = 0.0625 and the last at 0.9375.
        while (point != data->constEnd() && (point + 1)->key < x)
            point += 2;
        // The end is tested first, so the key is read only from a point that exists.
        QVERIFY2(point != data->constEnd() && point->key <= x, qPrintable(QString("combination %1").arg(i)));
        QVERIFY2(qAbs(point->value - heights[i]) < 1e-9,
                 qPrintable(QString("combination %1: %2, expected %3").arg(i).arg(point->value).arg(heights[i])));
    }
}

} // namespace

class EquityGraphTabTest : public QObject
{
    Q_OBJECT

private:
    // The tab is given the addresses of the pool and both ranges. Members are destroyed in reverse
    // order, so declaring the tab last lets these outlive it.
    ThreadPool pool;
    Range::HandRange range1;
    Range::HandRange range2;
    std::unique_ptr<EquityGraphTab> tab;

    QPushButton* button() { return tab->findChild<QPushButton*>("startCalculation"); }
    QCustomPlot* plot() { return tab->findChild<QCustomPlot*>("graph"); }

    // Changes the ranges in place before passing the same two pointers again, so the tab sees new
    // contents behind unchanged addresses.
    void setInput(const std::string& text1, const std::string& text2, const std::string& board, const std::string& dead)
    {
        HandRangeStringManipulator(&range1).SetChecked(text1);
        HandRangeStringManipulator(&range2).SetChecked(text2);
        tab->setCalculationInput(&range1, &range2, board, dead);
    }

    // Works only after a press: a new tab shows the text with an ampersand, "&Start Calculation",
    // which does not match. The wait also keeps the event loop running.
    void waitUntilFinished() { QTRY_COMPARE_WITH_TIMEOUT(button()->text(), QString("Start Calculation"), waitMs); }

    // Every request entered so far has been handled by the pool, so no result of them can still arrive.
    void waitUntilPoolIdle()
    {
        // The probe's id marks the end of the requests so far. With a probe of 5, ids 0 to 4 are
        // waited for one after another.
        const WinEvaluationByHandHandle probe = pool.createWinEvaluationByHandHandle();
        for (unsigned id = 0; id < probe.id(); ++id)
            QTRY_VERIFY_WITH_TIMEOUT(!WinEvaluationByHandHandle(&pool, id).isRunning(), waitMs);
        // A later call walks over this id too, so the probe must not be left running.
        probe.terminate();
    }

private slots:
    void init()
    {
        tab = std::make_unique<EquityGraphTab>();
        tab->setThreadPool(&pool);
    }

    void cleanup()
    {
        // Without the tab no new request can come from it, so the wait that follows covers
        // everything this test started.
        tab.reset();
        waitUntilPoolIdle();
    }

    void form()
    {
        QCOMPARE(tab->objectName(), QString("EquityGraph"));
        // The ampersand marks a keyboard shortcut and is there only until the first run;
        // afterwards the text comes back without it.
        QCOMPARE(button()->text(), QString("&Start Calculation"));
        auto* cumulate = tab->findChild<QCheckBox*>("cumulateEquities");
        QCOMPARE(cumulate->text(), QString("Cumulate Equities"));
        QVERIFY(!cumulate->isChecked());
        QCOMPARE(plot()->xAxis->label(), QString("Hands Sorted by Equity"));
        QCOMPARE(plot()->yAxis->label(), QString("Equity of Hand vs. Other Range"));
        QCOMPARE(plot()->graphCount(), 0);
        QVERIFY(!plot()->legend->visible());
    }

    void curvesMatchEquitiesComputedHandByHand_data()
    {
        QTest::addColumn<std::string>("text1");
        QTest::addColumn<std::string>("text2");
        QTest::addColumn<std::string>("board");
        QTest::addColumn<std::string>("dead");
        QTest::addColumn<bool>("cumulate");
        QTest::addRow("flop") << std::string("AA,KQs,T9s") << std::string("JJ,AKo,98s") << std::string("2c7d9h")
                              << std::string() << false;
        // The dead jack takes three of the six combinations of JJ, so the second curve changes its
        // widths as well as its heights.
        QTest::addRow("flop cumulated") << std::string("AA,KQs,T9s") << std::string("JJ,AKo,98s")
                                        << std::string("2c7d9h") << std::string("Js") << true;
        // A partly chosen class comes as combinations; the dead ace leaves AA three of its six.
        QTest::addRow("preflop partial class and dead card")
            << std::string("AA,KhQh,T9s") << std::string("QQ,JTs") << std::string() << std::string("Ah") << false;
        QTest::addRow("preflop cumulated")
            << std::string("AA,KhQh,T9s") << std::string("QQ,JTs") << std::string() << std::string("Ah") << true;
    }

    void curvesMatchEquitiesComputedHandByHand()
    {
        QFETCH(std::string, text1);
        QFETCH(std::string, text2);
        QFETCH(std::string, board);
        QFETCH(std::string, dead);
        QFETCH(bool, cumulate);
        setInput(text1, text2, board, dead);
        // Set before the press, because the box counts only when a calculation starts.
        tab->findChild<QCheckBox*>("cumulateEquities")->setChecked(cumulate);
        button()->click();
        QCOMPARE(button()->text(), QString("Stop Calculation"));
        // A started calculation shows neither curves nor legend until its results are in.
        QCOMPARE(plot()->graphCount(), 0);
        QVERIFY(!plot()->legend->visible());
        waitUntilFinished();

        QCOMPARE(plot()->graphCount(), 2);
        QVERIFY(plot()->legend->visible());
        QCOMPARE(plot()->graph(0)->name(), QString("Player 1"));
        QCOMPARE(plot()->graph(1)->name(), QString("Player 2"));
        QCOMPARE(plot()->graph(0)->pen().color(), QColor(255, 0, 0));
        QCOMPARE(plot()->graph(1)->pen().color(), QColor(0, 0, 255));
        QCOMPARE(plot()->xAxis->range().upper, 1.00001);
        QCOMPARE(plot()->yAxis->range().upper, 1.00001);
        // Read back from the ranges instead of reusing the input texts, so the expected curve
        // follows the order in which the library writes the hands. That order decides between
        // hands of equal equity.
        const std::string played1 = HandRangeStringReader(&range1).ToString();
        const std::string played2 = HandRangeStringReader(&range2).ToString();
        verifyCurve(plot()->graph(0), expectedHeights(played1, played2, board, dead, cumulate));
        // The ranges swap places, as the second curve shows player 2's hands against player 1's
        // range.
        verifyCurve(plot()->graph(1), expectedHeights(played2, played1, board, dead, cumulate));

        // The box takes effect with the next calculation only, and new ranges with the next press.
        const QVector<double> drawn = [&] {
            QVector<double> values;
            for (auto point = plot()->graph(0)->data()->constBegin(); point != plot()->graph(0)->data()->constEnd();
                 ++point)
                values.append(point->value);
            return values;
        }();
        tab->findChild<QCheckBox*>("cumulateEquities")->setChecked(!cumulate);
        setInput("22", "33", board, dead);
        QCOMPARE(plot()->graph(0)->data()->size(), drawn.size());
        QCOMPARE(plot()->graph(0)->data()->constBegin()->value, drawn.front());
    }

    void stopThenStartAtOnceStartsAnew()
    {
        setInput("AA,KK,QQ,AKs", "JJ,TT,AQs,KQs", "2c7d9h", "");
        QSignalSpy results(&pool, &ThreadPool::WinEvaluationByHandFinished);
        button()->click();
        // The second press comes right after the first, while the calculation is still under way,
        // and therefore stops it.
        button()->click();
        QCOMPARE(button()->text(), QString("Start Calculation"));
        QCOMPARE(plot()->graphCount(), 0);
        button()->click();
        QCOMPARE(button()->text(), QString("Stop Calculation"));
        // A result of some other request changes nothing.
        emit pool.WinEvaluationByHandFinished(WinEvaluationByHandHandle(&pool, 1000000), WinEvaluationsByHand());
        QCOMPARE(button()->text(), QString("Stop Calculation"));
        waitUntilFinished();
        QCOMPARE(plot()->graphCount(), 2);
        QVERIFY(!plot()->graph(0)->data()->isEmpty());
        QVERIFY(!plot()->graph(1)->data()->isEmpty());
        waitUntilPoolIdle();
        // One is the foreign result emitted above and two are the second run's, one per player.
        // The stopped run must add none.
        QCOMPARE(results.count(), 1 + 2);
    }

    // The checks come after the pool is idle; made right after the second press, they would miss a
    // result that arrives late and draws a curve.
    void stopDrawsNothingLater()
    {
        setInput("AA,KK,QQ,AKs", "JJ,TT,AQs,KQs", "2c7d9h", "");
        button()->click();
        button()->click();
        waitUntilPoolIdle();
        QCOMPARE(plot()->graphCount(), 0);
        QCOMPARE(button()->text(), QString("Start Calculation"));
    }

    // Together with init the tab receives the same pool three times. If each call added another
    // connection, every result would be handled three times and the chart would hold more than two
    // graphs.
    void handingThePoolOverAgainDeliversEachResultOnce()
    {
        tab->setThreadPool(&pool);
        tab->setThreadPool(&pool);
        setInput("AA,KQs", "JJ,AKo", "2c7d9h", "");
        button()->click();
        waitUntilFinished();
        waitUntilPoolIdle();
        QCOMPARE(plot()->graphCount(), 2);
        // On a board each combination is a step of two points. The flop 2c7d9h blocks none of
        // these hands, so AA and KQs give 6 + 4 steps, and JJ and AKo 6 + 12.
        QCOMPARE(plot()->graph(0)->data()->size(), 2 * (6 + 4));
        QCOMPARE(plot()->graph(1)->data()->size(), 2 * (6 + 12));
    }
};

QTEST_MAIN(EquityGraphTabTest)
#include "EquityGraphTabTest.moc"
