/*
 * Runs a training page that deals a hero hand and a board, takes the user's equity guesses and
 * scores them against calculated equities. ProceedToInputState starts a deal and its calculations;
 * proceedToResultState locks the guesses and shows the score at once or, while calculations are
 * pending, leaves that to calculationFinished. pendingCalculations and waitingForResults carry
 * this state between them, and results gathers one entry per scored deal until onFinish emits
 * them. setThreadPool has to come before the first deal, since no calculation starts without a
 * pool.
 */
#include "tabs/training/EquityTrainingItem.h"

#include "Range/text/RangeTextReader.h"
#include "calculation/ThreadPool.h"
#include "input/lines/HandRangeLine.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/Random.h"
#include "input/cards/Card.h"
#include "input/cards/CardRange.h"
#include "input/cards/CardRangeText.h"
#include "tabs/EquityColors.h"
#include "tabs/training/model/TrainingDeal.h"
#include "tabs/training/model/TrainingScoring.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

EquityTrainingItem::EquityTrainingItem(QWidget* parent, const Range::HandRange& heroRange,
                                       const Range::HandRange& villainRange1, const Range::HandRange& villainRange2,
                                       const QString& board, const QString& /*deadCards*/,
                                       EquityTrainingRandomness randomness)
    : QWidget(parent), cardSheet(Card::loadCardSheet()), heroHandRange(heroRange), villainHandRange1(villainRange1),
      villainHandRange2(villainRange2), randomness(randomness), board(board),
      loadingMovie(new QMovie(":/loading.gif", QByteArray(), this))
{
    ui.setupUi(this);
    connectForm();
    ui.heroCardsText->setCardRange(ui.heroCards);
    ui.boardCardsText->setCardRange(ui.boardCards);
    // The lines work on this page's own member ranges, which is why the destructor has to detach
    // them.
    ui.villainRange1->setRange(&villainHandRange1);
    ui.villainRange2->setRange(&villainHandRange2);
    // Long ranges read from their strongest hands on.
    ui.villainRange1->setCursorPosition(0);
    ui.villainRange2->setCursorPosition(0);
    ui.boardCardsText->setText(board);
    for (QDoubleSpinBox* spin : {ui.equity1Spin, ui.equity2Spin, ui.correctEquity1Spin, ui.correctEquity2Spin})
        connect(spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &EquityTrainingItem::deselectSpin);
    ui.loadingLabel->hide();
    loadingMovie->start();
    ui.loadingLabel->setMovie(loadingMovie);
    for (HandRangeLine* line : {ui.villainRange1, ui.villainRange2}) {
        line->setHoverEnabled(true);
        line->setRangeDialogDisabled(true);
    }
    ui.heroCards->setCardSheet(cardSheet);
    ui.boardCards->setCardSheet(cardSheet);
    // Fills the card views from the text only where setting the text has not already put cards
    // into them.
    if (ui.heroCards->count() == 0)
        ui.heroCards->setCardsFromText(ui.heroCardsText->text());
    if (ui.boardCards->count() == 0)
        ui.boardCards->setCardsFromText(ui.boardCardsText->text());
}

EquityTrainingItem::~EquityTrainingItem()
{
    terminateRequests();
    // A focused line still reads its text into its range when the page goes away, after the ranges.
    ui.villainRange1->setRange(nullptr);
    ui.villainRange2->setRange(nullptr);
}

// The spin box and the slider of each guess are connected in both directions; spinToSlider and
// sliderToSpin block the partner's signals, so a change does not come back to where it began.
void EquityTrainingItem::connectForm()
{
    connect(ui.continueButton, &QPushButton::clicked, this, &EquityTrainingItem::ProceedToInputState);
    connect(ui.solveButton, &QPushButton::clicked, this, &EquityTrainingItem::proceedToResultState);
    connect(ui.equity1Spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &EquityTrainingItem::spinValue1Changed);
    connect(ui.equity1Slider, &QSlider::valueChanged, this, &EquityTrainingItem::sliderValue1Changed);
    connect(ui.correctEquity1Spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &EquityTrainingItem::correctSpinValue1Changed);
    connect(ui.equity2Spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &EquityTrainingItem::spinValue2Changed);
    connect(ui.equity2Slider, &QSlider::valueChanged, this, &EquityTrainingItem::sliderValue2Changed);
    connect(ui.correctEquity2Spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &EquityTrainingItem::correctSpinValue2Changed);
    // clicked(bool) carries false, which the overload with an argument would take as "do not ask".
    connect(ui.cancelButton, &QPushButton::clicked, this, qOverload<>(&EquityTrainingItem::onCancel));
    connect(ui.finishButton, &QPushButton::clicked, this, &EquityTrainingItem::onFinish);
}

void EquityTrainingItem::setThreadPool(ThreadPool* pool)
{
    threadPool = pool;
    // A pool handed over twice must not be connected twice: a doubled signal would lower
    // pendingCalculations two times for one calculation.
    if (pool)
        connect(pool, &ThreadPool::EquityCalculationFinished, this, &EquityTrainingItem::calculationFinished,
                Qt::UniqueConnection);
}

// The text of the second line alone decides whether there is a second opponent. The deal, the
// requests and the visible widgets all ask here, so they agree with each other.
bool EquityTrainingItem::hasSecondVillain() const
{
    return !ui.villainRange2->text().isEmpty();
}

void EquityTrainingItem::ProceedToInputState()
{
    waitingForResults = false;
    // results grows only when a deal is scored, so after two scored deals this shows round 3.
    ui.roundNumber->setText(QString::number(results.size() + 1));

    // The reader leaves the standard generator as it is (seeded once per process), so quick deals still differ.
    const HandRangeStringReader reader(&heroHandRange);
    ui.heroCards->clear();
    const Range::HandRange noRange;
    const TrainingDeal::Deal deal = TrainingDeal::dealTrainingItem(
        heroHandRange, villainHandRange1, hasSecondVillain() ? villainHandRange2 : noRange, board, randomness,
        [&reader] { return reader.GetRandomHand(); }, [](quint32 bound) { return Utils::Random::bounded(bound); });
    // A failed deal ends the whole training instead of being tried again, and it does so before a
    // new request is started.
    if (deal.failure != TrainingDeal::Failure::None) {
        const QString message = TrainingDeal::failureMessage(deal.failure);
        Prompter::warning(this, message, message, QMessageBox::Ok);
        emit trainingCanceled();
        return;
    }

    ui.heroCardsText->setText(deal.hand);
    ui.heroCardsText->updateCardRangeFromText();
    ui.boardCardsText->setText(deal.board);
    ui.boardCardsText->updateCardRangeFromText();
    // Twelve and a half pixels per character in integer arithmetic: five cards are ten characters,
    // and 10 * 25 / 2 gives 125. Dividing first would cut the factor to 12.
    const int width = ui.boardCardsText->text().size() * 25 / 2;
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.boardCards, ui.boardCardsText}) {
        widget->setMinimumWidth(width);
        widget->setMaximumWidth(width);
    }
    const std::string shownBoard = ui.boardCardsText->text().toStdString();
    ui.villainRange1->setBoard(shownBoard);
    ui.villainRange2->setBoard(shownBoard);

    // The old requests have to end before their handles are overwritten below; after that nothing
    // here could reach them.
    terminateRequests();
    // Terminated requests never answer, so nothing of an earlier deal is pending any more.
    pendingCalculations = 0;
    // The new board must already be in its field, because startRequest reads it from there and not
    // from the deal.
    equityHandle1 = startRequest(deal.hand, ui.villainRange1);
    if (hasSecondVillain())
        equityHandle2 = startRequest(deal.hand, ui.villainRange2);

    ui.correctEquity1Spin->clear();
    for (QWidget* widget : {ui.widgetResult1, ui.widgetResult2, ui.widgetDifferences1, ui.widgetDifferences2})
        widget->hide();
    ui.resultSeparator->hide();
    ui.equity1Spin->setValue(50);
    ui.equity2Spin->setValue(50);
    ui.equity1Slider->setValue(ui.equity1Slider->maximum() / 2);
    ui.equity2Slider->setValue(ui.equity2Slider->maximum() / 2);
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.equity1Spin, ui.equity2Spin, ui.equity1Slider,
                                                           ui.equity2Slider, ui.solveButton})
        widget->setEnabled(true);
    // Both buttons stay off until showResults, so a deal can be neither skipped nor left unscored
    // by finishing.
    ui.continueButton->setEnabled(false);
    ui.finishButton->setEnabled(false);
    // setValue emits nothing when a box already stands at 50, so the colour for an even equity is
    // set directly.
    for (QWidget* spin : std::initializer_list<QWidget*>{ui.equity1Spin, ui.equity2Spin, ui.correctEquity1Spin})
        setEquityColor(spin, 0.5f);
    const bool second = hasSecondVillain();
    ui.villainRange2Widget->setVisible(second);
    ui.widgetInput2->setVisible(second);
    ui.inputSeparator->setVisible(second);
}

EquityCalculationHandle EquityTrainingItem::startRequest(const QString& hand, const HandRangeLine* villainRange)
{
    // The empty handle is not counted as pending, so without a pool proceedToResultState goes
    // straight on to the results.
    if (!threadPool)
        return {};
    const EquityCalculationHandle handle = threadPool->createEquityCalculationHandle();
    handle.start(hand.toStdString(), villainRange->getPlainRangeText().toStdString(),
                 ui.boardCardsText->text().toStdString(), "");
    // Each started request adds one and calculationFinished takes one off; a deal with two
    // opponents starts out at 2.
    ++pendingCalculations;
    return handle;
}

void EquityTrainingItem::terminateRequests()
{
    // Handles ask their pool, which may already be gone when the page is deleted after it.
    if (!threadPool)
        return;
    for (const EquityCalculationHandle* handle : {&equityHandle1, &equityHandle2})
        if (handle->isRunning())
            handle->terminate();
}

void EquityTrainingItem::calculationFinished(const ThreadHandle& handle, const LongedEvaluation& evaluation)
{
    // The signal names the calculation that ended. One that matches neither current handle is
    // dropped before the counter is touched, since counting it would bring the results up too
    // early.
    const bool first = handle == equityHandle1;
    if (!first && !(handle == equityHandle2))
        return;
    --pendingCalculations;
    const double equity = TrainingScoring::heroEquity(evaluation) * 100;
    QDoubleSpinBox* spin = first ? ui.correctEquity1Spin : ui.correctEquity2Spin;
    QSlider* slider = first ? ui.correctEquity1Slider : ui.correctEquity2Slider;
    spin->setValue(equity);
    // A value equal to the one shown emits no change, yet the spin box still shows the new deal's yellow.
    first ? correctSpinValue1Changed(spin->value()) : correctSpinValue2Changed(spin->value());
    // The slot called above placed the slider by the spin box's value, which is rounded to its
    // decimals; this places it by the full equity.
    slider->setValue(TrainingScoring::sliderPosition(slider->maximum(), equity));
    // Only the last open calculation shows the results, and only once the user has asked for them.
    // With two opponents the first answer lowers the count from 2 to 1 and the page goes on
    // waiting.
    if (waitingForResults && pendingCalculations == 0) {
        ui.loadingLabel->hide();
        showResults();
    }
}

void EquityTrainingItem::proceedToResultState()
{
    // The guesses are locked before any waiting, because showResults reads them from the spin
    // boxes only when the calculations are in. With the solve button off as well, a second click
    // cannot score the same deal again.
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.equity1Spin, ui.equity2Spin, ui.equity1Slider,
                                                           ui.equity2Slider, ui.solveButton})
        widget->setEnabled(false);
    if (pendingCalculations != 0) {
        waitingForResults = true;
        ui.loadingLabel->show();
        return;
    }
    showResults();
}

// Scores the deal from what the form holds at this moment, so the correct equities must have
// arrived. Each call appends an entry to results; a second call for one deal would count it twice
// and shift the round number.
void EquityTrainingItem::showResults()
{
    waitingForResults = false;
    const EquityTrainingItemResult result = TrainingScoring::scoreDeal(
        ui.heroCardsText->text(), ui.villainRange1->text(), ui.villainRange2->text(), float(ui.equity1Spin->value()),
        float(ui.equity2Spin->value()), float(ui.correctEquity1Spin->value()), float(ui.correctEquity2Spin->value()));
    results.push_back(result);
    ui.absoluteDifference1->setText(TrainingScoring::absoluteDifferenceText(result.absDiff1));
    ui.absoluteDifference2->setText(TrainingScoring::absoluteDifferenceText(result.absDiff2));
    ui.relativeDifference1->setText(TrainingScoring::relativeDifferenceText(result.absDiff1, result.correct1));
    ui.relativeDifference2->setText(TrainingScoring::relativeDifferenceText(result.absDiff2, result.correct2));
    ui.widgetResult1->show();
    ui.widgetDifferences1->show();
    // The second opponent's figures are scored and written in either case; without one its widgets
    // stay hidden as ProceedToInputState left them.
    if (hasSecondVillain()) {
        ui.widgetResult2->show();
        ui.resultSeparator->show();
        ui.widgetDifferences2->show();
    }
    ui.continueButton->setEnabled(true);
    ui.finishButton->setEnabled(true);
}

void EquityTrainingItem::spinToSlider(QDoubleSpinBox* spin, QSlider* slider, double value)
{
    {
        // Without the block the slider would answer through sliderToSpin and replace the typed
        // value by the nearest one it can show: on a slider of 100 steps, 33.3 could turn into 33.
        const QSignalBlocker blocker(slider);
        slider->setValue(TrainingScoring::sliderPosition(slider->maximum(), value));
    }
    setEquityColor(spin, float(value / 100));
}

void EquityTrainingItem::sliderToSpin(QSlider* slider, QDoubleSpinBox* spin, int value)
{
    {
        // The block also silences the slot that would colour the spin box, so the colour is set by
        // hand below, from the value the box really took.
        const QSignalBlocker blocker(spin);
        spin->setValue(TrainingScoring::sliderEquity(value, slider->maximum()));
    }
    setEquityColor(spin, float(spin->value() / 100));
}

// The equity is a share of one and not a percentage, so callers that hold percent divide by 100
// first.
void EquityTrainingItem::setEquityColor(QWidget* widget, float equity)
{
    widget->setStyleSheet(equityStyleSheet(equity));
}

void EquityTrainingItem::spinValue1Changed(double value)
{
    spinToSlider(ui.equity1Spin, ui.equity1Slider, value);
}

void EquityTrainingItem::sliderValue1Changed(int value)
{
    sliderToSpin(ui.equity1Slider, ui.equity1Spin, value);
}

// calculationFinished also calls this slot directly, so it must not rely on sender().
void EquityTrainingItem::correctSpinValue1Changed(double value)
{
    spinToSlider(ui.correctEquity1Spin, ui.correctEquity1Slider, value);
}

void EquityTrainingItem::spinValue2Changed(double value)
{
    spinToSlider(ui.equity2Spin, ui.equity2Slider, value);
}

void EquityTrainingItem::sliderValue2Changed(int value)
{
    sliderToSpin(ui.equity2Slider, ui.equity2Spin, value);
}

void EquityTrainingItem::correctSpinValue2Changed(double value)
{
    spinToSlider(ui.correctEquity2Spin, ui.correctEquity2Slider, value);
}

// With ask set, any answer but Yes keeps the training going, and No is the preselected button.
// Canceling passes on none of the results gathered so far.
void EquityTrainingItem::onCancel(bool ask)
{
    if (ask &&
        Prompter::question(this, tr("Do you really want to cancel?"), tr("Do you really want to cancel this training?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    emit trainingCanceled();
}

void EquityTrainingItem::onCancel()
{
    onCancel(true);
}

// The finish button is enabled only by showResults, so by then the current deal is already in the
// list.
void EquityTrainingItem::onFinish()
{
    emit trainingFinished(results);
}

void EquityTrainingItem::deselectSpin()
{
    // sender() is the spin box whose change led here; in a direct call it is null, the cast gives
    // null and nothing happens. The text field is an inner child of the spin box and has to be
    // searched for.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(sender()))
        if (auto* edit = spin->findChild<QLineEdit*>())
            edit->deselect();
}
