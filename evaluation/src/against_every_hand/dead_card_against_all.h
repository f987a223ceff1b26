#pragma once
// Side-1 tokens against every hand without a dead card (the whole deck as side 2), over the boards holding one of the
// dead cards: a part of the counting by parts (token_pair_tallies.h) that pair of tokens by pair of tokens plays
// many hands holding dead cards against each other when side 2 is that wide.
//
// Every hand of side 2 without a dead card is every hand, less those holding each other dead card, plus those that
// are two other dead cards (the held one is on the board). A side-1 hand's counts against every hand and against the
// hands holding a card are read from the board-card table; against a hand of two dead cards a class's from the
// dead-suit table, less its hands holding another dead card, and a single combination's, played. All classes
// against all on one core: dead QcTh5h 187 -> 0.5 milliseconds, AhKd2s7c 288 -> 25.

#include "text/range_tokens.h"
#include "evaluator/showdown.h"

#include <vector>

namespace tallyforge {

// Takes from tallies[r] the showdowns of rows[r]'s hands without a dead card against every hand without one over the
// boards holding each dead card (a part the inclusion and exclusion takes away). Polls the stop flag.
void addDeadCardsAgainstAll(const std::vector<RangeToken>& rows, BoardType dead, std::vector<ShowdownTally>& tallies,
                            volatile bool& stop);

} // namespace tallyforge
