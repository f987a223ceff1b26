#pragma once
// Side-1 tokens against every hand without a dead card (the whole deck as side 2), over the boards holding two of the
// dead cards: the part of the counting by parts (token_pair_tallies.h) that costs the most when side 2 is that wide.
//
// Every hand of side 2 without a dead card is every hand, less those holding each other dead card, plus those that
// are two other dead cards (the held ones are on the board). So a side-1 hand's count is read from the board-pair
// table (against every hand), less its showdowns against the few dozen hands holding each other dead card and plus
// those against the hands of two, played as a part of the counting by parts is (played_parts.h): rank by rank for all
// side-1 tokens at once, columns of a dead card and one rank, not of every class (all classes against all on one
// core: the pairs of dead cards QcTh5h 620 -> 42 milliseconds, AhKd2s7c 1,140 -> 145), or pair by pair where that
// costs less, as for the few hands of a class added to side 1 (KQs added to a premium range with dead AhKd2s7c, 71
// -> 51 million instructions).

#include "text/range_tokens.h"
#include "evaluator/showdown.h"

#include <vector>

namespace tallyforge {

// Adds to tallies[r] the showdowns of rows[r]'s hands without a dead card against every hand without one over the
// boards holding each pair of the dead cards (a part the inclusion and exclusion adds). Polls the stop flag.
void addDeadPairsAgainstAll(const std::vector<RangeToken>& rows, BoardType dead, std::vector<ShowdownTally>& tallies,
                            volatile bool& stop);

} // namespace tallyforge
