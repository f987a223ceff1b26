/*
 * Runs the card picker for one list and writes the outcome back as a difference. The dialog starts
 * with the list's present cards; after it is accepted, new cards are appended first and dropped
 * ones removed afterwards. Cards that stay keep their items and their order.
 */
#include "input/cards/CardRangeSelection.h"

#include "Range/PlayingCard.h"
#include "foundation/dialogs/Prompter.h"
#include "input/cards/Card.h"
#include "input/cards/CardRange.h"
#include "input/cards/CardSelectionDialog.h"

#include <QSignalBlocker>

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
        // Mutes the list's own signals during the edit; the caller learns of it from `changed`.
        const QSignalBlocker blocker(cardRange);
        QStringList selectedTexts;
        for (const PlayingCard& card : dialog.selectedCards()) {
            selectedTexts.append(QString::fromStdString(card.GetText()));
            if (!initialCards.count(card)) {
                cardRange->setCardsFromText(selectedTexts.last());
                result.changed = true;
            }
        }
        // Backwards, so that removing a row does not shift the rows still to be visited.
        for (int row = cardRange->count() - 1; row >= 0; --row) {
            if (!selectedTexts.contains(static_cast<Card*>(cardRange->item(row))->getCardText())) {
                // takeItem gives up the list's ownership, so the item has to be deleted here.
                delete cardRange->takeItem(row);
                result.changed = true;
            }
        }
    }
    result.nextCardRange = dialog.getNextList();
    return result;
}
} // namespace Utils::UI
