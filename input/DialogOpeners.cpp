#include "input/DialogOpeners.h"

#include "input/HandRangeLine.h"
#include "input/ManagedHandRangeLine.h"
#include "input/rangeeditor/HandSelectionDialog.h"

#include "Range/text/RangeTextManipulator.h"
#include "foundation/dialogs/Prompter.h"
#include "input/cards/Card.h"
#include "input/cards/CardRange.h"
#include "input/cards/CardSelectionDialog.h"
#include "input/cards/CardText.h"

#include <QSignalBlocker>

#include <memory>
#include <set>

namespace Utils::UI {
CardSelectionResult selectCardRange(CardRange* cardRange, const QString& title)
{
    CardSelectionResult result;
    const auto linked = cardRange->linkedLists();
    CardSelectionDialog dialog(cardRange->maxCards(), linked[0], linked[1], linked[2], linked[3]);
    dialog.setWindowTitle(title);

    std::set<PlayingCard> initialCards;
    for (int row = 0; row < cardRange->count(); ++row) {
        const QString text = static_cast<Card*>(cardRange->item(row))->getCardText();
        dialog.selectCard(text);
        initialCards.insert(PlayingCard(text.toStdString()));
    }

    if (Prompter::exec(dialog) == QDialog::Accepted) {
        const QSignalBlocker blocker(cardRange);
        QStringList selectedTexts;
        for (const PlayingCard& card : dialog.selectedCards()) {
            selectedTexts.append(QString::fromStdString(card.GetText()));
            if (!initialCards.count(card)) {
                cardRange->setCardsFromText(selectedTexts.last());
                result.changed = true;
            }
        }
        for (int row = cardRange->count() - 1; row >= 0; --row) {
            if (!selectedTexts.contains(static_cast<Card*>(cardRange->item(row))->getCardText())) {
                delete cardRange->takeItem(row);
                result.changed = true;
            }
        }
    }
    result.nextCardRange = dialog.getNextList();
    return result;
}

bool selectHoleCards(const QString& title, Range::HandRange* range)
{
    CardSelectionDialog dialog(2, nullptr, nullptr, nullptr, nullptr);
    dialog.setWindowTitle(title);

    // A range of one combination ("AsKd") starts with its cards selected; "AKs+" or "AKs" are whole classes.
    const QString text = QString::fromStdString(HandRangeStringReader(range).ToString());
    if (text.size() == 4 && text[3] != '+') {
        const QStringList cards = CardText::readCards(text);
        if (cards.size() == 2 && cards.join(QString()) == text)
            for (const QString& card : cards)
                dialog.selectCard(card);
    }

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
