/*
 * Drives single rows of a betting line through their public calls and checks what reaches the
 * LineAction, the labels and the signals. A test builds a BetCallLine, puts a LineActionWidget on
 * one of its actions with makeRow, then feeds it a board, an opposing range, typed range text or
 * money. Equities that need the workers come back only while the event loop runs, so tests wait
 * with QTRY_COMPARE or windDown before they compare. The row works on the action and the pool
 * through pointers, so both are declared before it and outlive it.
 */
#include "evfe/LineTemplates.h"
#include "evfe/widgets/LineActionTexts.h"
#include "evfe/widgets/LineActionWidget.h"
#include "evfe/widgets/OverallResultTexts.h"
#include "input/grid/HandRangeHover.h"
#include "input/lines/HandRangeLine.h"
#include "foundation/Options.h"
#include "foundation/dialogs/Prompter.h"

#include "Range/text/RangeTextManipulator.h"
#include "Range/tree/Tree.h"
#include "Range/tree/TreeRangeNode.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <QDoubleSpinBox>
#include <QHoverEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
// No board pair, at most two cards of a suit, no four to a straight with a queen or better: every pair keeps its
// rank order at showdown, so aces beat kings beat threes in every runout there is (none: it is the river).
const std::string river = "2d5h8sTcJd";

// Turns range text into a range and returns it by value, so that a test can keep it as a named
// local. Empty text stands for an empty range, which some data rows use as the opposing side.
Range::HandRange rangeOf(const std::string& text)
{
    Range::HandRange range;
    HandRangeStringManipulator(&range).SetChecked(text);
    return range;
}

// A Player1 bet line (bet; fold, call, raise by Player2) with whole top ranges, so every action may hold any hand.
struct BetCallLine
{
    // The sequence decides the order of LineActions, and the four accessors below depend on it: 0
    // is the bet, 1 the fold, 2 the call, 3 the raise. Another sequence would need other indices.
    BetCallLine() : variant(makeBaseLineVariant(ActionSequence::BetCall, "Player1", "Main"))
    {
        variant.getTopRange(true) = Range::HandRange::CreateFull();
        variant.getTopRange(false) = Range::HandRange::CreateFull();
    }

    // The accessors return references into variant, so a row built on one writes to the line
    // itself and the test reads the result straight from there.
    LineAction& bet() { return variant.LineActions[0]; }
    LineAction& fold() { return variant.LineActions[1]; }
    LineAction& call() { return variant.LineActions[2]; }
    LineAction& raise() { return variant.LineActions[3]; }

    LineVariant variant;
};

// The expected EVs further down are worked from these amounts: dead money 4, stacks of 100 and a
// rake of 5 % capped at 3. Tests that read no equities pass a null pool. The action must outlive
// the row.
std::unique_ptr<LineActionWidget> makeRow(const QString& player, LineAction& action, ThreadPool* pool)
{
    return std::make_unique<LineActionWidget>(player, nullptr, 4.0f, 100.0f, 100.0f, 5.0f, 3.0f, &action, pool, true);
}

// Stands for a finished edit. The order matters, because validateRange works on the text that
// setText has just put into the field.
void typeRange(LineActionWidget& row, const QString& text)
{
    row.getRangeLine()->setText(text);
    row.getRangeLine()->validateRange();
}

// Finds the label by its object name, so the names in the form are part of what these tests rely
// on. The name must belong to a label of the row, since the result is used unchecked.
QString valueText(const LineActionWidget& row, const char* name)
{
    return row.findChild<QLabel*>(name)->text();
}

// Every request handed to the workers has ended and its end has been handled on this thread.
void windDown()
{
    // The wait comes first: once the workers are done, whatever they posted is already in this
    // thread's queue. The later calls deliver what handling the first events has posted in turn.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
} // namespace

// QTest runs the private slots in order. A slot ending in _data fills a table, and the test of the
// same name is then called once for each row with fresh locals.
class LineActionWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    // Options outlive a single test, so a test that switches the EV labels on would otherwise
    // change the starting state of those after it.
    void init() { Options::setFlag("EV_FE_ShowEVOfSingleReactions", false); }
    // Runs after the test's locals are gone, so a request whose row has been destroyed still ends
    // here and does not run on into the next test.
    void cleanup() { windDown(); }

    void constructorWritesMoneyAndBuildsTheForm();
    void storedSizeGoesThroughTheBox_data();
    void storedSizeGoesThroughTheBox();
    void boundsNeverMoveAStoredSize_data();
    void boundsNeverMoveAStoredSize();
    void firstRowCountsCombinationsWithoutRequest_data();
    void firstRowCountsCombinationsWithoutRequest();
    void playerOnesRangeGoesFirst_data();
    void playerOnesRangeGoesFirst();
    void quickChangesShowOnlyTheLastResult();
    void moneyChangesWaitForTheRunningResult();
    void foldRowStartsNothing();
    void emptyRangeEndsTheCycleAtOnce();
    void deletedRowGetsNoResult();
    void resultWithoutShowdownsHidesTheEquities();
    void evLabelsFollowTheOption();
    void clearAndDetermineWriteThroughTheFilter();
    void groupMenuCopiesAGroup();
    void rangeEditorOpensWithTheRowsTitle_data();
    void rangeEditorOpensWithTheRowsTitle();
    void reactionFieldNamesWhatItLeftOut_data();
    void reactionFieldNamesWhatItLeftOut();
    void reactionPreviewCountsWhatCanBeDealt_data();
    void reactionPreviewCountsWhatCanBeDealt();
};

// Sets a bet's row against a call's row: the bet has a size box and no result panel, the call has
// the reverse, and the maximum height is 39 without the panel and 71 with it. The rake is passed
// as 5 percent and stored as the fraction 0.05.
void LineActionWidgetTest::constructorWritesMoneyAndBuildsTheForm()
{
    BetCallLine line;
    ThreadPool pool;
    const auto first = makeRow("Player1", line.bet(), &pool);
    const auto reaction = makeRow("Player2", line.call(), &pool);

    QCOMPARE(line.call().deadmoney, 4.0f);
    QCOMPARE(line.call().rakePercentage, 0.05f);
    QCOMPARE(line.call().rakeCap, 3.0f);
    QCOMPARE(line.call().player1sEffectiveStackSizeBeforeAction, 100.0f);
    QCOMPARE(line.call().player2sEffectiveStackSizeBeforeAction, 100.0f);

    QCOMPARE(reaction->findChild<QLabel*>("actionCaption")->text(), QString(" Player2 calls "));
    QCOMPARE(first->findChild<QLabel*>("actionCaption")->text(), QString(" Player1 bets "));
    QCOMPARE(first->maximumHeight(), 39);
    QCOMPARE(reaction->maximumHeight(), 71);
    QVERIFY(!first->hasResultPanel());
    QVERIFY(reaction->hasResultPanel());
    QVERIFY(first->getSizeBox());
    QVERIFY(!reaction->getSizeBox());
    QCOMPARE(first->findChild<QLabel*>("sizeCaption")->text(), QString("&nbsp;&nbsp;Betsize "));
    // Field and action share one node, so an edit in the field is an edit of the action's range.
    QCOMPARE(first->getRangeLine()->getNode(), line.bet().range);
    for (const char* name : {"equityP1Label", "equityP2Label", "evP1Label", "evP2Label"})
        QVERIFY(reaction->findChild<QLabel*>(name));
    QCOMPARE(reaction->findChild<QLabel*>("equityP1Caption")->text(), QString("Equity P1:&nbsp;&nbsp;&nbsp;"));
    // Equities are shown, EVs hidden by default; off screen the placeholder starts hidden.
    QVERIFY(!reaction->findChild<QLabel*>("equityP1Label")->isHidden());
    // isHidden tells whether the label itself was hidden. isVisible would be false for every label
    // here, because the row is never shown.
    QVERIFY(reaction->findChild<QLabel*>("evP1Label")->isHidden());
    QVERIFY(reaction->findChild<QLabel*>("placeholderLabel")->isHidden());
    QCOMPARE(reaction->findChild<QPushButton*>("determineRangeButton")->toolTip(),
             QString("Determine Range as Difference of Parent Range and other Ranges"));
}

void LineActionWidgetTest::storedSizeGoesThroughTheBox_data()
{
    QTest::addColumn<float>("stored");
    QTest::addColumn<float>("kept");
    QTest::newRow("two decimals") << 12.5f << 12.5f;
    // As a float, 12.345 lies slightly above the decimal value, so rounding to two places goes up.
    QTest::newRow("rounded to two decimals") << 12.345f << 12.35f;
    QTest::newRow("above the box") << 12000.0f << 9999.0f;
    // The box starts at 0 and does not move: the action still takes what the box shows.
    QTest::newRow("below the box") << -3.0f << 0.0f;
    QTest::newRow("rounded to the box's start") << 0.001f << 0.0f;
    QTest::newRow("zero") << 0.0f << 0.0f;
}

// Building the row already changes the action: the stored size goes into the box, which rounds and
// clamps it, and the box's value is written back. A stored 12000 is 9999 before anyone has touched
// the box.
void LineActionWidgetTest::storedSizeGoesThroughTheBox()
{
    QFETCH(float, stored);
    QFETCH(float, kept);
    BetCallLine line;
    line.bet().size = stored;
    const auto row = makeRow("Player1", line.bet(), nullptr);
    QCOMPARE(row->getSizeBox()->minimum(), 0.0);
    QCOMPARE(row->getSizeBox()->maximum(), 9999.0);
    QCOMPARE(line.bet().size, kept);

    // The spy is made after construction, so the one signal counted is the one from setValue. 7.25
    // is exact both as float and as double, so no rounding enters the comparison.
    QSignalSpy sizes(row.get(), &LineActionWidget::SizeChanged);
    row->getSizeBox()->setValue(7.25);
    QCOMPARE(line.bet().size, 7.25f);
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(sizes.at(0).at(0).toDouble(), 7.25);
}

void LineActionWidgetTest::boundsNeverMoveAStoredSize_data()
{
    QTest::addColumn<float>("stored");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<bool>("outside");
    QTest::addColumn<double>("entered");
    QTest::addColumn<double>("held");
    // After the two bounds come whether the stored size counts as outside them, what the user
    // enters next and what remains of it: 60 entered against 10 to 50 ends at 50.
    QTest::newRow("inside, entered above") << 20.0f << 10.0 << 50.0f << false << 60.0 << 50.0;
    QTest::newRow("imported 0 below the minimum") << 0.0f << 15.0 << 100.0f << true << 5.0 << 15.0;
    QTest::newRow("entered inside is kept") << 0.0f << 15.0 << 100.0f << true << 25.0 << 25.0;
    QTest::newRow("above the maximum") << 50.0f << 0.0 << 20.0f << true << 30.0 << 20.0;
    // A stack left at 0 gives a maximum below the minimum: no bound then.
    QTest::newRow("maximum below the minimum") << 50.0f << 10.0 << 0.0f << false << 5.0 << 10.0;
}

// The tab's bounds hold what the user enters, never what a hand or a file gave: such a size is shown as it is and
// marked, and neither the bounds nor leaving the box change it.
void LineActionWidgetTest::boundsNeverMoveAStoredSize()
{
    QFETCH(float, stored);
    QFETCH(double, minimum);
    QFETCH(float, maximum);
    QFETCH(bool, outside);
    QFETCH(double, entered);
    QFETCH(double, held);
    BetCallLine line;
    line.bet().size = stored;
    const auto row = makeRow("Player1", line.bet(), nullptr);
    QDoubleSpinBox* box = row->getSizeBox();
    QSignalSpy sizes(row.get(), &LineActionWidget::SizeChanged);
    row->setSizeMinimum(minimum);
    row->setSizeMaximum(maximum);
    // Emitted by hand to act as a user who leaves the box without typing. With 0 stored and bounds
    // of 15 to 100, box and action must both still hold 0 afterwards, without a SizeChanged; just
    // the mark and its tooltip appear.
    emit box->editingFinished();
    QCOMPARE(line.bet().size, stored);
    QCOMPARE(box->value(), double(stored));
    QCOMPARE(sizes.count(), 0);
    QCOMPARE(row->isSizeOutOfBounds(), outside);
    QCOMPARE(box->property("outOfBounds").toBool(), outside);
    QCOMPARE(box->toolTip().isEmpty(), !outside);

    // An entered value is held by the bounds: 5 against a minimum of 15 becomes 15, and 30 against
    // a maximum of 20 becomes 20. Where the maximum 0 lies below the minimum 10, the maximum is
    // ignored but the minimum still lifts 5 to 10.
    box->setValue(entered);
    emit box->editingFinished();
    QCOMPARE(double(line.bet().size), held);
    // Only the last announced size is fixed here, not how many signals lead up to it.
    QCOMPARE(sizes.last().at(0).toDouble(), held);
    QVERIFY(!row->isSizeOutOfBounds());
    QVERIFY(!box->property("outOfBounds").toBool());
    QVERIFY(box->toolTip().isEmpty());
}

// combinations is the count the row stores, and share is the numerator over all 1326 starting
// hands. In the first row AA keeps its 6 pairs and JJ 3, which makes 9; the empty opposing range
// takes nothing away.
void LineActionWidgetTest::firstRowCountsCombinationsWithoutRequest_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("opposing");
    QTest::addColumn<quint32>("combinations");
    QTest::addColumn<float>("share");
    // The board's jack of diamonds removes three of the six jack pairs.
    QTest::newRow("card removal by the board") << "AA,JJ"
                                               << "" << 9u << 9.0f;
    QTest::newRow("nothing left") << "JdJh"
                                  << "" << 0u << 0.0f;
    // Half of the opposing range shares the ace of spades: half a combination remains and counts as one.
    QTest::newRow("a fraction counts as one") << "AsAc"
                                              << "AsAd,KhKs" << 1u << 1.0f;
    // AsAc and AhAd each collide with AsAd and are free against KhKs. Each keeps one half, and the
    // two halves add up to one combination.
    QTest::newRow("removal by the opposing range") << "AsAc,AhAd"
                                                   << "AsAd,KhKs" << 1u << 1.0f;
}

// The first row of a line has no equities to show, so it counts its hands within the call and the
// spy must stay at 0. Board and opposing range are set before the typing, so that the final count
// takes both into account.
void LineActionWidgetTest::firstRowCountsCombinationsWithoutRequest()
{
    QFETCH(QString, own);
    QFETCH(QString, opposing);
    QFETCH(quint32, combinations);
    QFETCH(float, share);
    BetCallLine line;
    ThreadPool pool;
    const Range::HandRange opposingRange = rangeOf(opposing.toStdString());
    const auto row = makeRow("Player1", line.bet(), &pool);
    QSignalSpy started(row.get(), &LineActionWidget::EquityCalculationStarted);
    row->UpdateBoardConstraints(river, "");
    row->UpdateOtherRange(opposingRange);
    typeRange(*row, own);

    QCOMPARE(line.bet().rangeCombinations, combinations);
    QCOMPARE(line.bet().rangePercentage, share / 1326.0f);
    // The node's share of the whole range above it, whose 1326 combinations the board does not reduce.
    QCOMPARE(line.bet().parentRangePercentage, line.bet().range->GetRange().GetComboCount() / 1326.0f);
    QCOMPARE(started.count(), 0);
}

void LineActionWidgetTest::playerOnesRangeGoesFirst_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("equityP1");
    QTest::addColumn<QString>("equityP2");
    // The row holds threes against queens: Player1's equity is the queens' when the row is Player2's.
    QTest::newRow("Player2 row") << "Player2"
                                 << "100.00 %"
                                 << "0.00 %";
    QTest::newRow("Player1 row") << "Player1"
                                 << "0.00 %"
                                 << "100.00 %";
}

// Gives the same hands to a row under either player's name, so only the order of the two ranges
// differs. On this river queens beat threes without exception, which leaves 0 and 100 % as the
// possible figures.
void LineActionWidgetTest::playerOnesRangeGoesFirst()
{
    QFETCH(QString, player);
    QFETCH(QString, equityP1);
    QFETCH(QString, equityP2);
    BetCallLine line;
    ThreadPool pool;
    const Range::HandRange queens = rangeOf("QQ");
    const auto row = makeRow(player, line.call(), &pool);
    QSignalSpy finished(row.get(), &LineActionWidget::EquityCalculationFinished);
    row->UpdateBoardConstraints(river, "");
    typeRange(*row, "33");
    row->UpdateOtherRange(queens);
    QTRY_COMPARE(finished.count(), 3); // the board's and the range's cycles had nothing to play against
    QCOMPARE(valueText(*row, "equityP1Label"), equityP1);
    QCOMPARE(valueText(*row, "equityP2Label"), equityP2);
    // The action keeps the equity as a fraction while the label shows a percentage, so "100.00 %"
    // corresponds to 1.0.
    QCOMPARE(line.call().equityP1, equityP1 == "100.00 %" ? 1.0f : 0.0f);
}

// An edit during a running request opens no second cycle. The one opened by the aces stays open
// until the result for the threes is in, so listeners see one start, one finish and just the
// figures of the last range.
void LineActionWidgetTest::quickChangesShowOnlyTheLastResult()
{
    BetCallLine line;
    ThreadPool pool;
    const Range::HandRange kings = rangeOf("KK");
    const auto row = makeRow("Player2", line.call(), &pool);
    row->UpdateBoardConstraints(river, "");
    row->UpdateOtherRange(kings);

    // The spies are made after the board and the opposing range are set, so the cycles of those
    // two calls are not counted.
    QSignalSpy started(row.get(), &LineActionWidget::EquityCalculationStarted);
    QSignalSpy finished(row.get(), &LineActionWidget::EquityCalculationFinished);
    typeRange(*row, "AA");
    // The movie marks an open cycle. It is already there when typeRange returns, before any event
    // has been handled.
    QVERIFY(row->findChild<QLabel*>("equityP1Label")->movie());
    typeRange(*row, "33");
    QTRY_COMPARE(finished.count(), 1);
    // A late result for the aces would be handled here and raise the count to 2, so the queue is
    // drained before the counts are compared again.
    windDown();
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 1);
    // Kings beat the threes: the aces' result (kings 0 %) never arrived.
    QCOMPARE(valueText(*row, "equityP1Label"), QString("100.00 %"));
    QCOMPARE(line.call().equityP1, 1.0f);
    QVERIFY(!row->findChild<QLabel*>("equityP1Label")->movie());
}

// A bet that changes while a request runs is taken in at once, but the EVs appear only together
// with the result. When nothing is running, the EVs are worked out again straight away from the
// equities already known.
void LineActionWidgetTest::moneyChangesWaitForTheRunningResult()
{
    Options::setFlag("EV_FE_ShowEVOfSingleReactions", true);
    BetCallLine line;
    ThreadPool pool;
    const Range::HandRange kings = rangeOf("KK");
    const auto row = makeRow("Player2", line.call(), &pool);
    row->UpdateBoardConstraints(river, "");
    QSignalSpy finished(row.get(), &LineActionWidget::EquityCalculationFinished);
    typeRange(*row, "AA");
    row->UpdateOtherRange(kings);
    row->UpdatePreviousMoney(10.0);
    // No event has been handled since the request started, so its result cannot be in yet. The two
    // finishes awaited next are the typed aces, which had no opponent, and the request against the
    // kings.
    QCOMPARE(valueText(*row, "evP1Label"), QString());
    QTRY_COMPARE(finished.count(), 2);

    // Player2's aces call a bet of 10 into dead money 4: Player1 loses the 10, Player2 wins 4 + 10 less the rake of
    // 5 % of the final pot of 24.
    QCOMPARE(valueText(*row, "evP1Label"), LineActionTexts::evText(line.call().EV_P1));
    QCOMPARE(line.call().EV_P1, -10.0f);
    // The rake is 5 % of 24, which is 1.2, so 14 - 1.2 = 12.8 remains.
    QCOMPARE(valueText(*row, "evP2Label"), QString("12.8"));
    QCOMPARE(row->findChild<QLabel*>("evP2Label")->toolTip(), QString::fromStdString(line.call().explanation));
    QCOMPARE(row->findChild<QLabel*>("evP2Label")->styleSheet(), LineActionTexts::evLabelStyle("12.8"));

    // With no request running, a money change shows at once.
    row->UpdateDeadMoney(6.0);
    // The final pot is now 6 + 10 + 10 = 26 and its rake 1.3, so the aces win 16 - 1.3 = 14.7.
    // Both rakes stay below the cap of 3.
    QCOMPARE(valueText(*row, "evP2Label"), QString("14.7"));
}

// A fold leads to no showdown, so no cycle may open even with board, own range and opposing range
// all set. Its EV needs no equity: 5 % of the dead money 4 is 0.2, which leaves Player1 3.8.
void LineActionWidgetTest::foldRowStartsNothing()
{
    Options::setFlag("EV_FE_ShowEVOfSingleReactions", true);
    BetCallLine line;
    ThreadPool pool;
    const Range::HandRange kings = rangeOf("KK");
    const auto row = makeRow("Player2", line.fold(), &pool);
    QSignalSpy started(row.get(), &LineActionWidget::EquityCalculationStarted);
    QSignalSpy finished(row.get(), &LineActionWidget::EquityCalculationFinished);
    row->UpdateBoardConstraints(river, "");
    typeRange(*row, "AA");
    row->UpdateOtherRange(kings);
    // Drained first, so that a count of 0 means no result came, not that none has come yet.
    windDown();
    QCOMPARE(started.count(), 0);
    QCOMPARE(finished.count(), 0);
    QVERIFY(row->findChild<QLabel*>("equityP1Label")->isHidden());
    QVERIFY(row->findChild<QLabel*>("equityP2Caption")->isHidden());
    QVERIFY(!row->findChild<QLabel*>("placeholderLabel")->isHidden());
    // Its EVs are still shown: Player1 takes the dead money less its rake.
    QCOMPARE(valueText(*row, "evP1Label"), QString("3.8"));
    QCOMPARE(line.fold().rangeCombinations, 6u);
}

// Without opposing hands there is nothing to calculate, so each of the three updates opens and
// closes its cycle within the call. The counts are therefore compared without waiting.
void LineActionWidgetTest::emptyRangeEndsTheCycleAtOnce()
{
    BetCallLine line;
    ThreadPool pool;
    const Range::HandRange nothing;
    const auto row = makeRow("Player2", line.call(), &pool);
    QSignalSpy started(row.get(), &LineActionWidget::EquityCalculationStarted);
    QSignalSpy finished(row.get(), &LineActionWidget::EquityCalculationFinished);
    row->UpdateBoardConstraints(river, "");
    typeRange(*row, "AA");
    row->UpdateOtherRange(nothing);
    QCOMPARE(started.count(), 3);
    QCOMPARE(finished.count(), 3);
    QCOMPARE(valueText(*row, "equityP1Label"), QString("-"));
    // An unknown equity is NaN in the action and "-" on the label. Whoever reads the action has to
    // test for NaN before calculating with it.
    QVERIFY(std::isnan(line.call().equityP1));
    // The EVs follow the unknown equities at once, and every "-" tells why.
    QVERIFY(std::isnan(line.call().EV_P1));
    for (const char* name : {"equityP1Label", "evP1Label"})
        QCOMPARE(row->findChild<QLabel*>(name)->toolTip(), OverallResultTexts::unknownFigureReason());
}

// The action lives longer than its row, so a result that arrives late must not be written to it
// once the row is gone.
void LineActionWidgetTest::deletedRowGetsNoResult()
{
    BetCallLine line;
    ThreadPool pool;
    const Range::HandRange kings = rangeOf("KK");
    auto row = makeRow("Player2", line.call(), &pool);
    row->UpdateBoardConstraints(river, "");
    typeRange(*row, "AA");
    // The value serves as a marker. It is set after the typed range's cycle has ended, and the
    // result of kings against aces would overwrite it with 0.
    line.call().equityP1 = 0.25f;
    row->UpdateOtherRange(kings);
    // The request may still be running or waiting at this point. windDown then lets it end and
    // handles whatever it posted.
    row.reset();
    windDown();
    QCOMPARE(line.call().equityP1, 0.25f);
}

// Unlike an empty range, a range whose hands are all ruled out by the board does go to the
// workers, so the finish has to be waited for. With no showdown counted the equities are NaN, and
// the EVs built on them are unknown as well.
void LineActionWidgetTest::resultWithoutShowdownsHidesTheEquities()
{
    Options::setFlag("EV_FE_ShowEVOfSingleReactions", true);
    BetCallLine line;
    ThreadPool pool;
    const Range::HandRange kings = rangeOf("KK");
    const auto row = makeRow("Player2", line.call(), &pool);
    row->UpdateBoardConstraints(river, "");
    row->UpdateOtherRange(kings);
    QSignalSpy finished(row.get(), &LineActionWidget::EquityCalculationFinished);
    // The only combination holds the board's jack of diamonds: the request runs and counts no showdown.
    typeRange(*row, "JdJh");
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(std::isnan(line.call().equityP1));
    QVERIFY(row->findChild<QLabel*>("equityP1Label")->isHidden());
    QVERIFY(row->findChild<QLabel*>("equityP2Label")->isHidden());
    for (const char* name : {"equityP1Label", "equityP2Label", "evP1Label", "evP2Label"})
        QCOMPARE(valueText(*row, name), QString("-"));
    QVERIFY(std::isnan(line.call().EV_P2));
}

// The EV labels and the placeholder take turns in the same row. Going through true, false and true
// covers the switch in both directions.
void LineActionWidgetTest::evLabelsFollowTheOption()
{
    BetCallLine line;
    QWidget window;
    // The window owns the row as its child and deletes it. It is declared after line, so the row
    // is gone before the action it points to.
    auto* row = new LineActionWidget("Player2", nullptr, 4.0f, 100.0f, 100.0f, 0.0f, 0.0f, &line.call(), nullptr, true,
                                     &window);
    auto* placeholder = row->findChild<QLabel*>("placeholderLabel");
    auto* ev = row->findChild<QLabel*>("evP1Label");
    window.show();
    // isVisible is true only if all parents are visible too, so the window has to be on screen
    // before the labels are compared.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (bool show : {true, false, true}) {
        Options::setFlag("EV_FE_ShowEVOfSingleReactions", show);
        row->updateShowEVOfSingleReactions();
        QCOMPARE(ev->isVisible(), show);
        QCOMPARE(placeholder->isVisible(), !show);
    }
}

// DetermineRange gives the call what the other reactions leave of Player2's top range: AA,KK,QQ
// without the fold's AA is KK,QQ, or 2 * 6 = 12 combinations. It and ClearRange each signal once
// per overload of RangeChanged.
void LineActionWidgetTest::clearAndDetermineWriteThroughTheFilter()
{
    BetCallLine line;
    const auto fold = makeRow("Player2", line.fold(), nullptr);
    const auto call = makeRow("Player2", line.call(), nullptr);
    int rowChanges = 0;
    int rangeChanges = 0;
    // The lambdas compare addresses, so a signal counts only if the row passes itself and the very
    // range object of its field, not a copy.
    connect(call.get(), qOverload<LineActionWidget&>(&LineActionWidget::RangeChanged), this,
            [&](LineActionWidget& row) { rowChanges += &row == call.get(); });
    connect(call.get(), qOverload<const Range::HandRange&>(&LineActionWidget::RangeChanged), this,
            [&](const Range::HandRange& range) { rangeChanges += &range == call->getRangeLine()->getRange(); });
    typeRange(*fold, "AA");
    line.variant.getTopRange(false) = rangeOf("AA,KK,QQ");

    call->DetermineRange();
    const Range::HandRange kingsAndQueens = rangeOf("KK,QQ");
    QCOMPARE(line.call().range->GetRange().GetSelections(), kingsAndQueens.GetSelections());
    // Compared with the reader's own sorted text for the same range, so the test does not depend
    // on how hands are abbreviated.
    QCOMPARE(call->getRangeLine()->text(),
             QString::fromStdString(HandRangeStringReader(&kingsAndQueens).ToSortedString()));
    QCOMPARE(line.call().rangeCombinations, 12u);

    call->ClearRange();
    QVERIFY(line.call().range->GetRange().IsEmpty());
    QCOMPARE(line.call().rangeCombinations, 0u);
    QCOMPARE(rowChanges, 2);
    QCOMPARE(rangeChanges, 2);
}

// The menu lists the player's range first and its subgroup below it, marked with a plus sign.
// Choosing the subgroup replaces the bet's range with AA and KK, 12 combinations, and counts as
// one change.
void LineActionWidgetTest::groupMenuCopiesAGroup()
{
    Range::Tree playerRanges;
    Range::TreeRangeNode* full = playerRanges.AddRange(0xFFFFFFFF, "Full Range", false, RangeColor(), 0);
    full->GetRange() = rangeOf("AA,KK,QQ,JJ");
    // The parent's id makes Value a child of Full Range. Its range is then filled in place through
    // the reference that GetRange returns.
    playerRanges.AddRange(full->GetId(), "Value", false, RangeColor(255, 0, 0, 0, 0, 255), 0)->GetRange() =
        rangeOf("AA,KK");
    BetCallLine line;
    LineActionWidget row("Player1", full, 4.0f, 100.0f, 100.0f, 0.0f, 0.0f, &line.bet(), nullptr, true);
    int changes = 0;
    connect(&row, qOverload<LineActionWidget&>(&LineActionWidget::RangeChanged), this, [&] { ++changes; });

    QStringList entries;
    // click() does not return until the menu is closed, so the handler is queued beforehand. The
    // timer fires inside the menu's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (const QAction* entry : menu->actions())
            entries << entry->text();
        // trigger() chooses the entry but leaves the popup open, so close() is needed to let
        // click() return.
        menu->actions().at(1)->trigger();
        menu->close();
    });
    row.findChild<QPushButton*>("groupCopyButton")->click();

    QCOMPARE(entries, QStringList({"Full Range: JJ+", "+ Value: KK+"}));
    QCOMPARE(line.bet().range->GetRange().GetSelections(), rangeOf("AA,KK").GetSelections());
    QCOMPARE(row.getRangeLine()->text(), QString("KK+"));
    QCOMPARE(line.bet().rangeCombinations, 12u);
    QCOMPARE(changes, 1);
}

// answer is what the scripted dialog returns; -1 stands for a dialog that must not open at all.
void LineActionWidgetTest::rangeEditorOpensWithTheRowsTitle_data()
{
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("changes");
    QTest::newRow("accepted") << false << int(QDialog::Accepted) << 1;
    QTest::newRow("rejected") << false << int(QDialog::Rejected) << 0;
    QTest::newRow("disabled") << true << -1 << 0;
}

void LineActionWidgetTest::rangeEditorOpensWithTheRowsTitle()
{
    QFETCH(bool, disabled);
    QFETCH(int, answer);
    QFETCH(int, changes);
    BetCallLine line;
    ThreadPool pool;
    const auto row = makeRow("Player2", line.call(), &pool);
    row->getRangeLine()->setRangeDialogDisabled(disabled);
    int changed = 0;
    connect(row.get(), qOverload<LineActionWidget&>(&LineActionWidget::RangeChanged), this, [&] { ++changed; });

    // The script has to exist before the click, because it answers the dialog while click() is
    // still running. In the disabled case it gets no answer and its list of questions must stay
    // empty.
    Prompter::Script script;
    if (answer >= 0)
        script.answer(answer);
    row->findChild<QPushButton*>("selectRangeButton")->click();
    QCOMPARE(int(script.asked.size()), answer >= 0 ? 1 : 0);
    if (answer >= 0)
        QCOMPARE(script.asked[0].title, QString("Select Range of \"Player2\" for \"call\""));
    QCOMPARE(changed, changes);
}

void LineActionWidgetTest::reactionFieldNamesWhatItLeftOut_data()
{
    QTest::addColumn<QString>("reaction");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("note");

    // Player 2 holds 77-JJ; the fold already holds KK where it matters below.
    QTest::addRow("outside the player's range") << "fold"
                                                << "AA,QQ,77"
                                                << "77" << "AA, QQ: not in Player2's range";
    QTest::addRow("all outside") << "call"
                                 << "KK"
                                 << "" << "KK: not in Player2's range";
    // Player2's range does contain 88, but the fold holds it, so the raise keeps just the 99.
    QTest::addRow("held by another reaction") << "raise"
                                              << "88,99"
                                              << "99" << "88: held by another action of Player2";
    // The two problems end differently: zz is dropped, while ThTc is readable and within the range
    // and stays in the text, although the dead ten of clubs rules it out.
    QTest::addRow("unreadable and dead card") << "call"
                                              << "zz,ThTc,JJ"
                                              << "JJ,ThTc" << "zz: not range text; ThTc: board or dead cards only";
    QTest::addRow("more than the field has room for")
        << "fold"
        << "AA,KK,QQ,A2s,A3s,A4s,A5s,A6s,A7s,K2s,K3s,77"
        << "77"
        << "AA, KK, QQ, A2s, A3s, A4s, A5s, A6s, A7s, K2s, K3s: not in Player2's range";
}

// The row names on its field what it did not take of a typed text and why, until the next edit.
void LineActionWidgetTest::reactionFieldNamesWhatItLeftOut()
{
    QFETCH(QString, reaction);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, note);

    BetCallLine line;
    line.variant.getTopRange(false) = rangeOf("77-JJ");
    // Set straight on the node before the row is built, so the row meets a reaction that already
    // holds hands. Text typed into the fold's own field replaces the 88, which is why only 77 is
    // kept there.
    HandRangeStringManipulator(&line.fold().range->GetRange()).SetChecked("88");
    LineAction& action = reaction == "fold" ? line.fold() : reaction == "call" ? line.call() : line.raise();
    const auto row = makeRow("Player2", action, nullptr);
    row->UpdateBoardConstraints("2d5h8s", "Tc");
    // How much of the note fits depends on the field's width, so the row gets a fixed one. It is
    // shown because the note's visibility is checked.
    row->resize(700, row->sizeHint().height());
    row->show();
    QVERIFY(QTest::qWaitForWindowExposed(row.get()));

    HandRangeLine* field = row->getRangeLine();
    typeRange(*row, typed);
    QCOMPARE(field->text(), kept);
    QVERIFY(field->property("inputProblem").toBool());
    const auto* shown = field->findChild<QLabel*>("inputProblemNote");
    QVERIFY(shown && shown->isVisible());
    // Named on the field itself, cut only where the field has no room for it, and then named whole atop the tooltip.
    const QString named = shown->text();
    // A shortened note ends in an ellipsis (0x2026), and what stands before it must be the exact
    // start of the full note.
    const bool cut = named != note;
    QVERIFY2(!cut || (named.endsWith(QChar(0x2026)) && note.startsWith(named.chopped(1))), qPrintable(named));
    const QString explained = "Left out of the range:\n";
    QVERIFY2(field->toolTip().startsWith(cut ? note + "\n\n" + explained : explained), qPrintable(field->toolTip()));
    // Only the long note is required to be cut. The shorter ones may go either way, depending on
    // the font.
    QVERIFY(cut || QTest::currentDataTag() != QByteArray("more than the field has room for"));

    // A single key is enough: mark and note are gone before the changed text has been validated.
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClicks(field, "A");
    QVERIFY(!field->property("inputProblem").toBool());
    QVERIFY(!shown->isVisible());
}

// ofAll divides by the 1326 starting hands, ofParent by what is left of Player2's range. 99 and TT
// give 12, JJ 3 and AQs 4, so 7 / 1326 is 0.53 % and 7 / 19 is 36.84 %. With the dead ace these
// become 6 / 1326 and 6 / 18.
void LineActionWidgetTest::reactionPreviewCountsWhatCanBeDealt_data()
{
    QTest::addColumn<QString>("dead");
    QTest::addColumn<QString>("combinations");
    QTest::addColumn<QString>("ofAll");
    QTest::addColumn<QString>("ofParent");
    // Player2 holds 99-JJ,AQs and calls with JJ,AQs on Jd8c3h: 3 pairs of jacks and 4 ace-queens of 19.
    QTest::addRow("no dead card") << ""
                                  << "7"
                                  << "0.53 %"
                                  << "36.84 %";
    // The dead ace of hearts takes one ace-queen from the call and from Player2's range: 6 of 18.
    QTest::addRow("dead ace") << "Ah"
                              << "6"
                              << "0.45 %"
                              << "33.33 %";
}

// The preview of a reaction's field counts what can be dealt beside the board, the dead cards and the opposing range,
// as the row's own count does.
void LineActionWidgetTest::reactionPreviewCountsWhatCanBeDealt()
{
    QFETCH(QString, dead);
    QFETCH(QString, combinations);
    QFETCH(QString, ofAll);
    QFETCH(QString, ofParent);

    BetCallLine line;
    line.variant.getTopRange(false) = rangeOf("99-JJ,AQs");
    const Range::HandRange opposing = rangeOf("QQ+,AKs");
    const auto row = makeRow("Player2", line.call(), nullptr);
    row->UpdateOtherRange(opposing);
    row->UpdateBoardConstraints("Jd8c3h", dead.toStdString());
    typeRange(*row, "JJ,AQs");
    row->resize(700, row->sizeHint().height());
    row->show();
    QApplication::setActiveWindow(row.get());
    QVERIFY(QTest::qWaitForWindowActive(row.get()));

    HandRangeLine* field = row->getRangeLine();
    // Sent straight to the field, so the outcome does not depend on where the real pointer is. The
    // old position lies outside the field, as for a pointer just entering it.
    QHoverEvent enter(QEvent::HoverEnter, field->rect().center(), QPoint(-1, -1));
    QApplication::sendEvent(field, &enter);
    const auto* preview = field->findChild<HandRangeHover*>();
    QVERIFY(preview);
    // The plain count takes no notice of board or dead cards: 6 pairs of jacks and 4 suited
    // ace-queens make 10 in both data rows.
    QCOMPARE(preview->findChild<QLabel*>("combinations")->text(), QString("10"));
    QCOMPARE(preview->findChild<QLabel*>("discountedCombinations")->text(), combinations);
    QCOMPARE(preview->findChild<QLabel*>("discountedRangePercentage")->text(), ofAll);
    QCOMPARE(preview->findChild<QLabel*>("parentRangePercentageDiscounted")->text(), ofParent);
}

// The macro supplies main() with a QApplication, which widgets need. The moc file is included
// below it because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(LineActionWidgetTest)
#include "LineActionWidgetTest.moc"
