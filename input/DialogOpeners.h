#pragma once

#include <QString>

class HandRangeLine;
class ManagedHandRangeLine;
class ThreadPool;
namespace Range {
class HandRange;
}

// The openers of the modal input dialogs: each runs its dialog through the prompter and brings the list or range up to
// date afterwards.
namespace Utils::UI {
// Picks two hole cards and, when accepted, makes that one combination the range. A range that is one combination
// already starts with its two cards selected.
bool selectHoleCards(const QString& title, Range::HandRange* range);

// Opens the range editor on the line's range (or, with useNode, on the line's tree node without its groups); when
// accepted the line's text follows the range. True when accepted. Its counts discount the board, the dead cards and
// the other range's certain cards.
bool selectRange(ThreadPool* pool, HandRangeLine* line, const QString& boardText, const QString& deadCards,
                 Range::HandRange* otherRange, const QString& title, bool useNode);
// Opens the range editor on the player's whole range with its groups; the line's list is rebuilt whatever the outcome.
bool selectManagedRange(ThreadPool* pool, ManagedHandRangeLine* line, const QString& boardText,
                        const QString& deadCards, Range::HandRange* otherRange, const QString& title);

// Hole cards for a line: selectHoleCards on the line's range, then the line's text or list is brought up to date (the
// managed line's list always).
bool selectHandCards(const QString& title, HandRangeLine* line);
bool selectManagedHandCards(const QString& title, ManagedHandRangeLine* line);
} // namespace Utils::UI
