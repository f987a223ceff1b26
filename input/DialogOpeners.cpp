/*
 * Each opener builds a dialog, runs it modally and turns the outcome into a bool for the caller.
 * The hole card openers go through selectHoleCards, which writes the range by text; the range
 * openers give HandSelectionDialog the line's own range or node to work on. Plain lines refresh
 * their text on acceptance, while managed lines rebuild their list even after a cancel.
 */
#include "input/DialogOpeners.h"

#include "input/lines/HandRangeLine.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "input/rangeeditor/HandSelectionDialog.h"

#include "Range/text/RangeTextManipulator.h"
#include "foundation/dialogs/Prompter.h"
#include "input/cards/CardSelectionDialog.h"
#include "input/cards/CardText.h"

#include <memory>

namespace Utils::UI {
bool selectHoleCards(const QString& title, Range::HandRange* range)
{
    CardSelectionDialog dialog(2, nullptr, nullptr, nullptr, nullptr);
    dialog.setWindowTitle(title);

    // A range of one combination ("AsKd") starts with its cards selected; "AKs+" or "AKs" are whole classes.
    const QString text = QString::fromStdString(HandRangeStringReader(range).ToString());
    // Four characters alone do not prove two cards, so the cards read from the text must join up
    // to the whole text again: "AsKd" gives "As" and "Kd" and passes, while "AKs+" already stops
    // at the plus sign.
    if (text.size() == 4 && text[3] != '+') {
        const QStringList cards = CardText::readCards(text);
        if (cards.size() == 2 && cards.join(QString()) == text)
            for (const QString& card : cards)
                dialog.selectCard(card);
    }

    // Accepting with fewer than two cards counts as a cancel and leaves the range as it was.
    if (Prompter::exec(dialog) != QDialog::Accepted || dialog.selectedCards().size() != 2)
        return false;
    std::string combination;
    for (const PlayingCard& card : dialog.selectedCards())
        combination += card.GetText();
    HandRangeStringManipulator(range).Set(combination);
    return true;
}

bool selectRange(ThreadPool* pool, HandRangeLine* line, const QString& boardText, const QString& deadCards,
                 Range::HandRange* otherRange, const QString& title, bool useNode)
{
    // A node shown without its groups; a bare range has none to show.
    std::unique_ptr<HandSelectionDialog> dialog;
    // The two constructors differ in what they are given, node or range, so the dialog is made on
    // the heap to outlive the branch.
    if (useNode)
        dialog = std::make_unique<HandSelectionDialog>(pool, line->getNode(), boardText.toStdString(), otherRange, true,
                                                       false, deadCards.toStdString());
    else
        dialog = std::make_unique<HandSelectionDialog>(pool, line->getRange(), boardText.toStdString(), otherRange,
                                                       true, true, deadCards.toStdString());
    dialog->setWindowTitle(title);
    const bool accepted = Prompter::exec(*dialog) == QDialog::Accepted;
    if (accepted)
        line->updateText();
    return accepted;
}

bool selectManagedRange(ThreadPool* pool, ManagedHandRangeLine* line, const QString& boardText,
                        const QString& deadCards, Range::HandRange* otherRange, const QString& title)
{
    HandSelectionDialog dialog(pool, line->getRootNode(), boardText.toStdString(), otherRange, true, true,
                               deadCards.toStdString());
    dialog.setWindowTitle(title);
    const bool accepted = Prompter::exec(dialog) == QDialog::Accepted;
    line->updateList();
    return accepted;
}

bool selectHandCards(const QString& title, HandRangeLine* line)
{
    const bool accepted = selectHoleCards(title, line->getRange());
    if (accepted)
        line->updateText();
    return accepted;
}

bool selectManagedHandCards(const QString& title, ManagedHandRangeLine* line)
{
    const bool accepted = selectHoleCards(title, line->getRange());
    line->updateList();
    return accepted;
}
} // namespace Utils::UI
