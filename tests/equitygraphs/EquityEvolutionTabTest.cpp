/*
 * Drives EquityEvolutionTab through its widgets and a real ThreadPool, and checks the bar it draws
 * for each card that could come next. A test sets the inputs, presses the turn or river button and
 * waits until the chart holds 52 bars, one per card. barsOf translates bar positions back into
 * card names, and equityOf computes the expected heights directly through getEquity. The remaining
 * tests disturb a run with new inputs, another player, a second press, a foreign result or the
 * tab's destruction. All tests share one pool, so each has to leave it idle for the next.
 */
#include "tabs/equitygraphs/EquityEvolutionTab.h"

#include "calculation/ThreadPool.h"
#include "support/PoolIdle.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <qcustomplot.h>

#include <map>
#include <memory>
#include <string>

// Lets std::string be a column type in the data functions below. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(std::string)

namespace {

// Ranks run from ace to two, and within a rank the suits run d, h, s, c, the order of the chart's
// four plottables. Card text therefore starts at 8 * rank + 2 * suit, which barsOf relies on: Ks
// is rank 1, suit 2, offset 12.
const std::string allCards = "AdAhAsAcKdKhKsKcQdQhQsQcJdJhJsJcTdThTsTc9d9h9s9c8d8h8s8c7d7h7s7c6d6h6s6c5d5h5s5c4d4h4s4c"
                             "3d3h3s3c2d2h2s2c";
constexpr int waitMs = 60000;

QCustomPlot* chartOf(QWidget& tab)
{
    return tab.findChild<QCustomPlot*>("graph");
}

// The bars on the chart by card: the rank from the key's whole part, the suit from its tenths.
std::map<std::string, double> barsOf(QWidget& tab)
{
    std::map<std::string, double> bars;
    QCustomPlot* chart = chartOf(tab);
    for (int suit = 0; suit < 4; ++suit) {
        auto* plottable = qobject_cast<QCPBars*>(chart->plottable(suit));
        for (auto bar = plottable->data()->constBegin(); bar != plottable->data()->constEnd(); ++bar) {
            const int rank = int(bar->key);
            // The suits sit at 0.2, 0.4, 0.6 and 0.8 past the rank, so a key of 1.6 gives rank 1
            // and 0.6 * 5 - 1 = 2, the king of spades. Rounding absorbs the floating-point error
            // of the subtraction, which truncation could turn into the wrong suit.
            const int barSuit = qRound((bar->key - rank) * 5) - 1;
            const std::string card = allCards.substr(std::size_t(8 * rank + 2 * barSuit), 2);
            if (bars.count(card))
                qWarning("two bars for %s", card.c_str());
            bars[card] = bar->value;
        }
    }
    return bars;
}

// Counts the bars themselves rather than the entries of barsOf, where two bars for one card would
// merge into one.
int barCount(QWidget& tab)
{
    int count = 0;
    for (int suit = 0; suit < 4; ++suit)
        count += qobject_cast<QCPBars*>(chartOf(tab)->plottable(suit))->data()->size();
    return count;
}

// The next handle the pool would give out.
unsigned nextHandleId(ThreadPool& pool)
{
    // The probe uses up an id itself, so two calls with no request between them differ by one: if
    // the first probe gets 7 the results are 8 and then 9.
    const EquityCalculationHandle probe = pool.createEquityCalculationHandle();
    probe.terminate();
    return probe.id() + 1;
}

bool holdsCard(const std::string& cards, const std::string& card)
{
    // Steps from card to card; an empty text holds nothing, and an odd last character is ignored.
    for (std::size_t i = 0; i + 1 < cards.size(); i += 2)
        if (cards.compare(i, 2, card) == 0)
            return true;
    return false;
}

// Equity of range1, with a tie worth half a win. A result without any showdown gives 0 instead of
// a division by zero, so the caller cannot tell it from an equity of exactly 0.
double equityOf(const std::string& range1, const std::string& range2, const std::string& board, const std::string& dead)
{
    volatile bool stop = false;
    const LongedEvaluation result = getEquity(range1, range2, board, dead, stop);
    return result.total == 0 ? 0 : (result.wins1 + result.ties * 0.5) / double(result.total);
}

} // namespace

// Every test function, and every data row, gets a new tab from init and gives it up in cleanup,
// while the pool lives as long as the test object.
class EquityEvolutionTabTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the tab so that it is destroyed after it, as the tab works with a pointer to
    // it.
    ThreadPool pool;
    std::unique_ptr<EquityEvolutionTab> tab;

    QPushButton* turnButton() { return tab->findChild<QPushButton*>("analyzeTurnsButton"); }
    QPushButton* riverButton() { return tab->findChild<QPushButton*>("analyzeRiversButton"); }
    QComboBox* rangeOf() { return tab->findChild<QComboBox*>("rangeOf"); }

private slots:
    void init()
    {
        tab = std::make_unique<EquityEvolutionTab>();
        tab->setThreadPool(&pool);
    }

    void cleanup()
    {
        // The tab goes before the wait, so whatever is still running ends with no tab left to
        // react to it and cannot spill into the next test.
        tab.reset();
        waitUntilPoolIdle(pool, waitMs);
    }

    void formAndChart()
    {
        QCOMPARE(tab->objectName(), QString("EquityEvolutionTab"));
        QVERIFY(!tab->whatsThis().isEmpty());
        QCOMPARE(rangeOf()->count(), 2);
        QCOMPARE(rangeOf()->itemText(1), QString("Player2"));
        QCustomPlot* chart = chartOf(*tab);
        QCOMPARE(chart->plottableCount(), 4);
        const QStringList names = {"Diamonds", "Hearts", "Spades", "Clubs"};
        for (int suit = 0; suit < 4; ++suit) {
            auto* bars = qobject_cast<QCPBars*>(chart->plottable(suit));
            QCOMPARE(bars->name(), names[suit]);
            // This width equals the spacing of the suits, so the four bars of a rank touch and
            // cover 0.1 to 0.9 of its unit, leaving a gap of 0.2 before the next rank.
            QCOMPARE(bars->width(), 0.2);
            QCOMPARE(bars->brush().style(), Qt::LinearGradientPattern);
        }
        auto ranks = chart->xAxis->ticker().dynamicCast<QCPAxisTickerText>();
        // The cast gives null for any other kind of ticker, so this check must come before the
        // ticks are read.
        QVERIFY(ranks);
        QCOMPARE(ranks->ticks().size(), 14);
        QCOMPARE(ranks->ticks().value(0.5), QString("A"));
        QCOMPARE(ranks->ticks().value(12.5), QString("2"));
        // A missing key gives an empty string as well, so this line says something only together
        // with the count of 14 above.
        QCOMPARE(ranks->ticks().value(13.5), QString());
        auto percents = chart->yAxis->ticker().dynamicCast<QCPAxisTickerText>();
        QVERIFY(percents);
        QCOMPARE(percents->ticks().size(), 11);
        QCOMPARE(percents->ticks().value(0.5), QString("50%"));
        QCOMPARE(chart->yAxis->label(), QString("Equity"));
        QVERIFY(chart->legend->visible());
    }

    // The turn needs a whole flop, six characters, and the river a whole turn board, eight. Seven
    // characters still count as a flop, and longer boards leave both buttons usable.
    void buttonsFollowTheBoardLength_data()
    {
        QTest::addColumn<std::string>("board");
        QTest::addColumn<bool>("turn");
        QTest::addColumn<bool>("river");
        QTest::addRow("no board") << std::string() << false << false;
        QTest::addRow("two cards") << std::string("AhKd") << false << false;
        QTest::addRow("flop") << std::string("AhKd7s") << true << false;
        QTest::addRow("seven characters") << std::string("AhKd7sT") << true << false;
        QTest::addRow("turn") << std::string("AhKd7sTc") << true << true;
        QTest::addRow("river") << std::string("AhKd7sTc2d") << true << true;
    }

    void buttonsFollowTheBoardLength()
    {
        QFETCH(std::string, board);
        QFETCH(bool, turn);
        QFETCH(bool, river);
        // A new tab has no board yet, so neither button may work before the first input.
        QVERIFY(!turnButton()->isEnabled());
        QVERIFY(!riverButton()->isEnabled());
        tab->setCalculationInput("AA", "KK", board, "");
        QCOMPARE(turnButton()->isEnabled(), turn);
        QCOMPARE(riverButton()->isEnabled(), river);
    }

    // Every card gets a bar in order: 0 where it cannot come, else the chosen player's equity with it on the board.
    void analysisComputesEveryCardThatCanCome_data()
    {
        QTest::addColumn<std::string>("board");
        QTest::addColumn<std::string>("dead");
        QTest::addColumn<bool>("river");
        QTest::addColumn<int>("player");
        QTest::addColumn<std::string>("impossible");
        QTest::addRow("turn on a flop") << std::string("2c7d9h") << std::string() << false << 0
                                        << std::string("2c7d9h");
        QTest::addRow("player 2") << std::string("2c7d9h") << std::string() << false << 1 << std::string("2c7d9h");
        QTest::addRow("dead card") << std::string("2c7d9h") << std::string("Ks") << false << 0
                                   << std::string("2c7d9hKs");
        // Only the first six characters count for a turn analysis, so Ts and Js are possible turn
        // cards here despite being on the board.
        QTest::addRow("turn on a river board uses the flop")
            << std::string("2c7d9hTsJs") << std::string() << false << 0 << std::string("2c7d9h");
        QTest::addRow("river") << std::string("2c7d9hTs") << std::string("Ad") << true << 0
                               << std::string("2c7d9hTsAd");
    }

    void analysisComputesEveryCardThatCanCome()
    {
        QFETCH(std::string, board);
        QFETCH(std::string, dead);
        QFETCH(bool, river);
        QFETCH(int, player);
        QFETCH(std::string, impossible);
        const std::string aces = "AA";
        const std::string kings = "KK";
        tab->setCalculationInput(aces, kings, board, dead);
        // Chosen before the press, since changing the player during a run empties the chart.
        rangeOf()->setCurrentIndex(player);
        QSignalSpy results(&pool, &ThreadPool::EquityCalculationFinished);
        (river ? riverButton() : turnButton())->click();
        QTRY_COMPARE_WITH_TIMEOUT(barCount(*tab), 52, waitMs);

        // Cards that cannot come cost no calculation: a flop leaves 49 results, a flop with one
        // dead card 48, and the river row 47.
        QCOMPARE(results.count(), 52 - int(impossible.size() / 2));
        // With 52 bars counted, a card drawn twice would mean another one missing, and at() throws
        // for that one in the loop below.
        const std::map<std::string, double> bars = barsOf(*tab);
        const std::string prefix = board.substr(0, river ? 8 : 6);
        for (std::size_t i = 0; i < allCards.size(); i += 2) {
            const std::string card = allCards.substr(i, 2);
            if (holdsCard(impossible, card)) {
                QCOMPARE(bars.at(card), 0.0);
                continue;
            }
            const double equity =
                player == 0 ? equityOf(aces, kings, prefix + card, dead) : equityOf(kings, aces, prefix + card, dead);
            // An equity of exactly 0 is drawn as 0.002 to set it apart from a card that cannot
            // come. equityOf also gives 0 when there is no showdown, but AA against KK has one in
            // every row.
            QCOMPARE(bars.at(card), equity == 0 ? 0.002 : equity);
        }
    }

    // 2c3d never beats aces on this turn: every river it can see gets the sliver, and the cards that either hand
    // holds leave no showdown at all.
    void exactZeroShowsAsASliver()
    {
        tab->setCalculationInput("2c3d", "AcAd", "AhKd7s8c", "");
        riverButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(barCount(*tab), 52, waitMs);
        const std::map<std::string, double> bars = barsOf(*tab);
        for (const auto& bar : bars) {
            // Eight cards are on the board or in a hand and stay at 0; the other 44 are real
            // rivers with equity 0 and get the sliver.
            QCOMPARE(bar.second, holdsCard("AhKd7s8c2c3dAcAd", bar.first) ? 0.0 : 0.002);
        }
    }

    void boardPrefixRepeatingACardGivesZeroBarsWithoutRequest()
    {
        tab->setCalculationInput("AA", "KK", "AhAhKd", "");
        // Taken after the inputs and right before the press, so that the comparison below covers
        // the press alone.
        const unsigned before = nextHandleId(pool);
        turnButton()->click();
        // Checked without waiting: the bars must be there as soon as the click returns.
        QCOMPARE(barCount(*tab), 52);
        for (const auto& bar : barsOf(*tab))
            QCOMPARE(bar.second, 0.0);
        // The first probe used up one id, so exactly one more means that the press created no
        // handle in between.
        QCOMPARE(nextHandleId(pool), before + 1);
        // A finished chart of old inputs goes with new ones.
        tab->setCalculationInput("AA", "KK", "AhQhKd", "");
        QCOMPARE(barCount(*tab), 0);
    }

    void resultOfAnotherHandleChangesNothing()
    {
        tab->setCalculationInput("AA", "KK", "2c7d9h", "");
        turnButton()->click();
        LongedEvaluation won;
        // Ten wins out of ten would draw a bar of full height, so a result taken by mistake could
        // not go unnoticed.
        won.total = won.wins1 = 10;
        // The id lies far above those handed out during these tests, so it cannot match the tab's
        // own request.
        emit pool.EquityCalculationFinished(EquityCalculationHandle(&pool, 1000000), won);
        QCOMPARE(barCount(*tab), 0);
        QTRY_COMPARE_WITH_TIMEOUT(barCount(*tab), 52, waitMs);
        const std::map<std::string, double> finished = barsOf(*tab);
        emit pool.EquityCalculationFinished(EquityCalculationHandle(&pool, 1000000), won);
        QCOMPARE(barsOf(*tab), finished);
    }

    // Setting the same inputs again must neither clear the bars of a running analysis nor those of
    // a finished one. Waiting for three bars first makes sure that there is something to lose.
    void equalInputsKeepARunningAnalysis()
    {
        tab->setCalculationInput("AA,KK", "QQ,AKs", "2c7d9h", "");
        turnButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(barCount(*tab) >= 3, waitMs);
        tab->setCalculationInput("AA,KK", "QQ,AKs", "2c7d9h", "");
        QVERIFY(barCount(*tab) >= 3);
        QTRY_COMPARE_WITH_TIMEOUT(barCount(*tab), 52, waitMs);
        tab->setCalculationInput("AA,KK", "QQ,AKs", "2c7d9h", "");
        QCOMPARE(barCount(*tab), 52);
    }

    void stoppingEmptiesTheChartForGood_data()
    {
        QTest::addColumn<bool>("byCombo");
        QTest::addRow("new inputs") << false;
        QTest::addRow("player combo") << true;
    }

    // Both ways of stopping must empty the chart at once and keep it empty. The second count,
    // taken once the pool is idle, catches a late result that still draws a bar.
    void stoppingEmptiesTheChartForGood()
    {
        QFETCH(bool, byCombo);
        tab->setCalculationInput("AA,KK", "QQ,AKs", "2c7d9h", "");
        turnButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(barCount(*tab) >= 3, waitMs);
        if (byCombo)
            rangeOf()->setCurrentIndex(1);
        else
            tab->setCalculationInput("AA,KK", "QQ,AKs", "2c7d9h", "Qs");
        QCOMPARE(barCount(*tab), 0);
        waitUntilPoolIdle(pool, waitMs);
        QCOMPARE(barCount(*tab), 0);
    }

    void pressWhileRunningRestartsFromTheFirstCard()
    {
        tab->setCalculationInput("AA", "KK", "2c7d9hTs", "");
        turnButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(barCount(*tab) >= 5, waitMs);
        // Set up only now, so it leaves out the turn results already delivered and counts what
        // arrives from here on.
        QSignalSpy results(&pool, &ThreadPool::EquityCalculationFinished);
        riverButton()->click();
        QCOMPARE(barCount(*tab), 0);
        QTRY_COMPARE_WITH_TIMEOUT(barCount(*tab), 52, waitMs);
        // The four board cards need no calculation, which leaves 48. A result from the abandoned
        // turn run would raise the count.
        QCOMPARE(results.count(), 48);
        // Ts tells the two runs apart: it could come on the turn, but it is part of the board for
        // the river.
        QCOMPARE(barsOf(*tab).at("Ts"), 0.0);
    }

    void destroyingTheTabMidRunStopsItsRequest()
    {
        tab->setCalculationInput("AA,KK", "QQ,AKs", "2c7d9h", "");
        turnButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(barCount(*tab) >= 3, waitMs);
        // Nothing is delivered between this line and the reset, so a count of 0 at the end means
        // that the unfinished request never reported a result.
        QSignalSpy results(&pool, &ThreadPool::EquityCalculationFinished);
        tab.reset();
        waitUntilPoolIdle(pool, waitMs);
        QCOMPARE(results.count(), 0);
    }
};

// Supplies a main with the QApplication that widgets need. The moc file has to be included after
// the class because a Q_OBJECT class in a source file has no header for moc to process.
QTEST_MAIN(EquityEvolutionTabTest)
#include "EquityEvolutionTabTest.moc"
