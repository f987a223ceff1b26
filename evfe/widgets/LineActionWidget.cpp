/*
 * Binds one action of a line to its row of widgets: edits of range and size go into the action,
 * and the action's results come back into the labels. Money inputs just recompute the EV, while
 * changes of a range, the board or dead cards start an equity calculation on the thread pool,
 * whose result then leads to the EV. While one runs, money changes are stored but not shown until
 * it finishes. The action and the opposing range are held by pointer and must stay alive as long
 * as the row uses them.
 */
#include "evfe/widgets/LineActionWidget.h"

#include "common/Formatting.h"
#include "evfe/LineAction.h"
#include "evfe/widgets/GroupCopyEntries.h"
#include "evfe/widgets/LineActionTexts.h"
#include "evfe/widgets/OverallResultTexts.h"
#include "input/DialogOpeners.h"
#include "input/lines/HandRangeLine.h"
#include "foundation/Options.h"

#include "Range/HandRange.h"
#include "Range/text/RangeTextManipulator.h"
#include "Range/tree/TreeRangeNode.h"

#include <QAction>
#include <QColor>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QMovie>
#include <QPalette>
#include <QPushButton>

#include <cmath>

namespace {
// Closes the rule that the prefix leaves open. The prefix is a constant-initialised pointer, so it
// is ready here whatever order the files' globals are built in.
const QString whiteValueStyle = QString(LineActionTexts::valueLabelStylePrefix) + "background-color: #fff;}";

std::string plainText(const Range::HandRange& range)
{
    return HandRangeStringReader(&range).ToString();
}
} // namespace

// Fills the action with the pot, rake and stacks, connects the widgets and only then shows the
// stored size, whose correction by the box has to reach the action.
LineActionWidget::LineActionWidget(const QString& playerName, Range::TreeNode* playerRangeRoot, float deadMoney,
                                   float player1sEffectiveStack, float player2sEffectiveStack, float rakePercent,
                                   float rakeCap, LineAction* action, ThreadPool* threadPool,
                                   bool createDetermineButton, QWidget* parent)
    : QWidget(parent), playerName(playerName), action(action), playerRangeRoot(playerRangeRoot), threadPool(threadPool)
{
    loadingMovie = new QMovie(QStringLiteral(":loading.gif"), QByteArray(), this);
    setupUi(createDetermineButton);
    // The action's range stays inside the player's range and beside his other actions of the line.
    rangeLine->setLeftOutNames({tr("%1's range").arg(playerName), tr("another action of %1").arg(playerName)});

    action->deadmoney = deadMoney;
    recalculateUnlessRunning();
    // The action holds the rake as a fraction: 5 percent becomes 0.05.
    action->rakePercentage = rakePercent / 100.0f;
    recalculateUnlessRunning();
    action->rakeCap = rakeCap;
    recalculateUnlessRunning();
    action->player1sEffectiveStackSizeBeforeAction = player1sEffectiveStack;
    recalculateUnlessRunning();
    action->player2sEffectiveStackSizeBeforeAction = player2sEffectiveStack;
    recalculateUnlessRunning();

    connect(rangeLine, &HandRangeLine::doubleClicked, this, &LineActionWidget::OpenRangeSelectionDialog);
    connect(groupCopyButton, &QPushButton::clicked, this, &LineActionWidget::onSelectGroupContextMenu);
    connect(selectRangeButton, &QPushButton::clicked, this, &LineActionWidget::OpenRangeSelectionDialog);
    connect(clearRangeButton, &QPushButton::clicked, this, &LineActionWidget::ClearRange);
    if (determineRangeButton)
        connect(determineRangeButton, &QPushButton::clicked, this, &LineActionWidget::DetermineRange);
    connect(rangeLine, &HandRangeLine::RangeChanged, this, &LineActionWidget::reactToThisRangeChange);
    if (sizeBox) {
        // Connected first, so that the box's own value (two decimals, 0 to 9999) goes back into the action.
        connect(sizeBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                &LineActionWidget::reactToThisSizeChange);
        connect(sizeBox, &QDoubleSpinBox::editingFinished, this, &LineActionWidget::holdEnteredSizeToBounds);
        // The flag tells reactToThisSizeChange that this change is not the user's, so the size is
        // not marked as edited and will not be clamped when the box loses focus.
        showingStoredSize = true;
        sizeBox->setValue(action->size);
        // A stored size that leaves the box at its start value reports no change; the action still takes the
        // value the box shows, so that the EVs never use a size the user cannot see.
        if (static_cast<float>(sizeBox->value()) != action->size)
            reactToThisSizeChange();
        showingStoredSize = false;
        // Bounds are applied after the value is in the box, so that the range is widened around a
        // stored size.
        applySizeBounds();
    }
    // The pool's signal also reaches this row for calculations of others; the slot compares
    // handles to pick out its own.
    if (threadPool)
        connect(threadPool, &ThreadPool::EquityCalculationFinished, this,
                &LineActionWidget::reactToFinishedEquityCalculation);
    if (hasResultPanel())
        updateShowEVOfSingleReactions();
    loadingMovie->start();
}

LineActionWidget::~LineActionWidget()
{
    // A running calculation has no row left to report to, so it is stopped.
    if (isCalculationRunning())
        equityHandle.terminate();
    // A focused range line confirms its text when the closing widget hides it; this row is half gone by then.
    if (rangeLine)
        rangeLine->disconnect(this);
}

bool LineActionWidget::isCalculationRunning() const
{
    return threadPool && equityHandle.isRunning();
}

// During a calculation the action still has its old equities, and writing the EVs would replace
// the loading animation. Nothing is lost by waiting: the finished calculation recomputes with
// whatever inputs the action holds by then.
void LineActionWidget::recalculateUnlessRunning()
{
    if (!isCalculationRunning())
        RecalculateEV();
}

// New bounds change how the size is shown and what may be entered, not the size itself.
void LineActionWidget::setSizeMinimum(double minimum)
{
    sizeBounds.minimum = minimum;
    applySizeBounds();
}

void LineActionWidget::setSizeMaximum(float maximum)
{
    sizeBounds.maximum = maximum;
    applySizeBounds();
}

// A row without a size box is never out of bounds.
bool LineActionWidget::isSizeOutOfBounds() const
{
    return sizeBox && !sizeBounds.contains(sizeBox->value());
}

// Brings the box's range, text colour and tooltip in line with the bounds. With bounds of 4 to 100
// and a stored 2.5, the box ranges from 2.5 to 100, the text takes the warning colour and the
// tooltip names 4.00 to 100.00.
void LineActionWidget::applySizeBounds()
{
    if (!sizeBox)
        return;
    // The range always holds the value, so setting it never moves the size.
    const auto [low, high] = sizeBounds.boxRange(sizeBox->value());
    // QDoubleSpinBox moves a value that falls outside a new range and signals it, which would
    // change the action; the widened range prevents that.
    sizeBox->setRange(low, high);
    const bool outside = isSizeOutOfBounds();
    // The property remembers the last state, so the palette is set only when it flips. Unset, it
    // reads as false, which matches a box in its normal colour.
    if (sizeBox->property("outOfBounds").toBool() != outside) {
        sizeBox->setProperty("outOfBounds", outside);
        QPalette palette = sizeBox->palette();
        // Back inside the bounds, the colour comes from the row's own palette, as the box's still
        // holds the warning colour.
        palette.setColor(QPalette::Text,
                         outside ? QColor(LineActionTexts::outOfBoundsColor) : this->palette().color(QPalette::Text));
        sizeBox->setPalette(palette);
    }
    sizeBox->setToolTip(outside ? tr("This size lies outside what the line allows (%1 to %2 BB). It is kept as it is "
                                     "until you change it.")
                                      .arg(sizeBounds.minimum, 0, 'f', 2)
                                      .arg(sizeBounds.effectiveMaximum(), 0, 'f', 2)
                                : QString());
}

// Runs when the user leaves the box or presses Enter, so that half-typed numbers are not corrected
// along the way.
void LineActionWidget::holdEnteredSizeToBounds()
{
    // Leaving the box without an edit gets here too; a stored size outside the bounds then stays.
    if (!sizeEdited)
        return;
    sizeEdited = false;
    // With bounds of 4 to 10, an edit that ends at 14 is set to 10, and the box's signal carries
    // that into the action.
    if (isSizeOutOfBounds())
        sizeBox->setValue(sizeBounds.clamped(sizeBox->value()));
}

void LineActionWidget::updateShowEVOfSingleReactions()
{
    // The first action's row has no result panel to show or hide.
    if (!hasResultPanel())
        return;
    // The option is read on each call, so after it changes this method has to be called again.
    const bool show = Options::flag("EV_FE_ShowEVOfSingleReactions", false);
    for (ValueLabel label : {EvP1, EvP2}) {
        captions[label]->setVisible(show);
        valueLabels[label]->setVisible(show);
    }
    // A fold leads to no showdown, so its equity figures stay hidden.
    const bool equity = action->action != ActionType::Fold;
    for (ValueLabel label : {EquityP1, EquityP2}) {
        captions[label]->setVisible(equity);
        valueLabels[label]->setVisible(equity);
    }
    placeholderLabel->setVisible(!equity || (captions[EquityP1]->isVisible() && !show));
}

void LineActionWidget::UpdateOtherRange(const Range::HandRange& range)
{
    // Just the address is kept, so the range must outlive this use. After editing it, call this
    // again: the combinations and equities do not follow by themselves.
    otherRange = &range;
    rangeLine->setOtherRange(otherRange);
    updateRangeCombinations();
    startEquityCalculation();
}

void LineActionWidget::UpdateBoardConstraints(const std::string& boardText, const std::string& deadCardText)
{
    // Both texts are stored first, because the combination count and the equity calculation read
    // the members.
    board = boardText;
    deadCards = deadCardText;
    rangeLine->setBoard(board);
    rangeLine->setDeadCards(deadCards);
    rangeLine->updateText();
    updateRangeCombinations();
    startEquityCalculation();
}

// Like the setters after it, this narrows the value to the action's float and leaves the EV alone
// while a calculation runs.
void LineActionWidget::UpdatePreviousMoney(double previousMoney)
{
    action->previousMoney = static_cast<float>(previousMoney);
    recalculateUnlessRunning();
}

void LineActionWidget::UpdateDeadMoney(double deadmoney)
{
    action->deadmoney = static_cast<float>(deadmoney);
    recalculateUnlessRunning();
}

void LineActionWidget::UpdateRakePercentage(double rakePercentage)
{
    // The argument is a percentage, the action wants a fraction: 4.5 becomes 0.045.
    action->rakePercentage = static_cast<float>(rakePercentage / 100.0);
    recalculateUnlessRunning();
}

void LineActionWidget::UpdateRakeCap(double rakeCap)
{
    action->rakeCap = static_cast<float>(rakeCap);
    recalculateUnlessRunning();
}

void LineActionWidget::UpdatePlayer1sLastInvestment(double lastInvestment)
{
    action->player1sLastInvestmentBeforeAction = static_cast<float>(lastInvestment);
    recalculateUnlessRunning();
}

void LineActionWidget::UpdatePlayer2sLastInvestment(double lastInvestment)
{
    action->player2sLastInvestmentBeforeAction = static_cast<float>(lastInvestment);
    recalculateUnlessRunning();
}

void LineActionWidget::UpdatePlayer1sEffectiveStackLeft(double effectiveStackLeft)
{
    action->player1sEffectiveStackSizeBeforeAction = static_cast<float>(effectiveStackLeft);
    recalculateUnlessRunning();
}

void LineActionWidget::UpdatePlayer2sEffectiveStackLeft(double effectiveStackLeft)
{
    action->player2sEffectiveStackSizeBeforeAction = static_cast<float>(effectiveStackLeft);
    recalculateUnlessRunning();
}

void LineActionWidget::RecalculateEV()
{
    // The action is computed even for a row without a result panel; such a row merely has no
    // labels to fill.
    action->computeEV();
    if (!hasResultPanel())
        return;
    const QString explanation = QString::fromStdString(action->explanation);
    const std::pair<ValueLabel, float> evs[] = {{EvP1, action->EV_P1}, {EvP2, action->EV_P2}};
    for (const auto& [label, ev] : evs) {
        // One text serves both the label and its style, so the colour belongs to the rounded
        // figure on show.
        const QString text = LineActionTexts::evText(ev);
        valueLabels[label]->setToolTip(std::isfinite(ev) ? explanation : OverallResultTexts::unknownFigureReason());
        valueLabels[label]->setStyleSheet(LineActionTexts::evLabelStyle(text));
        // Setting a text also ends a loading animation in the label.
        valueLabels[label]->setText(text);
    }
}

void LineActionWidget::ValidateRange()
{
    rangeLine->updateText();
}

void LineActionWidget::DetermineRange()
{
    // Through the range's own filter: an action's sub-range becomes its parent range less its siblings.
    *rangeLine->getRange() = Range::HandRange::CreateFull();
    rangeLine->updateText();
    // Writes the range back through the action's node, which applies the filter, then recounts and
    // restarts the equity calculation.
    reactToThisRangeChange();
}

void LineActionWidget::OpenRangeSelectionDialog()
{
    // Double clicks on the line come here as well as the button, so the lock is checked here for
    // both.
    if (rangeLine->isRangeDialogDisabled())
        return;
    const QString title = tr("Select Range of \"%1\" for \"%2\"").arg(playerName, QString::fromStdString(action->verb));
    // The editor only reads the opposing range (for its card removal).
    auto* opposing = const_cast<Range::HandRange*>(otherRange);
    // Nothing is recalculated unless the dialog reports true.
    if (Utils::UI::selectRange(threadPool, rangeLine, QString::fromStdString(board), QString::fromStdString(deadCards),
                               opposing, title, true))
        reactToThisRangeChange();
}

void LineActionWidget::ClearRange()
{
    rangeLine->getRange()->Clear();
    rangeLine->updateText();
    reactToThisRangeChange();
}

void LineActionWidget::onSelectGroupContextMenu()
{
    if (!playerRangeRoot)
        return;
    // The position is taken before the menu is built, so that it opens where the click was.
    const QPoint position = QCursor::pos();
    QMenu menu;
    // The entries are collected anew at each click and so show the tree as it is now.
    for (const GroupCopyEntry& entry : groupCopyEntries(*playerRangeRoot)) {
        QAction* item = menu.addAction(groupCopyIcon(entry.color), entry.text);
        // The item carries the full range text, as the visible one may be cut.
        item->setData(entry.rangeText);
        connect(item, &QAction::triggered, this, &LineActionWidget::onApplyRangeFromAction);
    }
    // Blocks until the menu closes. The chosen item's slot runs before the menu and its actions
    // are destroyed.
    menu.exec(position);
}

void LineActionWidget::onApplyRangeFromAction()
{
    // The chosen item is known only as the sender; called any other way, the slot does nothing.
    const auto* item = qobject_cast<const QAction*>(sender());
    if (!item)
        return;
    HandRangeStringManipulator(rangeLine->getRange()).Set(item->data().toString().toStdString());
    rangeLine->updateText();
    reactToThisRangeChange();
}

void LineActionWidget::writeLineRangeIntoAction()
{
    // The line shows the node's own range, so this re-applies the node's filter to what the user just edited.
    action->range->GetRange() = *rangeLine->getRange();
}

// The order matters: the write-back filters the range first, the count and the equities then use
// the filtered range, and listeners hear of it last, when the row's own state is up to date.
void LineActionWidget::reactToThisRangeChange()
{
    writeLineRangeIntoAction();
    updateRangeCombinations();
    startEquityCalculation();
    emit RangeChanged(*this);
    emit RangeChanged(*rangeLine->getRange());
}

void LineActionWidget::reactToThisSizeChange()
{
    // Only changes made after construction mark the size as edited. The bounds are applied again
    // because the box's range was widened to the previous value and can now shrink towards them.
    if (!showingStoredSize) {
        sizeEdited = true;
        applySizeBounds();
    }
    // The action gets the size before the EV is computed and before listeners are told.
    action->size = static_cast<float>(sizeBox->value());
    recalculateUnlessRunning();
    emit SizeChanged(sizeBox->value());
}

void LineActionWidget::updateRangeCombinations()
{
    // The line edits the node's own range, which the action counts.
    action->countCombinations(otherRange ? plainText(*otherRange) : std::string(), board, deadCards);
}

// Replaces any running calculation with one for the present ranges, board and dead cards. Without
// a usable pair of ranges or a thread pool it settles at once on unknown figures.
void LineActionWidget::startEquityCalculation()
{
    // Folds have no equity, and a row without a result panel has nowhere to show one.
    if (action->verb == "fold" || !hasResultPanel())
        return;
    // Repeated here because a changed opposing range or board arrives without passing through
    // reactToThisRangeChange.
    writeLineRangeIntoAction();
    // A restart does not announce itself again. Listeners thus get one Started and one Finished,
    // however often the inputs change in between.
    if (isCalculationRunning())
        equityHandle.terminate();
    else
        emit EquityCalculationStarted();

    const Range::HandRange& ownRange = *rangeLine->getRange();
    if (ownRange.IsEmpty() || !otherRange || otherRange->IsEmpty() || !threadPool) {
        showValuesAsUnknown();
        // Clears the equities of an earlier result, which would otherwise still feed the EVs.
        action->setEquities(LongedEvaluation{});
        // The EVs follow the unknown equities at once, as they do after a result: a state shows the same figures
        // however it came on screen.
        RecalculateEV();
        // Sent on this path too, so that the Started above does not stay unanswered.
        emit EquityCalculationFinished();
        return;
    }

    // Each start gets a new handle, so a late result of the calculation just stopped no longer
    // matches.
    equityHandle = threadPool->createEquityCalculationHandle();
    // The calculation works from texts, not from the live ranges, which the user may edit while it
    // runs.
    const std::string own = plainText(ownRange);
    const std::string opposing = plainText(*otherRange);
    // Player1's range always goes first: the result's counters are read as Player1's and Player2's.
    if (playerName == "Player1")
        equityHandle.start(own, opposing, board, deadCards);
    else
        equityHandle.start(opposing, own, board, deadCards);
    // The EV labels wait along with the equity labels, since the EVs depend on the result. Old
    // tooltips and colours go, as they describe the previous figures.
    for (QLabel* label : valueLabels) {
        label->clear();
        label->setToolTip(QString());
        label->setStyleSheet(whiteValueStyle);
        label->setMovie(loadingMovie);
    }
}

// Marks the EV labels too, but both callers run RecalculateEV next, which writes those again from
// the action.
void LineActionWidget::showValuesAsUnknown()
{
    for (QLabel* label : valueLabels) {
        label->setText("-");
        label->setToolTip(OverallResultTexts::unknownFigureReason());
    }
}

void LineActionWidget::reactToFinishedEquityCalculation(const ThreadHandle& handle, const LongedEvaluation& result)
{
    // Drops the results of other rows and of calculations this row has since replaced.
    if (!(handle == equityHandle))
        return;
    // Must come before RecalculateEV, which works from the action's equities.
    action->setEquities(result);
    const bool ok = std::isfinite(action->equityP1);
    valueLabels[EquityP1]->setVisible(ok);
    valueLabels[EquityP2]->setVisible(ok);
    if (ok) {
        for (const ValueLabel label : {EquityP1, EquityP2})
            valueLabels[label]->setToolTip(QString());
        valueLabels[EquityP1]->setText(toPercentString(action->equityP1));
        valueLabels[EquityP2]->setText(toPercentString(action->equityP2));
    } else {
        showValuesAsUnknown();
    }
    // Called directly and not through recalculateUnlessRunning, so it cannot be skipped. It also
    // takes in money changes that were held back during the calculation.
    RecalculateEV();
    // Comes last, so that listeners find the new equities and EVs in the action.
    emit EquityCalculationFinished();
}
