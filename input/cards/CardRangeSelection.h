#pragma once

#include <QString>

class CardRange;

// What the card picker did to a card list.
struct CardSelectionResult
{
    // At least one card was added to or removed from the list.
    bool changed = false;
    // The list the user moved on to with the picker's Back or Next button; null when it was closed otherwise.
    CardRange* nextCardRange = nullptr;
};

namespace Utils::UI {
// Picks the cards of one list of the board widget, within the list's limit and around its sibling lists' cards.
CardSelectionResult selectCardRange(CardRange* cardRange, const QString& title);
} // namespace Utils::UI
