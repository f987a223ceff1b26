/*
 * Keeps equities, tabs and the current scenario in step with the ranges and cards on screen. A
 * refresh reads the four inputs as text, stores them in the scenario, and goes on to the visible
 * tab and the calculation only if a text changed or the caller forces it. The equity calculation
 * runs on the thread pool: starting one replaces the running handle, and a result is accepted only
 * if its handle is still the current one. Labels are cleared at each start, then show a movie
 * until a share or a reason arrives.
 */
#include "app/Velmarquint.h"

#include "evfe/widgets/EV_FE_CalculationsTab.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "foundation/look/TextContrast.h"
#include "input/cards/BoardCardsWidget.h"
#include "Range/HandRangeElementConversion.h"
#include "Range/text/RangeTextReader.h"
#include "Range/tree/Tree.h"
#include "tabs/EquityColors.h"
#include "tabs/boardevaluation/BoardHitEvaluationTable.h"
#include "tabs/boardevaluation/BoardHitsTab.h"
#include "tabs/boardevaluation/TwoPlayerBoardHitsTab.h"
#include "tabs/boardevaluation/WinEvaluationTab.h"
#include "tabs/equitygraphs/EquityEvolutionTab.h"
#include "tabs/equitygraphs/EquityGraphTab.h"
#include "tabs/equitytable/EquityTableTab.h"
#include "tabs/training/EquityTrainingTab.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextStream>

namespace {

// The text form serves twice: as input for the calculations and as the key that tells whether a
// range changed since the last refresh.
std::string rangeText(const ManagedHandRangeLine* line)
{
    return HandRangeStringReader(line->getRange()).ToString();
}

// Gives two decimals in fixed notation, so 33.333 becomes "33.33" and 50 becomes "50.00".
QString fixed(double value)
{
    QString text;
    QTextStream stream(&text);
    stream.setRealNumberNotation(QTextStream::FixedNotation);
    stream.setRealNumberPrecision(2);
    stream << value;
    return text;
}

// One player's label: equity text, a wins/ties/losses table as tool tip and the traffic-light background.
void showEquity(QLabel* label, double wins, double halfTies, double losses, double total)
{
    // Total counts both halves of the ties and must not be zero. With 30 wins, 60 losses and 10
    // ties, halfTies is 5 and the equity (30 + 5) / 100, shown as "35.00 %". The tool tip then
    // lists 30, 5 and 60: the missing 5 is the other player's half of the ties.
    const double equity = (wins + halfTies) / total * 100;
    label->setText(fixed(equity) + " %");
    label->adjustSize();
    label->setToolTip("<table border=\"0\"><tr><td><b>Wins:</b></td><td>" + fixed(wins / total * 100) +
                      " %</td></tr><tr><td><b>Ties:</b></td><td>" + fixed(halfTies / total * 100) +
                      " %</td></tr><tr><td><b>Losses:</b></td><td>" + fixed(losses / total * 100) +
                      "% </td></tr></table>");
    // The colour function takes the share as a fraction, so 35 percent goes in as 0.35. Red and
    // green are used from its result, with blue fixed at 0 in the style sheet.
    const QColor color = equityToColor(static_cast<float>(equity / 100));
    // The text's own colour for the background: the palette's could be as light as the yellow.
    label->setStyleSheet(QStringLiteral("background-color:rgb(%1,%2,0);color:%3;")
                             .arg(color.red())
                             .arg(color.green())
                             .arg(readableTextOn(color).name()));
}

// Why a request found nothing to show down: which player has no combination left beside the board and dead cards,
// or else that the two ranges only meet on shared cards.
QString noShowdownReason(const Range::HandRange& range1, const Range::HandRange& range2, const std::string& cards)
{
    // Card text that cannot be parsed leaves the masks empty, and the counts below then run as if
    // no card were blocked. The user still gets a reason instead of an exception.
    std::vector<BoardType> masks;
    try {
        masks = cardTextToMasks(cards);
    } catch (const std::exception&) {
        masks.clear();
    }
    const bool player1Left = Range::countCombosWithoutCards(range1, masks) > 0;
    const bool player2Left = Range::countCombosWithoutCards(range2, masks) > 0;
    if (!player1Left && !player2Left)
        return Velmarquint::tr("No combination of Player 1 or of Player 2 is left beside the board and dead cards.");
    // Exactly one player is out of combinations here, as the case of both has returned above. If
    // player 1 still has some, the number named is 2.
    if (!player1Left || !player2Left)
        return Velmarquint::tr("No combination of Player %1 is left beside the board and dead cards.")
            .arg(player1Left ? 2 : 1);
    return Velmarquint::tr("No combination of Player 1 can meet one of Player 2: each shares a card with every "
                           "combination of the other.");
}

} // namespace

// Needs a selected row: with nothing selected the index is -1, which turns into a huge unsigned
// number, and at() throws. The refresh therefore checks the index before calling this.
Scenario& Velmarquint::currentScenario()
{
    return scenarios.at(static_cast<std::size_t>(ui.scenarios->currentIndex()));
}

std::string Velmarquint::player1RangeText() const
{
    return rangeText(ui.player1Range);
}

std::string Velmarquint::player2RangeText() const
{
    return rangeText(ui.player2Range);
}

void Velmarquint::updateEquitiesAndTabs()
{
    updateEquitiesAndTabs(false);
}

void Velmarquint::updateEquitiesAndTabsWithRefresh()
{
    updateEquitiesAndTabs(true);
}

// With alwaysRefresh the work is done even when no text changed, which is needed when the visible
// tab or a display option changed instead.
void Velmarquint::updateEquitiesAndTabs(bool alwaysRefresh)
{
    // Halfway through putting a state on screen the widgets may show parts of two scenarios; the restore refreshes
    // once it is whole.
    if (showingState > 0)
        return;
    const std::string range1 = player1RangeText();
    const std::string range2 = player2RangeText();
    const std::string board = ui.boardCardsWidget->getBoardText().toStdString();
    const std::string dead = ui.boardCardsWidget->getDeadCardsText().toStdString();

    // These links are set before the early return below, so they are renewed on unforced calls
    // with unchanged texts as well.
    ui.player1Range->setOtherRange(ui.player2Range->getRange());
    ui.player2Range->setOtherRange(ui.player1Range->getRange());

    // The scenario is stored before the comparison with the cache. A tree can change while the
    // range text stays equal, for instance by its grouping, and such a change must still reach the
    // snapshots.
    if (ui.scenarios->currentIndex() >= 0 && std::size_t(ui.scenarios->currentIndex()) < scenarios.size()) {
        Scenario& scenario = currentScenario();
        scenario.player1Snapshot = player1Tree.CreateInternalMemento(Range::wholeTreeId);
        scenario.player2Snapshot = player2Tree.CreateInternalMemento(Range::wholeTreeId);
        scenario.board = board;
        scenario.deadCards = dead;
    }

    if (!alwaysRefresh && range1 == cachedPlayer1Range && range2 == cachedPlayer2Range && board == cachedBoard &&
        dead == cachedDeadCards)
        return;
    cachedPlayer1Range = range1;
    cachedPlayer2Range = range2;
    cachedBoard = board;
    cachedDeadCards = dead;

    for (ManagedHandRangeLine* line : {ui.player1Range, ui.player2Range}) {
        line->setBoard(board);
        line->setDeadCards(dead);
    }

    // Only the tab on show gets new input; a hidden one catches up when it is selected, because
    // reactToSwitchedTab forces a refresh. The cast relies on the three tabs compared here being
    // BoardEvaluationTab objects.
    QWidget* visible = ui.tabWidget->currentWidget();
    if (visible == ui.boardHitsTab || visible == ui.twoPlayerBoardHitsTab || visible == ui.winEvaluationTab)
        static_cast<BoardEvaluationTab*>(visible)->DoRefresh(range1, range2, board, dead, alwaysRefresh);
    else if (visible == ui.equityTableTab)
        ui.equityTableTab->startCalculation(range1, range2, board, dead);
    else if (visible == ui.equityEvolutionTab)
        ui.equityEvolutionTab->setCalculationInput(range1, range2, board, dead);
    else if (visible == ui.equityGraphTab)
        ui.equityGraphTab->setCalculationInput(ui.player1Range->getRange(), ui.player2Range->getRange(), board, dead);

    // The lines' figures are part of the analysis, saved with it: they follow the ranges and cards whichever tab is
    // shown, so a state holds the same figures however it was reached.
    ui.EV_FE_calculationsTab->refreshForBoard(board, dead);

    if (ui.calculateEquityPermanently->isChecked())
        startEquityCalculation();
}

void Velmarquint::clearEquityLabels()
{
    for (QLabel* label : {ui.player1Wins, ui.player2Wins}) {
        label->clear();
        label->setToolTip(QString());
        label->setStyleSheet(QString());
    }
}

// Reads the inputs afresh instead of taking the cached ones, since the equity toggle calls it
// without a refresh before it.
void Velmarquint::startEquityCalculation()
{
    const std::string range1 = player1RangeText();
    const std::string range2 = player2RangeText();
    const std::string board = ui.boardCardsWidget->getBoardText().toStdString();
    const std::string dead = ui.boardCardsWidget->getDeadCardsText().toStdString();

    clearEquityLabels();
    // Without two ranges there is nothing to compare. A calculation still running belongs to older
    // input, so it is ended and the labels stay blank.
    if (range1.empty() || range2.empty()) {
        if (equityHandle.isRunning())
            equityHandle.terminate();
        loadingMovie->stop();
        return;
    }
    loadingMovie->start();
    ui.player1Wins->setMovie(loadingMovie);
    ui.player2Wins->setMovie(loadingMovie);
    // The old run is ended before its handle is overwritten; afterwards this object could no
    // longer reach it. The new handle is in place before start, so the result can be matched to
    // it.
    if (equityHandle.isRunning())
        equityHandle.terminate();
    equityHandle = threadPool.createEquityCalculationHandle();
    equityHandle.start(range1, range2, board, dead);
}

void Velmarquint::publishEquityCalculatorResult(const ThreadHandle& handle, const LongedEvaluation& result)
{
    // A result of a replaced calculation may still arrive; showing it would put figures of older
    // ranges beside the present ones.
    if (!(handle == equityHandle))
        return;
    loadingMovie->stop();
    const double total = static_cast<double>(result.total);
    const double wins1 = static_cast<double>(result.wins1);
    const double wins2 = static_cast<double>(result.wins2);
    // A tie is shared evenly, so each player is credited with half: 7 ties count as 3.5 for both.
    const double halfTies = static_cast<double>(result.ties) * 0.5;
    if (result.total == 0) {
        // Nothing to show down (every combination blocked): no share can be given, only the reason.
        const QString reason = noShowdownReason(
            *ui.player1Range->getRange(), *ui.player2Range->getRange(),
            (ui.boardCardsWidget->getBoardText() + ui.boardCardsWidget->getDeadCardsText()).toStdString());
        for (QLabel* label : {ui.player1Wins, ui.player2Wins}) {
            label->setText("-");
            label->setToolTip(reason);
            label->setStyleSheet(QString());
        }
        return;
    }
    // One player's wins are the other's losses, so the second call swaps them and keeps the ties
    // and the total.
    showEquity(ui.player1Wins, wins1, halfTies, wins2, total);
    showEquity(ui.player2Wins, wins2, halfTies, wins1, total);
}

// The menu action and the check box stand for one setting. Both are set with their signals
// blocked, so bringing the second in line does not set off another toggle.
void Velmarquint::reactToEquityToggle(bool enabled)
{
    {
        const QSignalBlocker actionBlocker(ui.actionCalculate_Equity_Permanently);
        ui.actionCalculate_Equity_Permanently->setChecked(enabled);
    }
    {
        const QSignalBlocker boxBlocker(ui.calculateEquityPermanently);
        ui.calculateEquityPermanently->setChecked(enabled);
    }
    // Switching on starts a run only if both fields hold text. Every other case falls through to
    // the end, which stops the movie and blanks the labels.
    if (enabled && !ui.player1Range->lineEdit()->text().isEmpty() && !ui.player2Range->lineEdit()->text().isEmpty()) {
        startEquityCalculation();
        return;
    }
    if (!enabled && equityHandle.isRunning())
        equityHandle.terminate();
    loadingMovie->stop();
    clearEquityLabels();
}

// Does nothing until setupDone is set, so tab changes during construction start no calculation.
void Velmarquint::reactToSwitchedTab()
{
    if (!setupDone)
        return;
    QWidget* tab = ui.tabWidget->currentWidget();
    ui.explanatoryText->setText(tab->whatsThis());
    // The pools are handed over before the refresh at the end, which may start the tab's
    // calculation right away.
    if (auto* boardTab = qobject_cast<BoardEvaluationTab*>(tab)) {
        boardTab->setThreadPool(&threadPool);
        boardTab->setHandGroupTickSchemaPool(&tickSchemaPool);
        boardTab->setHandGroupSchemaPool(&schemaPool);
    } else if (tab == ui.equityTableTab) {
        ui.equityTableTab->setThreadPool(&threadPool);
    } else if (tab == ui.equityTrainingTab) {
        ui.equityTrainingTab->ensureStartPage();
    } else if (tab == ui.equityGraphTab) {
        ui.equityGraphTab->setThreadPool(&threadPool);
    }
    // Forced, because switching tabs changes neither ranges nor cards, and the newly shown tab
    // would otherwise keep what it had when it was last visible.
    updateEquitiesAndTabs(true);
}
