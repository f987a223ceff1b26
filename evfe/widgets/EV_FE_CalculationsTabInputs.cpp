/*
 * Carries edits of the money fields into the current variant and keeps the overall EV and fold
 * equity figures in step with it. An edit handler stores the value, recomputes the results unless
 * calculations are running, and then emits the change. Two counters decide when results may be
 * summed: runningCalculations holds them back while subrange calculations are under way, and
 * rowsRefreshing postpones the final sum until the rows are counted. Both ways end in
 * updateOverallResults, which computes the variant and writes the four result labels.
 */
#include "evfe/widgets/EV_FE_CalculationsTab.h"

#include "evfe/widgets/Investments.h"
#include "evfe/widgets/OverallResultTexts.h"
#include "foundation/HintTooltip.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QMovie>

#include <algorithm>

// The verb of the variant's first action and the kind of street decide which last investments are
// shown and how they are named. The captions speak of the first actor and the other player; this
// method maps those roles to P1 and P2.
void EV_FE_CalculationsTab::updateInvestmentLabels(const LineVariant& variant, const Line& line)
{
    // front() must not be called on an empty container, so a variant without actions passes an
    // empty verb.
    const QString verb =
        variant.LineActions.empty() ? QString() : QString::fromStdString(variant.LineActions.front().verb);
    const Investments::Captions captions = Investments::captionsFor(verb, line.forStreet == Street::Preflop);
    const bool player1First = firstActor() == "Player1";
    // The other player's field shows whenever captions are shown, the first actor's only if
    // firstActorShown is set too. With Player2 first and firstActorShown false, P1 is visible and
    // P2 hidden.
    const bool player1Shown = captions.shown && (!player1First || captions.firstActorShown);
    const bool player2Shown = captions.shown && (player1First || captions.firstActorShown);
    for (QWidget* widget :
         {static_cast<QWidget*>(ui.player1sLastInvestmentLabel), static_cast<QWidget*>(ui.player1sLastInvestment),
          static_cast<QWidget*>(ui.player1sInvestmentBBLabel)})
        widget->setVisible(player1Shown);
    for (QWidget* widget :
         {static_cast<QWidget*>(ui.player2sLastInvestmentLabel), static_cast<QWidget*>(ui.player2sLastInvestment),
          static_cast<QWidget*>(ui.player2sInvestmentBBLabel)})
        widget->setVisible(player2Shown);
    // The investments' own line: no empty gap when neither shows.
    ui.player1sLastInvestmentLabel->parentWidget()->setVisible(player1Shown || player2Shown);
    if (!captions.shown)
        return;
    const QString& player1Suffix = player1First ? captions.firstActorSuffix : captions.otherPlayerSuffix;
    const QString& player2Suffix = player1First ? captions.otherPlayerSuffix : captions.firstActorSuffix;
    if (player1Shown)
        ui.player1sLastInvestmentLabel->setText("P1" + player1Suffix);
    if (player2Shown)
        ui.player2sLastInvestmentLabel->setText("P2" + player2Suffix);
}

void EV_FE_CalculationsTab::reactToDeadmoneyChange()
{
    LineVariant* variant = currentVariant();
    if (!variant)
        return;
    variant->deadmoney = float(ui.deadMoney->value());
    // During a calculation the labels show the loading movie, which new texts would replace. The
    // sum is made up for when the last calculation finishes.
    if (runningCalculations == 0)
        updateOverallResults();
    emit SomeThingChanged();
    emit DeadmoneyChanged(*variant);
}

void EV_FE_CalculationsTab::reactToPlayer1sEffectiveStackSizeChange()
{
    LineVariant* variant = currentVariant();
    if (!variant)
        return;
    // Stored before anything is recomputed, because computeEV works on the variant and not on the
    // field.
    variant->player1sEffectiveStackSize = float(ui.effectiveStackSizeOfPlayer1Left->value());
    updateMinimums();
    updateActionSizeMaximums();
    if (runningCalculations == 0)
        updateOverallResults();
    emit SomeThingChanged();
    emit Player1sEffectiveStackSizeChanged(*variant);
}

void EV_FE_CalculationsTab::reactToPlayer2sEffectiveStackSizeChange()
{
    LineVariant* variant = currentVariant();
    if (!variant)
        return;
    variant->player2sEffectiveStackSize = float(ui.effectiveStackSizeOfPlayer2Left->value());
    updateMinimums();
    updateActionSizeMaximums();
    if (runningCalculations == 0)
        updateOverallResults();
    emit SomeThingChanged();
    emit Player2sEffectiveStackSizeChanged(*variant);
}

void EV_FE_CalculationsTab::reactToPlayer1sLastInvestmentChange()
{
    LineVariant* variant = currentVariant();
    if (!variant)
        return;
    variant->player1sLastInvestment = float(ui.player1sLastInvestment->value());
    updateMinimums();
    updateActionSizeMaximums();
    if (runningCalculations == 0)
        updateOverallResults();
    emit SomeThingChanged();
}

void EV_FE_CalculationsTab::reactToPlayer2sLastInvestmentChange()
{
    LineVariant* variant = currentVariant();
    if (!variant)
        return;
    variant->player2sLastInvestment = float(ui.player2sLastInvestment->value());
    updateMinimums();
    updateActionSizeMaximums();
    if (runningCalculations == 0)
        updateOverallResults();
    emit SomeThingChanged();
}

// For changes that are already in the variant: nothing is stored, just recomputed and announced.
void EV_FE_CalculationsTab::reactToChanges()
{
    if (!currentVariant())
        return;
    if (runningCalculations == 0)
        updateOverallResults();
    emit SomeThingChanged();
}

// Each start needs its matching finish, or the results stay in the loading state.
void EV_FE_CalculationsTab::SubrangeCalculationStarted()
{
    ++runningCalculations;
    setResultsLoading();
}

void EV_FE_CalculationsTab::setResultsLoading()
{
    for (QLabel* label : {ui.FE_P1, ui.FE_P2, ui.EV_P1, ui.EV_P2}) {
        label->setStyleSheet(OverallResultTexts::loadingStyle());
        // Setting a movie clears the label's text, and a later setText removes the movie again, so
        // loading needs no separate end step.
        label->setMovie(loadingMovie);
    }
}

void EV_FE_CalculationsTab::SubrangeCalculationFinished()
{
    // A surplus finish stops at zero. At -1 the tests for zero would fail, and the next start
    // would bring the count to 0 while a calculation is running.
    runningCalculations = std::max(0, runningCalculations - 1);
    if (runningCalculations > 0)
        return;
    if (rowsRefreshing > 0) {
        // Later rows still hold the counts of the board or the file before: summed once they are counted too.
        sumUpPending = true;
        return;
    }
    sumUpVariant();
}

void EV_FE_CalculationsTab::sumUpVariant()
{
    LineVariant* variant = currentVariant();
    if (!variant)
        return;
    updateOverallResults();
    emit EquityChanged(*variant);
}

// Calls may nest and each needs an endRowsRefresh. With two open, a finish in between sets
// sumUpPending, the first end goes from 2 to 1 and returns, and the second reaches 0 and sums up
// once.
void EV_FE_CalculationsTab::beginRowsRefresh()
{
    ++rowsRefreshing;
}

void EV_FE_CalculationsTab::endRowsRefresh()
{
    if (--rowsRefreshing > 0 || !sumUpPending)
        return;
    sumUpPending = false;
    // If a new calculation has started meanwhile, its own finish does the summing.
    if (runningCalculations == 0)
        sumUpVariant();
}

void EV_FE_CalculationsTab::updateOverallResults()
{
    LineVariant* variant = currentVariant();
    if (!variant)
        return;
    // Must come first: it refreshes the figures and the explanation read below.
    variant->computeEV();
    const auto showEv = [variant](QLabel* label, float ev) {
        const QString text = OverallResultTexts::evText(ev);
        label->setText(text);
        label->setToolTip(text == "-" ? OverallResultTexts::unknownFigureReason()
                                      : QString::fromStdString(variant->explanation));
        label->setStyleSheet(OverallResultTexts::evStyle(text));
    };
    showEv(ui.EV_P1, variant->EV_P1);
    showEv(ui.EV_P2, variant->EV_P2);
    for (const auto& [label, foldEquity] : {std::pair{ui.FE_P1, variant->FE_P1}, std::pair{ui.FE_P2, variant->FE_P2}}) {
        label->setText(OverallResultTexts::foldEquityText(foldEquity));
        // The empty tooltip clears an earlier reason once the figure is known.
        label->setToolTip(label->text() == "-" ? OverallResultTexts::unknownFigureReason() : QString());
    }
}

void EV_FE_CalculationsTab::showPotToolTip()
{
    // Static, so the count is shared by all tabs and lasts as long as the program. The setting is
    // tested first, so changes made while hints are disabled are not counted.
    static OverallResultTexts::EveryHundredth changes;
    if (!HintTooltip::areHintTooltipsEnabled() || !changes.next())
        return;
    auto* tip = new HintTooltip(tr("<b>Please notice</b><p>&quot;Pot Before First Action&quot; should also include "
                                   "the investments of earlier actions like %1</p>")
                                    .arg(ui.player1sLastInvestmentLabel->text()),
                                this, 7000);
    tip->resize(180, 100);
    // 90 and 50 are half of the 180 by 100 size set above, so the two must change together.
    const QPoint centre(x() + width() / 2 - 90, y() + height() / 2 - 50);
    tip->move(mapToGlobal(centre));
    tip->show();
}
