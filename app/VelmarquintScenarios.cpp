#include "app/Velmarquint.h"

#include "evfe/widgets/EV_FE_CalculationsTab.h"
#include "input/lines/HandRangeLine.h"
#include "foundation/InputProblemMark.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "foundation/dialogs/Prompter.h"
#include "input/cards/BoardCardsWidget.h"
#include "tabs/equitygraphs/EquityGraphTab.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

void Velmarquint::createStandardScenario()
{
    scenarios.push_back(standardScenario());
    refreshScenarioList();
    onScenarioSelectionChange();
}

void Velmarquint::refreshScenarioList()
{
    {
        const QSignalBlocker blocker(ui.scenarios);
        ui.scenarios->clear();
        for (const Scenario& scenario : scenarios)
            ui.scenarios->addItem(QString::fromStdString(scenario.name));
        ui.scenarios->setCurrentIndex(scenarios.empty() ? -1 : 0);
    }
    const bool hasRow = ui.scenarios->currentIndex() >= 0;
    ui.editScenario->setEnabled(hasRow);
    ui.deleteScenario->setEnabled(hasRow && scenarios.size() >= 2);
}

void Velmarquint::selectScenarioRow(int row)
{
    const QSignalBlocker blocker(ui.scenarios);
    ui.scenarios->setCurrentIndex(row);
}

void Velmarquint::showState(const std::function<void()>& fill)
{
    struct Showing
    {
        int& depth;
        explicit Showing(int& counter) : depth(counter) { ++depth; }
        ~Showing() { --depth; }
    };
    {
        const Showing showing(showingState);
        if (showingState == 1)
            ui.EV_FE_calculationsTab->holdRows(true);
        // A field being edited confirms its text when it loses the focus; it does so now, while that counts for
        // nothing, and not halfway through the restore, when the state it belongs to is gone.
        QWidget* focused = QApplication::focusWidget();
        if (focused && isAncestorOf(focused) &&
            (qobject_cast<QLineEdit*>(focused) || qobject_cast<QAbstractSpinBox*>(focused)))
            focused->clearFocus();
        fill();
        // Every field now shows a value of the state: what was said of the text typed before is gone.
        InputProblemMark::clearWithin(*this);
    }
    if (showingState == 0) {
        // The held tab only takes the board here; letting go of its rows then starts each row's figures once.
        updateEquitiesAndTabs(true);
        ui.EV_FE_calculationsTab->holdRows(false);
        // Now that every range field knows its cards: what a range holds of them alone stays named.
        for (HandRangeLine* line : findChildren<HandRangeLine*>())
            line->markHandsOfBlockedCards();
    }
}

void Velmarquint::loadScenario(Scenario& scenario)
{
    player1Tree.RestoreInternalMemento(scenario.player1Snapshot, Range::wholeTreeId);
    {
        const QSignalBlocker blocker(ui.player1Range);
        ui.player1Range->setNode(static_cast<Range::TreeRangeNode*>(player1Tree.GetNode(0)));
    }
    player2Tree.RestoreInternalMemento(scenario.player2Snapshot, Range::wholeTreeId);
    {
        const QSignalBlocker blocker(ui.player2Range);
        ui.player2Range->setNode(static_cast<Range::TreeRangeNode*>(player2Tree.GetNode(0)));
    }
    ui.player1Range->setOtherRange(&player2Tree.GetRange(0));
    ui.player2Range->setOtherRange(&player1Tree.GetRange(0));

    // The trees' nodes are new: the tab must not keep the old ones. Its lines come before the cards, so that nothing
    // the cards set off reads the lines of another scenario.
    ui.EV_FE_calculationsTab->setPlayer1Range(static_cast<Range::TreeRangeNode*>(player1Tree.GetNode(0)));
    ui.EV_FE_calculationsTab->setPlayer2Range(static_cast<Range::TreeRangeNode*>(player2Tree.GetNode(0)));
    ui.EV_FE_calculationsTab->setLines(&scenario.lines);
    ui.boardCardsWidget->setCards(QString::fromStdString(scenario.board), QString::fromStdString(scenario.deadCards));
    // Hidden or not, the tab knows the board before a street, line or variant is selected in it.
    ui.EV_FE_calculationsTab->refreshForBoard(ui.boardCardsWidget->getBoardText().toStdString(),
                                              ui.boardCardsWidget->getDeadCardsText().toStdString());
    // The plot is the one result a tab keeps until the user asks again; it belongs to the scenario left.
    ui.equityGraphTab->dropPlot();
}

void Velmarquint::onScenarioSelectionChange()
{
    const int row = ui.scenarios->currentIndex();
    if (row < 0 || std::size_t(row) >= scenarios.size())
        return;
    showState([this, row] { loadScenario(scenarios[std::size_t(row)]); });
}

void Velmarquint::reactToScenarioSwitch()
{
    if (isShowingState())
        return;
    onScenarioSelectionChange();
    // No step of its own: the current step keeps the scenario it was made in, and takes what loading this one
    // worked out anew.
    amendHistory();
}

void Velmarquint::onAddScenario()
{
    bool accepted = false;
    Prompter::TextRequest request;
    request.label = "What is the name of the new scenario?";
    const QString name = Prompter::getText(this, request, &accepted);
    if (!accepted || name.isEmpty())
        return;
    changeScenarios([this, &name] {
        scenarios.push_back(emptyScenario(name.toStdString()));
        return int(scenarios.size()) - 1;
    });
    recordChange(tr("Add Scenario").toStdString());
}

void Velmarquint::onEditScenario()
{
    const int row = ui.scenarios->currentIndex();
    if (row < 0)
        return;
    bool accepted = false;
    Prompter::TextRequest request;
    request.label = "What is the new name of the scenario?";
    request.text = ui.scenarios->currentText();
    const QString name = Prompter::getText(this, request, &accepted);
    if (!accepted || name.isEmpty())
        return;
    if (scenarios[std::size_t(row)].name == name.toStdString())
        return;
    scenarios[std::size_t(row)].name = name.toStdString();
    // Only the name changes: the scenario stays on screen as it is.
    refreshScenarioList();
    selectScenarioRow(row);
    recordChange(tr("Rename Scenario").toStdString());
}

void Velmarquint::onDeleteScenario()
{
    const int row = ui.scenarios->currentIndex();
    if (row < 0 || scenarios.size() <= 1)
        return;
    if (Prompter::question(this, "Delete scenario?", "Do you really want to delete this scenario?",
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    changeScenarios([this, row] {
        scenarios.erase(scenarios.begin() + row);
        return 0;
    });
    recordChange(tr("Delete Scenario").toStdString());
}

void Velmarquint::changeScenarios(const std::function<int()>& change)
{
    showState([this, &change] {
        ui.EV_FE_calculationsTab->setLines(nullptr);
        const int row = change();
        refreshScenarioList();
        selectScenarioRow(row);
        if (row >= 0 && std::size_t(row) < scenarios.size())
            loadScenario(scenarios[std::size_t(row)]);
    });
}
