/*
 * Builds one row for each action of the current variant and keeps the rows in step with the money
 * fields, the board and the size bounds. buildActionRows loads the fields, makes the rows,
 * connects fields, rows and tab, and then has the minimums and maximums set. Order matters, since
 * Qt runs slots in the order they were connected and the tab may sum results only after the rows
 * have recomputed. rowsHeld holds back row refreshes, and a nonzero runningCalculations holds back
 * the overall results.
 */
#include "evfe/widgets/EV_FE_CalculationsTab.h"

#include "evfe/ReactionRules.h"
#include "evfe/StreetBoard.h"
#include "evfe/widgets/Investments.h"
#include "evfe/widgets/LineActionWidget.h"
#include "evfe/widgets/OverallResultTexts.h"
#include "input/lines/HandRangeLine.h"
#include "foundation/HintTooltip.h"
#include "foundation/HorizontalLineHeader.h"

#include "Range/tree/TreeRangeNode.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// A row's size box, null for an action without a size of its own.
QDoubleSpinBox* sizeBoxOf(LineActionWidget* row)
{
    // A null row gives null as well, so callers may pass firstActionRow when no row has been
    // built.
    return row ? row->getSizeBox() : nullptr;
}
} // namespace

void EV_FE_CalculationsTab::refreshForBoard(const std::string& board, const std::string& deadCards)
{
    // A changed text length means a different number of cards, as from no board to a flop (0 to 6
    // characters), and needs the whole cascade. Cards swapped at equal length only need the
    // existing rows updated.
    if (board.size() != boardText.size()) {
        // Stored before the cascade starts: when it comes back here the lengths must agree, or it
        // would start over without end.
        boardText = board;
        deadCardsText = deadCards;
        updateStreetButtons();
        // The cascade ends in UpdateUI, which comes back here with the new texts for the rows.
        UpdateLines();
        return;
    }
    boardText = board;
    deadCardsText = deadCards;

    LineVariant* variant = rowsHeld ? nullptr : currentVariant();
    if (!variant)
        return;
    // The variant takes the players' present ranges before the rows validate against the new
    // board.
    copyPlayerRangesInto(*variant);
    const std::string streetBoard = boardForStreet(boardText, currentStreet());
    // Has to be matched by endRowsRefresh, so nothing between the two may return early.
    beginRowsRefresh();
    // This search covers the first action's row and the reactions alike, but no widget nested
    // deeper.
    for (LineActionWidget* row :
         ui.lineActionsWidget->findChildren<LineActionWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        row->UpdateBoardConstraints(streetBoard, deadCardsText);
        row->ValidateRange();
    }
    endRowsRefresh();
}

void EV_FE_CalculationsTab::updateShowEVOfSingleReactions()
{
    for (LineActionWidget* row : reactionRows)
        row->updateShowEVOfSingleReactions();
}

void EV_FE_CalculationsTab::refreshEvColors()
{
    if (rowsHeld)
        return;
    for (LineActionWidget* row : reactionRows)
        row->refreshEvColors();
    // While an equity calculation is still running the totals stay as they are, rather than mixing
    // finished and unfinished actions.
    if (runningCalculations == 0)
        updateOverallResults();
}

void EV_FE_CalculationsTab::buildActionRows()
{
    LineVariant* variant = currentVariant();
    Line* line = currentLine();
    if (!variant || !line)
        return;
    // Comes after the checks, so without a current variant or line the existing rows stay.
    clearActionRows();

    QDoubleSpinBox* moneyFields[] = {ui.deadMoney, ui.effectiveStackSizeOfPlayer1Left,
                                     ui.effectiveStackSizeOfPlayer2Left, ui.player1sLastInvestment,
                                     ui.player2sLastInvestment};
    // With signals on, each setValue would run slots left from an earlier build while the other
    // fields still show the previous variant.
    for (QDoubleSpinBox* field : moneyFields)
        field->blockSignals(true);
    // The minimum set for the previous variant may exceed the new value, and the box would clamp
    // it: with a minimum of 40 left over, dead money of 10 would show as 40. updateMinimums sets
    // the proper minimum at the end.
    ui.deadMoney->setRange(0, 9999);
    ui.deadMoney->setValue(variant->deadmoney);
    ui.effectiveStackSizeOfPlayer1Left->setValue(variant->player1sEffectiveStackSize);
    ui.effectiveStackSizeOfPlayer2Left->setValue(variant->player2sEffectiveStackSize);
    ui.player1sLastInvestment->setValue(variant->player1sLastInvestment);
    ui.player2sLastInvestment->setValue(variant->player2sLastInvestment);
    for (QDoubleSpinBox* field : moneyFields)
        field->blockSignals(false);

    updateInvestmentLabels(*variant, *line);

    for (std::size_t i = 0; i < variant->LineActions.size(); ++i) {
        // A reference, because the row gets this action's address and works on the variant itself.
        // The actions must therefore stay in place while their rows exist.
        LineAction& action = variant->LineActions[i];
        if (i == 0)
            ui.lineActionsLayout->addWidget(new HorizontalLineHeader(tr("First Action"), ui.lineActionsWidget));
        else if (i == 1)
            ui.lineActionsLayout->addWidget(new HorizontalLineHeader(tr("Reactions"), ui.lineActionsWidget));

        // A reaction can also belong to the player who acted first, so the range is chosen by the
        // action's flag and not by its position.
        const QString player = action.firstToAct ? firstActor() : otherPlayer();
        Range::TreeRangeNode* root = player == "Player1" ? player1Range : player2Range;
        auto* row = new LineActionWidget(
            player, root, float(ui.deadMoney->value()), float(ui.effectiveStackSizeOfPlayer1Left->value()),
            float(ui.effectiveStackSizeOfPlayer2Left->value()), float(ui.rakePercentage->value()),
            float(ui.rakeCap->value()), &action, threadPool, true, ui.lineActionsWidget);
        // Actions read from a file or built by an import carry other last investments than the fields show.
        row->UpdatePlayer1sLastInvestment(ui.player1sLastInvestment->value());
        row->UpdatePlayer2sLastInvestment(ui.player2sLastInvestment->value());
        if (i == 0)
            firstActionRow = row;
        else
            reactionRows.push_back(row);
        ui.lineActionsLayout->addWidget(row);

        // The row is the receiver of these field connections, so they vanish with it and do not
        // pile up from one variant to the next.
        connect(ui.rakePercentage, qOverload<double>(&QDoubleSpinBox::valueChanged), row,
                &LineActionWidget::UpdateRakePercentage);
        connect(ui.rakeCap, qOverload<double>(&QDoubleSpinBox::valueChanged), row, &LineActionWidget::UpdateRakeCap);
        connect(ui.deadMoney, qOverload<double>(&QDoubleSpinBox::valueChanged), row,
                &LineActionWidget::UpdateDeadMoney);
        connect(ui.effectiveStackSizeOfPlayer1Left, qOverload<double>(&QDoubleSpinBox::valueChanged), row,
                &LineActionWidget::UpdatePlayer1sEffectiveStackLeft);
        connect(ui.effectiveStackSizeOfPlayer2Left, qOverload<double>(&QDoubleSpinBox::valueChanged), row,
                &LineActionWidget::UpdatePlayer2sEffectiveStackLeft);
        connect(ui.player1sLastInvestment, qOverload<double>(&QDoubleSpinBox::valueChanged), row,
                &LineActionWidget::UpdatePlayer1sLastInvestment);
        connect(ui.player2sLastInvestment, qOverload<double>(&QDoubleSpinBox::valueChanged), row,
                &LineActionWidget::UpdatePlayer2sLastInvestment);

        connect(row, &LineActionWidget::EquityCalculationStarted, this,
                &EV_FE_CalculationsTab::SubrangeCalculationStarted);
        connect(row, &LineActionWidget::EquityCalculationFinished, this,
                &EV_FE_CalculationsTab::SubrangeCalculationFinished);
        // RangeChanged has two overloads: the one with the range updates the results, the one with
        // the row labels the undo step.
        connect(row, qOverload<const Range::HandRange&>(&LineActionWidget::RangeChanged), this,
                &EV_FE_CalculationsTab::reactToChanges);
        connect(row, qOverload<LineActionWidget&>(&LineActionWidget::RangeChanged), this,
                [this] { emitUndoLabel("Action Line Changed"); });

        // Only the other player's reactions answer the first action, so only they follow its size
        // and range. firstActionRow is set by now, as index 0 was handled first.
        if (i > 0 && !action.firstToAct) {
            connect(firstActionRow, &LineActionWidget::SizeChanged, row, &LineActionWidget::UpdatePreviousMoney);
            connect(firstActionRow, qOverload<const Range::HandRange&>(&LineActionWidget::RangeChanged), row,
                    &LineActionWidget::UpdateOtherRange);
            connect(row, &LineActionWidget::SizeChanged, this, &EV_FE_CalculationsTab::reactToLineSizeChange);
            // The connections deliver later changes only, so the present size and range are handed
            // over once by hand.
            row->UpdatePreviousMoney(variant->LineActions[0].size);
            row->UpdateOtherRange(*firstActionRow->getRangeLine()->getRange());
        }
    }

    if (firstActionRow) {
        // Connected after the loop, so the reactions already have the new previous money when the
        // tab sums up and sets new bounds.
        connect(firstActionRow, &LineActionWidget::SizeChanged, this, &EV_FE_CalculationsTab::reactToChanges);
        connect(firstActionRow, &LineActionWidget::SizeChanged, this, &EV_FE_CalculationsTab::updateMinimums);
        connect(firstActionRow, &LineActionWidget::SizeChanged, this, &EV_FE_CalculationsTab::updateActionSizeMaximums);
        connect(firstActionRow, &LineActionWidget::SizeChanged, this, &EV_FE_CalculationsTab::reactToLineSizeChange);
    }

    // One connection each for the tab's life, but always behind the rows' own: a field's change must reach every
    // row (which recomputes its action's EV) before the tab sums the actions up. Connected once and left alone,
    // they would run before the rows of every later variant and show the sum of the old EVs.
    const auto last = [this](QDoubleSpinBox* field, void (EV_FE_CalculationsTab::*slot)()) {
        // Disconnecting names the slot, so a field with two slots, such as player1sLastInvestment,
        // keeps the other one. On the first build there is nothing to disconnect.
        disconnect(field, qOverload<double>(&QDoubleSpinBox::valueChanged), this, slot);
        connect(field, qOverload<double>(&QDoubleSpinBox::valueChanged), this, slot);
    };
    last(ui.effectiveStackSizeOfPlayer1Left, &EV_FE_CalculationsTab::reactToPlayer1sEffectiveStackSizeChange);
    last(ui.effectiveStackSizeOfPlayer2Left, &EV_FE_CalculationsTab::reactToPlayer2sEffectiveStackSizeChange);
    last(ui.player1sLastInvestment, &EV_FE_CalculationsTab::reactToPlayer1sLastInvestmentChange);
    last(ui.player1sLastInvestment, &EV_FE_CalculationsTab::showPotToolTip);
    last(ui.player2sLastInvestment, &EV_FE_CalculationsTab::reactToPlayer2sLastInvestmentChange);
    last(ui.player2sLastInvestment, &EV_FE_CalculationsTab::showPotToolTip);
    last(ui.rakeCap, &EV_FE_CalculationsTab::reactToChanges);
    last(ui.rakePercentage, &EV_FE_CalculationsTab::reactToChanges);
    last(ui.deadMoney, &EV_FE_CalculationsTab::reactToDeadmoneyChange);

    ui.lineActionsLayout->addWidget(new HorizontalLineHeader(QStringLiteral("Overall Result"), ui.lineActionsWidget));
    // The bounds are computed from the fields and the rows' size boxes, so both must be complete
    // here.
    updateMinimums();
    updateActionSizeMaximums();
}

void EV_FE_CalculationsTab::updateMinimums()
{
    const double l1 = ui.player1sLastInvestment->value();
    const double l2 = ui.player2sLastInvestment->value();
    ui.deadMoney->setMinimum(Investments::deadMoneyMinimum(l1, l2));
    QDoubleSpinBox* firstSize = sizeBoxOf(firstActionRow);
    // Without a sized first action only the dead money gets its minimum, and the reactions keep
    // theirs.
    if (!firstSize)
        return;

    // The rows keep the sizes they show; the minimums hold what the user enters.
    if (firstActionRow->getAction()->action == ActionType::Check) {
        // A check's size is what a check-raise raises to: at least twice the largest bet it answers.
        double largest = 0;
        for (LineActionWidget* row : reactionRows)
            if (QDoubleSpinBox* size = sizeBoxOf(row))
                largest = std::max(largest, size->value());
        // Reactions of 6 and 10 give a minimum of 20; with no sized reaction it is 0. The
        // reactions' own minimums are left alone in this case.
        firstActionRow->setSizeMinimum(2 * largest);
        return;
    }
    const bool player1First = firstActor() == "Player1";
    firstActionRow->setSizeMinimum(Investments::firstSizeMinimum(player1First, l1, l2));
    // The last investment of the player who answers: with Player1 first and investments of 5 and
    // 10, this is 10.
    const double reacting = player1First ? l2 : l1;
    for (LineActionWidget* row : reactionRows)
        if (sizeBoxOf(row))
            row->setSizeMinimum(Investments::reactionSizeMinimum(firstSize->value(), reacting));
}

void EV_FE_CalculationsTab::updateActionSizeMaximums()
{
    const LineVariant* variant = currentVariant();
    // One maximum, taken from both stacks and both last investments, serves every row; only rows
    // that must leave chips get a lower one derived from it.
    const double maximum =
        Investments::sizeMaximum(ui.effectiveStackSizeOfPlayer1Left->value(), ui.player1sLastInvestment->value(),
                                 ui.effectiveStackSizeOfPlayer2Left->value(), ui.player2sLastInvestment->value());
    // A size that would leave a row of the variant impossible lies outside the bounds like any other.
    const auto bound = [&](LineActionWidget* row) {
        // Also covers a null firstActionRow, so bound can be called for a variant without actions.
        if (!sizeBoxOf(row))
            return;
        const bool leavesChips = variant && ReactionRules::sizeMustLeaveChips(*variant, *row->getAction());
        row->setSizeMaximum(float(leavesChips ? Investments::sizeLeavingChipsMaximum(maximum) : maximum));
    };
    bound(firstActionRow);
    for (LineActionWidget* row : reactionRows)
        bound(row);
}

void EV_FE_CalculationsTab::reactToLineSizeChange()
{
    LineVariant* variant = currentVariant();
    // sender() is a row only when a row's signal led here. On a direct call it is null, and then
    // the totals and the general change signal still go out but LineSizeChanged does not.
    auto* row = qobject_cast<LineActionWidget*>(sender());
    if (!variant)
        return;
    if (runningCalculations == 0)
        updateOverallResults();
    emit SomeThingChanged();
    // The action goes along so that a plot sampling this very size can tell that it need not
    // recompute.
    if (row)
        emit LineSizeChanged(*variant, *row->getAction());
}
