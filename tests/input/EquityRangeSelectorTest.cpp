/*
 * Tests the choice of hand combinations by their equity against an opponent range, first on
 * EquityRangeSelector and then on the tab around it. A request names a candidate range, a board
 * and two windows, one for the equity and one for the share of the best hands. It runs on a
 * ThreadPool, and the kept combinations come back later through calculationFinished, which a
 * QSignalSpy created before the start records. Expected results come from counting combinations or
 * from riverEquities, which works out the showdowns on its own.
 */
#include "input/rangeeditor/EquityRangeSelectorTab.h"
#include "input/PlayerTree.h"

#include "calculation/ThreadPool.h"

#include "Range/text/RangeText.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <algorithm>
#include <bitset>
#include <map>
#include <set>

namespace {

using Cards = std::vector<BoardType>;

// The royal flush on the board splits every pot.
const std::string royalBoard = "AhKhQhJhTh";

// Parses the text into a range and writes it out again, so that shorthand such as XxXx reaches
// startCalculation in the reader's long form.
std::string expanded(const std::string& text)
{
    Range::HandRange range;
    setRangeText(range, text);
    return HandRangeStringReader(&range).ToString();
}

// All 169 hand classes in the expanded form: wide enough on a flop to run far longer than a test.
std::string fullRange()
{
    return expanded("XxXx");
}

// Reads two characters per card and joins the bits: 2c3d8h takes three steps and gives a mask of
// three cards. The text must have no separators, or the pairs go out of step.
BoardType maskOf(const std::string& cards)
{
    BoardType mask = 0;
    for (std::size_t i = 0; i < cards.size(); i += 2)
        mask |= getIndexByCards(cards.substr(i, 2));
    return mask;
}

// Drops order and duplicates; where duplicates matter, the size of the set is compared as well.
std::set<BoardType> asSet(const Cards& cards)
{
    return std::set<BoardType>(cards.begin(), cards.end());
}

// Reads the first argument of the emission at the given index. That emission must exist, so
// callers wait for the signal or check the count first.
Cards resultOf(const QSignalSpy& finished, int at = 0)
{
    return finished.at(at).at(0).value<Cards>();
}

// The tab with a pool of its own, against a range of the given text.
struct TabAgainst
{
    explicit TabAgainst(const std::string& otherText)
    {
        setRangeText(other, otherText);
        tab.setThreadPool(&pool);
        tab.setOtherRange(&other);
    }

    // Members are destroyed in reverse order, so the tab goes before the range and the pool whose
    // addresses it was given. Keep it last.
    ThreadPool pool;
    Range::HandRange other;
    EquityRangeSelectorTab tab;
};

// Every two-card combination of a range that holds none of the blocked cards.
Cards combinationsOf(const std::string& text, BoardType blocked)
{
    // One shared card is enough to drop a combination. With nothing blocked, 22 gives its six
    // combinations.
    Range::HandRange range;
    setRangeText(range, text);
    Cards kept;
    for (BoardType combination : range.GetCombos())
        if ((combination & blocked) == 0)
            kept.push_back(combination);
    return kept;
}

// Equities on a river, enumerated showdown by showdown: combinations without a showdown have none.
std::map<BoardType, double> riverEquities(const Cards& hands, const Cards& opponents, BoardType board)
{
    // A win counts 1 and a split 0.5: three wins, two splits and five losses give 4 / 10 = 0.4.
    // The hands must already be free of board cards, because just the opponents are checked
    // against the board here.
    std::map<BoardType, double> equities;
    for (BoardType hand : hands) {
        double total = 0;
        double won = 0;
        // Seven cards are five on the board and two in the hand, so the board must be complete.
        const ShowdownValue mine = evaluateBoard(board | hand, 7);
        for (BoardType opponent : opponents) {
            if (opponent & (hand | board))
                continue;
            const ShowdownValue theirs = evaluateBoard(board | opponent, 7);
            total += 1;
            won += mine > theirs ? 1.0 : mine == theirs ? 0.5 : 0.0;
        }
        // A hand that blocks all opponents gets no entry, which also avoids dividing zero by zero.
        if (total > 0)
            equities[hand] = won / total;
    }
    return equities;
}

// The selector is declared after the pool so that it is destroyed first.
struct Running
{
    ThreadPool pool;
    EquityRangeSelector selector;
    Running() { selector.setThreadPool(&pool); }
};

} // namespace

class EquityRangeSelectorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void foreignResultsAreDropped();
    void restartTerminatesTheOldRequest();
    void emptyCandidateRangeIsStillAnnounced();
    void handingThePoolOverAgainAddsNoSecondResult();
    void riverSelectionMatchesEnumeratedEquities();
    void opponentsOnlyCombinationNeverSelected();

    void tabForm_data();
    void tabForm();
    void tabEnabledOnlyWithPoolAndOpponent();
    void tabBounds_data();
    void tabBounds();
    void tabCancelForwardsNothing();
};

void EquityRangeSelectorTest::initTestCase()
{
    // QSignalSpy keeps arguments as QVariant, so the vector type has to be registered before a spy
    // records one.
    qRegisterMetaType<Cards>();
}

void EquityRangeSelectorTest::cleanup()
{
    // Gives tasks in Qt's global thread pool up to a minute to end, so that they do not run on
    // into the next test.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
}

void EquityRangeSelectorTest::foreignResultsAreDropped()
{
    Range::HandRange other;
    setRangeText(other, "44");
    Running running;
    QSignalSpy finished(&running.selector, &EquityRangeSelector::calculationFinished);
    // A made-up record for one combination. Were it accepted, the result would hold 2d2s alone and
    // not the six combinations of 22.
    WinEvaluationByHand record("2d2s");
    record.total = 1;
    record.wins = 1;

    // Before any request, and another view's request during one.
    emit running.pool.WinEvaluationByHandFinished(ThreadHandle(), {record});
    // The four numbers are fractions: equity from and to, then share from and to. Here both
    // windows are fully open.
    running.selector.startCalculation(expanded("22"), &other, royalBoard, "", 0, 1, 0, 1);
    // Comes from the same pool with a request number that is not the selector's own, so the handle
    // alone has to tell the two apart.
    emit running.pool.WinEvaluationByHandFinished(ThreadHandle(&running.pool, 1000), {record});
    QCOMPARE(finished.count(), 0);
    QVERIFY(running.selector.isRunning());

    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(resultOf(finished).size(), 6u);
    QVERIFY(!running.selector.isRunning());
}

void EquityRangeSelectorTest::restartTerminatesTheOldRequest()
{
    Range::HandRange everything;
    setRangeText(everything, "XxXx");
    Range::HandRange fours;
    setRangeText(fours, "44");
    Running running;
    QSignalSpy finished(&running.selector, &EquityRangeSelector::calculationFinished);
    running.selector.startCalculation(fullRange(), &everything, "2d5h8s", "", 0, 1, 0, 1);
    // Handle to the first request of the fresh pool. It must be seen running before the restart,
    // or the later check that it stopped would show nothing.
    const WinEvaluationByHandHandle first(&running.pool, 0);
    QVERIFY(first.isRunning());

    running.selector.startCalculation(expanded("22"), &fours, royalBoard, "", 0, 1, 0, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!first.isRunning(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!running.selector.isRunning(), 30000);
    // Delivers signals still queued, so that a late result of the first request would show up in
    // the count.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(asSet(resultOf(finished)), asSet(combinationsOf("22", 0)));
}

void EquityRangeSelectorTest::emptyCandidateRangeIsStillAnnounced()
{
    Range::HandRange other;
    setRangeText(other, "44");
    Running running;
    QSignalSpy finished(&running.selector, &EquityRangeSelector::calculationFinished);
    running.selector.startCalculation("", &other, royalBoard, "", 0, 1, 0, 1);
    // wait counts just the emissions that arrive while it waits, so the empty result has to come
    // after startCalculation has returned.
    QVERIFY(finished.wait(30000));
    QVERIFY(resultOf(finished).empty());
}

void EquityRangeSelectorTest::handingThePoolOverAgainAddsNoSecondResult()
{
    Range::HandRange other;
    setRangeText(other, "44");
    Running running;
    // Running has already set this pool in its constructor. Being connected twice would double the
    // result, which the count below would show.
    running.selector.setThreadPool(&running.pool);
    QSignalSpy finished(&running.selector, &EquityRangeSelector::calculationFinished);
    running.selector.startCalculation(expanded("22"), &other, royalBoard, "", 0, 1, 0, 1);
    QVERIFY(finished.wait(30000));
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
}

void EquityRangeSelectorTest::riverSelectionMatchesEnumeratedEquities()
{
    const std::string board = "Ah7c2d9sKh";
    const BoardType boardMask = maskOf(board);
    const std::string candidates = "AA,KK,QQ,77,22,AKs,AKo,KQs,T8s,98s,86s,A2s,Q2s";
    const std::string opponents = "JJ+,AQs+,ATo+,T9s,99";
    Range::HandRange other;
    setRangeText(other, opponents);
    const std::map<BoardType, double> equities =
        riverEquities(combinationsOf(candidates, boardMask), combinationsOf(opponents, boardMask), boardMask);

    // Window 30 % to 100 %, then the better half of what is left.
    std::vector<std::pair<double, BoardType>> inWindow;
    for (const auto& [hand, equity] : equities)
        if (equity >= 0.3)
            inWindow.emplace_back(equity, hand);
    // Sorting through reverse iterators puts the highest equity first.
    std::sort(inWindow.rbegin(), inWindow.rend());
    // Integer division rounds down: 31 hands in the window would leave 15. The check below keeps
    // the comparison from running on a handful of hands.
    const std::size_t keptCount = inWindow.size() / 2;
    QVERIFY(keptCount > 5);

    Running running;
    QSignalSpy finished(&running.selector, &EquityRangeSelector::calculationFinished);
    running.selector.startCalculation(expanded(candidates), &other, board, "", 0.3f, 1.0f, 0.0f, 0.5f);
    QVERIFY(finished.wait(30000));
    const Cards kept = resultOf(finished);
    QCOMPARE(kept.size(), keptCount);
    // A set of the same size means that no combination was reported twice.
    QCOMPARE(asSet(kept).size(), keptCount);
    // The kept hands are the best: none left out of the window has a higher equity (equal ones may go either way).
    double worstKept = 1;
    // worstKept begins at 1, the highest equity there is, and sinks to the weakest kept hand.
    // count is checked first because at() throws for a hand without an entry.
    for (BoardType hand : kept) {
        QVERIFY(equities.count(hand));
        worstKept = std::min(worstKept, equities.at(hand));
    }
    const std::set<BoardType> keptSet = asSet(kept);
    // The 1e-9 absorbs rounding, so a left-out hand that equals the weakest kept one still passes.
    for (const auto& [equity, hand] : inWindow)
        if (!keptSet.count(hand))
            QVERIFY(equity <= worstKept + 1e-9);
    QVERIFY(worstKept >= 0.3);
}

void EquityRangeSelectorTest::opponentsOnlyCombinationNeverSelected()
{
    // Everything from 0 % to 100 %: every candidate that meets the opponent, none holding Ks or Qs.
    const std::string board = "2c3d8h";
    Range::HandRange other;
    setRangeText(other, "KsQs");
    Running running;
    QSignalSpy finished(&running.selector, &EquityRangeSelector::calculationFinished);
    running.selector.startCalculation(expanded("KK,QQ,AK,JJ"), &other, board, "", 0, 1, 0, 1);
    QVERIFY(finished.wait(60000));
    // Of the candidates, 3 KK, 3 QQ, 12 of the 16 AK and all 6 JJ remain, 24 combinations in all.
    QCOMPARE(asSet(resultOf(finished)), asSet(combinationsOf("KK,QQ,AK,JJ", maskOf(board + "KsQs"))));
}

// One row for each widget, found by object name. For labels the value column is a filler that
// tabForm does not compare.
void EquityRangeSelectorTest::tabForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("cell"); // row, column, row span, column span
    QTest::addColumn<QString>("text");    // a label's text, a spin box's suffix
    QTest::addColumn<double>("value");

    QTest::addRow("label_12") << "label_12" << QList<int>{0, 0, 1, 3} << "Only Hands with Equity" << 0.0;
    QTest::addRow("equityLowerBound") << "equityLowerBound" << QList<int>{1, 0, 1, 1} << "%" << 0.0;
    QTest::addRow("label_13") << "label_13" << QList<int>{1, 1, 1, 1} << "to" << 0.0;
    QTest::addRow("equityUpperBound") << "equityUpperBound" << QList<int>{1, 2, 1, 1} << "%" << 100.0;
    QTest::addRow("label_14") << "label_14" << QList<int>{2, 0, 1, 3} << "Only Best (rated by Equity)" << 0.0;
    QTest::addRow("percentileLowerBound") << "percentileLowerBound" << QList<int>{3, 0, 1, 1} << "%" << 0.0;
    QTest::addRow("label_15") << "label_15" << QList<int>{3, 1, 1, 1} << "to" << 0.0;
    QTest::addRow("percentileUpperBound") << "percentileUpperBound" << QList<int>{3, 2, 1, 1} << "%" << 100.0;
    QTest::addRow("label") << "label" << QList<int>{4, 0, 1, 3}
                           << "Please note: These calculations may take a while for wide postflop ranges." << 0.0;
}

void EquityRangeSelectorTest::tabForm()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, cell);
    QFETCH(QString, text);
    QFETCH(double, value);

    EquityRangeSelectorTab tab;
    QCOMPARE(tab.objectName(), QString("EquityRangeSelectorTab"));
    QCOMPARE(tab.windowTitle(), QString("Form"));
    auto* grid = tab.findChild<QGridLayout*>("gridLayout");
    QWidget* widget = tab.findChild<QWidget*>(name);
    QVERIFY(grid && widget);
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QList<int>{row, column, rowSpan, columnSpan}), cell);
    // The widget's type picks the checks. Whatever is not a spin box is cast to QLabel unchecked,
    // so a row for another kind of widget needs its own branch.
    if (auto* box = qobject_cast<QDoubleSpinBox*>(widget)) {
        QCOMPARE(box->suffix(), text);
        QCOMPARE(box->value(), value);
        QCOMPARE(box->minimum(), 0.0);
        QCOMPARE(box->maximum(), 100.0);
        QCOMPARE(box->decimals(), 2);
        QCOMPARE(box->singleStep(), 1.0);
    } else {
        QCOMPARE(static_cast<QLabel*>(widget)->text(), text);
    }
    QCOMPARE(tab.findChild<QLabel*>("label_12")->buddy(), tab.findChild<QWidget*>("equityLowerBound"));
    QCOMPARE(tab.findChild<QLabel*>("label_14")->buddy(), tab.findChild<QWidget*>("percentileLowerBound"));
    QVERIFY(tab.findChild<QLabel*>("label")->wordWrap());
    // Row 5 holds none of the table's widgets yet has the largest stretch, so spare height gathers
    // below the note.
    QCOMPARE((QList<int>{grid->rowStretch(1), grid->rowStretch(3), grid->rowStretch(4), grid->rowStretch(5)}),
             (QList<int>{1, 1, 2, 4}));
    QCOMPARE((QList<int>{grid->columnStretch(0), grid->columnStretch(1), grid->columnStretch(2)}),
             (QList<int>{1, 0, 1}));
}

// Brings in the range and the pool one after the other, then takes each away alone, to show that
// neither is enough by itself.
void EquityRangeSelectorTest::tabEnabledOnlyWithPoolAndOpponent()
{
    ThreadPool pool;
    Range::HandRange other;
    EquityRangeSelectorTab tab;
    QVERIFY(!tab.isEnabled());
    tab.setOtherRange(&other);
    QVERIFY(!tab.isEnabled());
    tab.setThreadPool(&pool);
    QVERIFY(tab.isEnabled());
    tab.setOtherRange(nullptr);
    QVERIFY(!tab.isEnabled());
    tab.setOtherRange(&other);
    tab.setThreadPool(nullptr);
    QVERIFY(!tab.isEnabled());
}

// Bounds are percentages, as in the spin boxes. Where starts is false, kept is not compared.
void EquityRangeSelectorTest::tabBounds_data()
{
    QTest::addColumn<QList<double>>("bounds"); // equity from, to, share from, to
    QTest::addColumn<bool>("starts");
    QTest::addColumn<int>("kept");

    // 22 against 44 on a royal flush: all six combinations split, equity 50 %.
    QTest::addRow("defaults") << QList<double>{0, 100, 0, 100} << true << 6;
    // 40 % of six is 2.4, and two are kept. All hands sit at exactly 50 %, so the lower equity
    // bound must include its own value.
    QTest::addRow("each bound against its own") << QList<double>{50, 100, 0, 40} << true << 2;
    QTest::addRow("equity exactly one half") << QList<double>{50, 50, 0, 100} << true << 6;
    QTest::addRow("equity above") << QList<double>{60, 100, 0, 100} << true << 0;
    // An empty share window still starts and reports no hands, unlike the inverted bounds below,
    // which do not start at all.
    QTest::addRow("equal shares") << QList<double>{0, 100, 50, 50} << true << 0;
    QTest::addRow("inverted equity") << QList<double>{60, 40, 0, 100} << false << 0;
    QTest::addRow("inverted shares") << QList<double>{0, 100, 70, 30} << false << 0;
}

void EquityRangeSelectorTest::tabBounds()
{
    QFETCH(QList<double>, bounds);
    QFETCH(bool, starts);
    QFETCH(int, kept);

    TabAgainst against("44");
    EquityRangeSelectorTab& tab = against.tab;
    // Same order as the bounds column, since index i ties each number to its box.
    const char* names[] = {"equityLowerBound", "equityUpperBound", "percentileLowerBound", "percentileUpperBound"};
    for (int i = 0; i < 4; ++i)
        tab.findChild<QDoubleSpinBox*>(names[i])->setValue(bounds[i]);
    QSignalSpy finished(&tab, &EquityRangeSelectorTab::calculationFinished);
    tab.startCalculation(expanded("22"), royalBoard, "");
    QCOMPARE(tab.isRunning(), starts);
    if (starts) {
        QVERIFY(finished.wait(30000));
        QCOMPARE(int(resultOf(finished).size()), kept);
    } else {
        // Gives a queued signal the chance to arrive before the count is read.
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
    }
}

void EquityRangeSelectorTest::tabCancelForwardsNothing()
{
    TabAgainst against("XxXx");
    EquityRangeSelectorTab& tab = against.tab;
    QSignalSpy finished(&tab, &EquityRangeSelectorTab::calculationFinished);
    tab.startCalculation(fullRange(), "2d5h8s", "");
    // Without this check, a calculation that never started would pass the rest of the test.
    QVERIFY(tab.isRunning());
    tab.cancelCalculation();
    QVERIFY(tab.isEnabled());
    // The calculation may stop some time after the cancel. Waiting for that and then handling the
    // queued events makes sure a late result would be counted.
    QTRY_VERIFY_WITH_TIMEOUT(!tab.isRunning(), 30000);
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
}

QTEST_MAIN(EquityRangeSelectorTest)
#include "EquityRangeSelectorTest.moc"
