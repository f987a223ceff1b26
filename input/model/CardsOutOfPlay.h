#pragma once
// What the range previews and the range editor discount from a range's count: one list for both, so that they show
// the same figures.

#include "tallyforge/Tallyforge.h"

#include <string>
#include <vector>

namespace Range {
class HandRange;
}

// Every card that cannot be dealt, as single-card masks: the board's, the dead cards and the cards every combination
// of the opposing range holds (none without one). A card text that is not cards counts as none: the card fields name
// their own faults.
std::vector<BoardType> cardsOutOfPlay(const std::string& board, const std::string& deadCards,
                                      const Range::HandRange* otherRange);
