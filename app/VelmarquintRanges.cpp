/*
 * Carries out the edits of the two players' ranges: choosing in a dialog, clearing, overwriting
 * and adding a group. The slots per player merely pick the line, the opposing line or tree and the
 * label, and pass them to one shared helper per kind of edit. Each helper changes the range behind
 * the line and ends in recordRangeChange, which refreshes the results and then records the step.
 * Changes of the board cards take that same last path.
 */
#include "app/Velmarquint.h"

#include "input/DialogOpeners.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "foundation/dialogs/Prompter.h"
#include "input/cards/BoardCardsWidget.h"

#include <stdexcept>

// While a state is being put on screen, the fields' change signals arrive here too; they must not
// become steps of their own. Otherwise the refresh comes first, because it copies the trees and
// cards into the current scenario, which has to be up to date when recordChange runs.
void Velmarquint::recordRangeChange(const std::string& label)
{
    if (isShowingState())
        return;
    updateEquitiesAndTabs(false);
    recordChange(label);
}

void Velmarquint::onPlayer1RangeLineChanged()
{
    recordRangeChange(tr("Player1's Range Changed").toStdString());
}

void Velmarquint::onPlayer2RangeLineChanged()
{
    recordRangeChange(tr("Player2's Range Changed").toStdString());
}

// The dialog gets the board, the dead cards and the opponent's range as context. A dialog that
// returns false leaves no step and causes no refresh.
void Velmarquint::selectRange(ManagedHandRangeLine* line, ManagedHandRangeLine* other, const QString& title,
                              const std::string& label)
{
    if (line->isRangeDialogDisabled())
        return;
    if (Utils::UI::selectManagedRange(&threadPool, line, ui.boardCardsWidget->getBoardText(),
                                      ui.boardCardsWidget->getDeadCardsText(), other->getRange(), title))
        recordRangeChange(label);
}

void Velmarquint::selectCards(ManagedHandRangeLine* line, const QString& title, const std::string& label)
{
    if (line->isRangeDialogDisabled())
        return;
    if (Utils::UI::selectManagedHandCards(title, line))
        recordRangeChange(label);
}

// The range is emptied behind the line's back, so updateList has to follow before the line shows
// it. The refresh in recordRangeChange comes last and reads the finished range.
void Velmarquint::clearRange(ManagedHandRangeLine* line, const std::string& label)
{
    line->getRange()->Clear();
    line->updateList();
    recordRangeChange(label);
}

void Velmarquint::overwriteRange(ManagedHandRangeLine* line, const Range::HandRange& range, const std::string& label)
{
    line->getRange()->Assign(range.GetElements());
    line->updateList();
    recordRangeChange(label);
}

// The tree and the line must belong to the same player, since the id of the line's root node is
// looked up in that tree.
void Velmarquint::addGroup(Range::Tree& tree, ManagedHandRangeLine* line, std::string groupName,
                           const Range::HandRange& range, const char* labelPattern)
{
    Range::TreeRangeNode* node = line->getRootNode();
    // A nameless group is numbered after the children already there: with two of them it becomes
    // "Group 3".
    if (groupName.empty())
        groupName = "Group " + std::to_string(node->GetChildIds().size() + 1);
    Range::TreeRangeNode* group = nullptr;
    try {
        group = tree.AddExclusiveRange(node->GetId(), groupName, 0, true, RangeColor(), Range::appendPosition);
    } catch (const std::logic_error& error) {
        // Sixteen groups use every colour of the palette; the tree is unchanged.
        Prompter::warning(this, tr("Group not added"), QString::fromStdString(error.what()));
        return;
    }
    // The group is created empty in the tree and filled here through the returned node; the line
    // is updated afterwards so that it shows the group with its hands.
    group->GetRange() = range;
    line->updateList();
    const QString name = QString::fromStdString(groupName);
    const QString label = tr((labelPattern + groupName + " Added").c_str()).replace("%1", name);
    recordRangeChange(label.toStdString());
}

void Velmarquint::onPlayer1SelectRange()
{
    selectRange(ui.player1Range, ui.player2Range, tr("Select Player1 Range"),
                tr("Player1's Range Changed via Dialog").toStdString());
}

void Velmarquint::onPlayer2SelectRange()
{
    selectRange(ui.player2Range, ui.player1Range, tr("Select Player2 Range"),
                tr("Player2's Range Changed via Dialog").toStdString());
}

void Velmarquint::onPlayer1SelectCards()
{
    selectCards(ui.player1Range, tr("Select Player1 Cards"), tr("Player1's Range Changed via Dialog").toStdString());
}

void Velmarquint::onPlayer2SelectCards()
{
    selectCards(ui.player2Range, tr("Select Player2 Cards"), tr("Player2's Range Changed via Dialog").toStdString());
}

void Velmarquint::onPlayer1Clear()
{
    clearRange(ui.player1Range, tr("Player1's Range Cleared").toStdString());
}

void Velmarquint::onPlayer2Clear()
{
    clearRange(ui.player2Range, tr("Player2's Range Cleared").toStdString());
}

// Range and tree edits differ in reach: this replaces the elements of the line's range, whereas a
// new group is added under the line's root node.
void Velmarquint::onNewPlayer1Range(Range::HandRange range)
{
    overwriteRange(ui.player1Range, range, tr("Player1's Range Overwritten").toStdString());
}

void Velmarquint::onNewPlayer2Range(Range::HandRange range)
{
    overwriteRange(ui.player2Range, range, tr("Player2's Range Overwritten").toStdString());
}

void Velmarquint::onNewPlayer1Group(std::string groupName, Range::HandRange range)
{
    addGroup(player1Tree, ui.player1Range, std::move(groupName), range, "Player1 Group \"%1\" ");
}

void Velmarquint::onNewPlayer2Group(std::string groupName, Range::HandRange range)
{
    addGroup(player2Tree, ui.player2Range, std::move(groupName), range, "Player2 Group \"%1\" ");
}

void Velmarquint::onBoardCardsChange()
{
    recordRangeChange(tr("Board Cards Changed").toStdString());
}
