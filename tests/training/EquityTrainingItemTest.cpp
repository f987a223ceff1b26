/*
 * Drives an equity training page through its buttons and named child widgets and checks what it
 * shows, records and emits. Dealing a round also starts its calculations on a shared thread pool,
 * so a result can come in before or after the click on Solve, and the tests cover both orders.
 * Expected equities are computed by calling the library directly on the cards the page has dealt.
 * A test first builds the page with makePage, then deals with ProceedToInputState; Solve, Continue
 * and Finish follow in that order. The page is destroyed and the pool drained after each test, so
 * no calculation runs on into the next.
 */
#include "tabs/training/EquityTrainingItem.h"

#include "Range/text/RangeText.h"
#include "calculation/ThreadPool.h"
#include "input/lines/HandRangeLine.h"
#include "foundation/dialogs/Prompter.h"
#include "input/cards/CardRange.h"
#include "input/cards/CardRangeText.h"
#include "foundation/look/TextContrast.h"
#include "support/PoolIdle.h"
#include "tabs/EquityColors.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Upper limit for a wait, not a fixed delay: the QTRY macros go on as soon as their condition
// holds.
constexpr int waitMs = 60000;

// An empty text gives a range with nothing set, which the tests use for a missing second villain.
Range::HandRange rangeOf(const QString& text)
{
    Range::HandRange range;
    if (!text.isEmpty())
        HandRangeStringManipulator(&range).SetChecked(text.toStdString());
    return range;
}

// The hero's equity in percent, straight from the library.
double libraryEquity(const QString& hand, const Range::HandRange& villain, const QString& board)
{
    // getEquity takes a stop flag by reference; nothing sets it here, so the call is not asked to
    // end early.
    volatile bool stop = false;
    const LongedEvaluation result =
        getEquity(hand.toStdString(), HandRangeStringReader(&villain).ToString(), board.toStdString(), "", stop);
    // A tie counts as half a win: 3 wins and 2 ties out of 8 give (3 + 1) / 8 * 100 = 50. The
    // total must not be zero.
    return (result.wins1 + result.ties * 0.5) / double(result.total) * 100;
}

// As the correct spin box keeps it.
double twoDecimals(double value)
{
    // 61.23456 becomes 6123.456, rounds to 6123 and comes back as 61.23.
    return std::round(value * 100) / 100;
}

// The neutral colour of an even 50 % guess, which is also the colour of a correct value not yet
// known. equityStyleSheet takes a fraction from 0 to 1, not a percentage.
QString yellow()
{
    return equityStyleSheet(0.5f);
}

} // namespace

// Qt Test runs each private slot as a test, with init before it and cleanup after it; a slot
// ending in _data supplies the rows for the test of the same name.
class EquityTrainingItemTest : public QObject
{
    Q_OBJECT

private:
    // One pool serves all tests. It is declared before the page, so it is destroyed after it and
    // the page's pointer to it stays valid.
    ThreadPool pool;
    std::unique_ptr<EquityTrainingItem> page;
    std::unique_ptr<QSignalSpy> canceled;
    std::unique_ptr<QSignalSpy> finished;

    void makePage(const QString& hero, const QString& villain1, const QString& villain2, const QString& board,
                  EquityTrainingRandomness randomness)
    {
        // The page has no parent, so the unique_ptr alone owns it. On a second call the new page
        // is built before the old one is deleted.
        page = std::make_unique<EquityTrainingItem>(nullptr, rangeOf(hero), rangeOf(villain1), rangeOf(villain2), board,
                                                    "", randomness);
        // The pool has to be set before ProceedToInputState, because dealing already requests
        // calculations.
        page->setThreadPool(&pool);
        // The spies are bound to this page, so they are made anew with it; counts start at zero
        // for each page.
        canceled = std::make_unique<QSignalSpy>(page.get(), &EquityTrainingItem::trainingCanceled);
        finished = std::make_unique<QSignalSpy>(page.get(), &EquityTrainingItem::trainingFinished);
    }

    // Looks a widget up by its object name. An unknown name or a wrong type gives null, which the
    // helpers below dereference, so renaming a widget in the page means changing the names here
    // too.
    template <typename Widget = QWidget> Widget* child(const char* name) { return page->findChild<Widget*>(name); }
    QDoubleSpinBox* spin(const char* name) { return child<QDoubleSpinBox>(name); }
    QSlider* slider(const char* name) { return child<QSlider>(name); }
    QPushButton* button(const char* name) { return child<QPushButton>(name); }
    QString text(const char* name) { return child<QLabel>(name)->text(); }
    // The page itself is never shown, so isVisible would be false for every child. isVisibleTo
    // tells whether the child would appear if the page did.
    bool shown(const char* name) { return child(name)->isVisibleTo(page.get()); }
    QString hand() { return child<CardRangeText>("heroCardsText")->text(); }
    QString board() { return child<CardRangeText>("boardCardsText")->text(); }

    // Solves the current deal and waits for its result state.
    void solve()
    {
        // Continue becomes enabled only in the result state, which makes it the sign that the
        // results have arrived and are displayed.
        button("solveButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(button("continueButton")->isEnabled(), waitMs);
    }

    EquityTrainingItemResults finish()
    {
        // click() runs the connected slots before it returns, so the signal is already in the spy
        // on the next line. Finish must be enabled, as a click on a disabled button does nothing
        // and leaves no signal to take.
        button("finishButton")->click();
        return finished->takeLast().at(0).value<EquityTrainingItemResults>();
    }

private slots:
    // The result list has to be a registered meta type so that the spy can store it as a signal
    // argument and finish() can read it back.
    void init() { qRegisterMetaType<EquityTrainingItemResults>(); }

    void cleanup()
    {
        // The page goes first, since deleting it stops its requests; the wait then lasts only
        // until the pool has wound down.
        page.reset();
        waitUntilPoolIdle(pool, waitMs);
    }

    // Follows one round with two villains through input, waiting and result, and then checks the
    // single record it leaves.
    void solvedBeforeTheResultsArriveWaitsThenRecordsOnce()
    {
        makePage("AA,KK,AKs", "QQ,JJ,AQs", "TT+,AKo", "Kh9s4c", RandomNone);
        page->ProceedToInputState();
        QCOMPARE(text("roundNumber"), QString("1"));
        QCOMPARE(board(), QString("Kh9s4c"));
        QCOMPARE(child<CardRange>("heroCards")->count(), 2);
        QVERIFY(!shown("widgetResult1") && !shown("widgetDifferences1"));
        spin("equity1Spin")->setValue(62.5);
        spin("equity2Spin")->setValue(40);

        // Results arrive through the event loop, so none can be in before this click.
        button("solveButton")->click();
        QVERIFY(shown("loadingLabel"));
        QVERIFY(!spin("equity1Spin")->isEnabled() && !button("solveButton")->isEnabled());
        QVERIFY(!button("continueButton")->isEnabled());
        // The guess, disabled now, stays readable on its traffic-light colour: its darkest pixel, the text's.
        QLineEdit* guess = spin("equity1Spin")->findChild<QLineEdit*>();
        // Searches the grabbed picture for its darkest pixel, starting from white, so the text
        // must be darker than its background for this to find it.
        const QImage picture = guess->grab().toImage();
        QColor guessText = Qt::white;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < qGray(guessText.rgb()))
                    guessText = picture.pixelColor(x, y);
        // The guess of 62.5 % is the fraction 0.625 on the colour scale.
        QVERIFY2(contrastRatio(guessText, equityToColor(0.625f)) >= leastTextContrast, qPrintable(guessText.name()));
        QTRY_VERIFY_WITH_TIMEOUT(button("continueButton")->isEnabled(), waitMs);
        QVERIFY(!shown("loadingLabel"));
        for (const char* name : {"widgetResult1", "widgetResult2", "widgetDifferences1", "widgetDifferences2"})
            QVERIFY2(shown(name), name);

        // The hero's hand is drawn from the range, so the expected values can only be computed
        // after the deal, from the hand and board on display.
        const double correct1 = libraryEquity(hand(), rangeOf("QQ,JJ,AQs"), board());
        const double correct2 = libraryEquity(hand(), rangeOf("TT+,AKo"), board());
        QCOMPARE(spin("correctEquity1Spin")->value(), twoDecimals(correct1));
        QCOMPARE(spin("correctEquity2Spin")->value(), twoDecimals(correct2));
        // The slider counts in half percents and cuts off the rest: 81.74 % gives 163.48, so 163.
        QCOMPARE(slider("correctEquity1Slider")->value(), int(2 * correct1));
        QCOMPARE(slider("correctEquity2Slider")->value(), int(2 * correct2));

        const EquityTrainingItemResults results = finish();
        QCOMPARE(int(results.size()), 1);
        const EquityTrainingItemResult& record = results[0];
        QCOMPARE(record.heroHandText, hand());
        QCOMPARE(record.villainRangeText1, child<HandRangeLine>("villainRange1")->text());
        QCOMPARE(record.villainRangeText2, child<HandRangeLine>("villainRange2")->text());
        QCOMPARE(record.guess1, 62.5f);
        QCOMPARE(record.correct2, float(twoDecimals(correct2)));
        // The correct value passes through float before the subtraction, because the record holds
        // it as a float; the expected difference then carries the same rounding.
        QCOMPARE(record.absDiff1, float(std::fabs(62.5 - double(float(twoDecimals(correct1))))));
        QCOMPARE(text("absoluteDifference2"), QString::number(std::fabs(40 - twoDecimals(correct2)), 'f', 2) + " %");
    }

    // A new round resets the guess and locks Continue and Finish until it is solved, while the
    // record of the round before is kept.
    void continueDealsAgainAndFinishEmitsEveryRecord()
    {
        makePage("AA,KK,AKs", "QQ,JJ,AQs", "", "", RandomRiver);
        page->ProceedToInputState();
        solve();
        button("continueButton")->click();
        QCOMPARE(text("roundNumber"), QString("2"));
        // Five cards of two characters each: the empty board was filled up to the river.
        QCOMPARE(board().size(), 10);
        QVERIFY(!shown("widgetResult1"));
        QVERIFY(spin("equity1Spin")->isEnabled() && button("solveButton")->isEnabled());
        QCOMPARE(spin("equity1Spin")->value(), 50.0);
        // 50 % in half-percent steps.
        QCOMPARE(slider("equity1Slider")->value(), 100);
        QVERIFY(!button("continueButton")->isEnabled() && !button("finishButton")->isEnabled());

        // With the results already in, "Solve" shows them at once.
        waitUntilPoolIdle(pool, waitMs);
        button("solveButton")->click();
        QVERIFY(!shown("loadingLabel"));
        QVERIFY(button("finishButton")->isEnabled());
        QCOMPARE(int(finish().size()), 2);
    }

    // Two pages made in quick succession must go on drawing from the same random sequence; a page
    // that seeded the generator itself would break it.
    void quickDealsContinueTheGeneratorInsteadOfReseeding()
    {
        // No hand of this range touches the board, so each deal draws exactly one hand.
        const Range::HandRange hero = rangeOf("AA,KK,QQ");
        const HandRangeStringReader reader(&hero);
        std::srand(7);
        const QString first = QString::fromStdString(reader.GetRandomHand());
        const QString second = QString::fromStdString(reader.GetRandomHand());
        // If both draws were equal, the checks below could not tell a continued sequence from a
        // restarted one.
        QVERIFY(first != second);

        // Back to the same seed, so the pages should repeat the two draws above. There must be no
        // further srand between the two pages.
        std::srand(7);
        makePage("AA,KK,QQ", "JJ", "", "2c3d4h", RandomNone);
        page->ProceedToInputState();
        QCOMPARE(hand(), first);
        makePage("AA,KK,QQ", "JJ", "", "2c3d4h", RandomNone);
        page->ProceedToInputState();
        QCOMPARE(hand(), second);
    }

    // Without a second villain its widgets stay hidden in both states, and the record holds
    // neutral values: 50 for guess and correct value, hence a difference of 0.
    void oneVillainKeepsTheSecondHalfHiddenAndNeutral()
    {
        makePage("AA", "KK", "", "Qh7c2d", RandomNone);
        page->ProceedToInputState();
        for (const char* name : {"villainRange2Widget", "widgetInput2", "inputSeparator"})
            QVERIFY2(!shown(name), name);
        spin("equity1Spin")->setValue(80);
        solve();
        for (const char* name : {"widgetResult2", "widgetDifferences2", "resultSeparator"})
            QVERIFY2(!shown(name), name);
        const EquityTrainingItemResult record = finish().at(0);
        QVERIFY(record.villainRangeText2.isEmpty());
        QCOMPARE(record.guess2, 50.0f);
        QCOMPARE(record.correct2, 50.0f);
        QCOMPARE(record.absDiff2, 0.0f);
    }

    // The width is 25 for each card on the finished board, not for each card given: "Qh" with a
    // random partial flop is filled up to three cards and needs 75.
    void boardDisplayWidth_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<EquityTrainingRandomness>("randomness");
        QTest::addColumn<int>("width");
        QTest::newRow("flop") << "Qh7c2d" << RandomNone << 75;
        QTest::newRow("random flop card") << "Qh" << RandomPartialFlop << 75;
        QTest::newRow("random turn") << "Qh7c2d" << RandomTurn << 100;
        QTest::newRow("random board") << "" << RandomRiver << 125;
    }

    void boardDisplayWidth()
    {
        QFETCH(QString, given);
        QFETCH(EquityTrainingRandomness, randomness);
        QFETCH(int, width);
        makePage("AA", "KK", "", given, randomness);
        page->ProceedToInputState();
        // Random cards are added after the given ones, which keep their place at the front.
        QVERIFY(board().startsWith(given));
        QCOMPARE(child<CardRange>("boardCards")->count(), width / 25);
        QCOMPARE(child("boardCards")->maximumWidth(), width);
        QCOMPARE(child("boardCardsText")->minimumWidth(), width);
    }

    void guessSpinAndSliderStayCoupledAndColoured()
    {
        makePage("AA", "KK", "", "Qh7c2d", RandomNone);
        page->ProceedToInputState();
        QCOMPARE(spin("equity1Spin")->styleSheet(), yellow());
        // Doubled, 33.33 is 66.66, which the slider cuts to 66. The other way, 67 is halved to
        // exactly 33.5.
        spin("equity1Spin")->setValue(33.33);
        QCOMPARE(slider("equity1Slider")->value(), 66);
        slider("equity1Slider")->setValue(67);
        QCOMPARE(spin("equity1Spin")->value(), 33.5);
        spin("equity1Spin")->setValue(100);
        QCOMPARE(slider("equity1Slider")->value(), 200);
        QCOMPARE(spin("equity1Spin")->styleSheet(), equityStyleSheet(1.0f));
        slider("equity1Slider")->setValue(0);
        QCOMPARE(spin("equity1Spin")->styleSheet(), equityStyleSheet(0.0f));
    }

    // A spin box emits valueChanged only when its value really changes, so colouring that relied
    // on that signal alone would miss a second result equal to the first.
    void equalCorrectValueIsColouredAgain()
    {
        // One hand on a fixed board: every deal has the same correct equity.
        makePage("AsAh", "KK", "", "Kd7c2h", RandomNone);
        page->ProceedToInputState();
        solve();
        const QString colour = spin("correctEquity1Spin")->styleSheet();
        // The colour must differ from the neutral one, or the reset and the new colouring below
        // could not be told apart.
        QVERIFY(colour != yellow());
        button("continueButton")->click();
        QCOMPARE(spin("correctEquity1Spin")->styleSheet(), yellow());
        // Solve is not clicked in this round: the colour returns as soon as the result arrives,
        // even before it is asked for.
        waitUntilPoolIdle(pool, waitMs);
        QCOMPARE(spin("correctEquity1Spin")->styleSheet(), colour);
    }

    // The pool's signal reaches every listener, so the page has to pick out its own results by
    // their handle.
    void resultsOfOtherRequestsAreDropped()
    {
        makePage("AA", "KK", "", "Qh7c2d", RandomNone);
        page->ProceedToInputState();
        button("solveButton")->click();
        LongedEvaluation foreign;
        // 4 wins out of 4 would show as 100 %. The handle is made up here and belongs to none of
        // the page's requests, so the page must go on waiting for its own result.
        foreign.total = 4;
        foreign.wins1 = 4;
        emit pool.EquityCalculationFinished(ThreadHandle(&pool, 100000), foreign);
        QVERIFY(shown("loadingLabel"));
        QVERIFY(!button("continueButton")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(button("continueButton")->isEnabled(), waitMs);
        QCOMPARE(spin("correctEquity1Spin")->value(), twoDecimals(libraryEquity(hand(), rangeOf("KK"), board())));
    }

    void cancelAnsweredNoChangesNothing_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("input") << 0;
        QTest::newRow("waiting") << 1;
        QTest::newRow("result") << 2;
    }

    void cancelAnsweredNoChangesNothing()
    {
        QFETCH(int, state);
        makePage("AA,KK", "QQ", "", "Qh7c2d", RandomNone);
        page->ProceedToInputState();
        // A click without a wait leaves the page in the waiting state, since results need the
        // event loop to arrive.
        if (state == 1)
            button("solveButton")->click();
        if (state == 2)
            solve();
        const bool solveEnabled = button("solveButton")->isEnabled();
        const bool loading = shown("loadingLabel");
        const QString dealt = hand();

        Prompter::Script script;
        // The answer is queued before the click, because the question is asked while the click is
        // being handled.
        script.answer(QMessageBox::No);
        button("cancelButton")->click();
        QCOMPARE(script.asked.at(0).title, QString("Do you really want to cancel?"));
        QCOMPARE(script.asked.at(0).text, QString("Do you really want to cancel this training?"));
        QCOMPARE(canceled->count(), 0);
        QCOMPARE(button("solveButton")->isEnabled(), solveEnabled);
        QCOMPARE(shown("loadingLabel"), loading);
        QCOMPARE(hand(), dealt);

        // The same page must still cancel after an earlier No, and emit the signal just once.
        script.answer(QMessageBox::Yes);
        button("cancelButton")->click();
        QCOMPARE(canceled->count(), 1);
    }

    // The board in the test is Ah7c2d. AhKh shares Ah with it and 7h7c shares 7c. AsKd is free of
    // the board but shares As with AsKs, the only hand the hero can hold, so it is blocked only
    // once that hand is dealt.
    void noDealWarnsAndCancels_data()
    {
        QTest::addColumn<QString>("hero");
        QTest::addColumn<QString>("villain1");
        QTest::addColumn<QString>("villain2");
        QTest::addColumn<QString>("warning");
        QTest::newRow("hero on the board") << "AhKh"
                                           << "QQ"
                                           << ""
                                           << "Hero's Range only contains board cards.";
        QTest::newRow("villain 1 on the board") << "AsKs"
                                                << "7h7c"
                                                << ""
                                                << "Villain's Range1 only contains blocked cards.";
        QTest::newRow("villain 2 under the hand") << "AsKs"
                                                  << "QQ"
                                                  << "AsKd"
                                                  << "Villain's Range2 only contains blocked cards.";
    }

    void noDealWarnsAndCancels()
    {
        QFETCH(QString, hero);
        QFETCH(QString, villain1);
        QFETCH(QString, villain2);
        QFETCH(QString, warning);
        makePage(hero, villain1, villain2, "Ah7c2d", RandomNone);
        QSignalSpy requests(&pool, &ThreadPool::EquityCalculationFinished);
        Prompter::Script script;
        // Dealing itself raises the warning, so its answer has to be ready before
        // ProceedToInputState.
        script.answer(QMessageBox::Ok);
        page->ProceedToInputState();
        QCOMPARE(script.asked.at(0).title, warning);
        QCOMPARE(script.asked.at(0).text, warning);
        QCOMPARE(canceled->count(), 1);
        QCOMPARE(text("roundNumber"), QString("1"));
        QCOMPARE(child<CardRange>("heroCards")->count(), 0);
        // Without this wait a count of zero could just mean that a result had not come in yet.
        waitUntilPoolIdle(pool, waitMs);
        QCOMPARE(requests.count(), 0);
    }

    void deletedPageStopsItsRequests()
    {
        QSignalSpy results(&pool, &ThreadPool::EquityCalculationFinished);
        // Broad ranges and an open board give the pool more to work through, so that deleting the
        // page right after the deal meets unfinished requests.
        makePage("AA,KK,QQ", "22+,A2s+,K2s+,ATo+", "JJ+", "", RandomTurn);
        page->ProceedToInputState();
        page.reset();
        waitUntilPoolIdle(pool, waitMs);
        // The pool is idle by now, so no result can still follow: the requests ended without
        // reporting one.
        QCOMPARE(results.count(), 0);
    }
};

// QTEST_MAIN sets up the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(EquityTrainingItemTest)
#include "EquityTrainingItemTest.moc"
