#pragma once

#include <QString>

class CardRange;
namespace Range {
class HandRange;
}

// What the card picker did to a card list.
struct CardSelectionResult
{
    // At least one card was added to or removed from the list.
    bool changed = false;
    // The list the user moved on to with the picker's Back or Next button; null when it was closed otherwise.
    CardRange* nextCardRange = nullptr;
};

// The openers of the modal input dialogs: each runs its dialog through the prompter and brings the list or range up to
// date afterwards.
namespace Utils::UI {
// Picks the cards of one list of the board widget, within the list's limit and around its sibling lists' cards.
CardSelectionResult selectCardRange(CardRange* cardRange, const QString& title);

// Picks two hole cards and, when accepted, makes that one combination the range. A range that is one combination
// already starts with its two cards selected.
bool selectHoleCards(const QString& title, Range::HandRange* range);
} // namespace Utils::UI
