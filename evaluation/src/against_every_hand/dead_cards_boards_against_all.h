#pragma once
// Side-1 tokens against every hand without a dead card (the whole deck as side 2), over the boards holding three
// dead cards or more: few boards (1,176 hold three given cards, 48 four), each played once for every hand at once.
// On a board every hand without a dead card is valued once and the hands sorted by value; an upward sweep keeps the
// number of those below, in all and by card, so a hand's opponents below it are those less the ones holding either
// of its cards. Board by board needs no counting by ranks, so three dead cards of one suit cost the same as any
// three: all classes against all on one core, dead Kh9h4h 280 -> 21 milliseconds, QcTh5h 35 -> 14. A few tokens
// (a class added to a range) are cheaper counted rank by rank where the held cards allow (token_pairs_by_ranks.h):
// a board costs every hand, rank by rank costs by the pairs of hands.

#include "text/range_tokens.h"
#include "evaluator/showdown.h"

#include <vector>

namespace tallyforge {

// Adds to tallies[r] the showdowns of rows[r]'s hands without a dead card against every hand without one over the
// boards holding each three dead cards or more, each with its sign in the inclusion and exclusion (taken away for
// an odd number). Polls the stop flag.
void addDeadCardBoardsAgainstAll(const std::vector<RangeToken>& rows, BoardType dead,
                                 std::vector<ShowdownTally>& tallies, volatile bool& stop);

} // namespace tallyforge
