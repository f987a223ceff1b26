#pragma once
// Side-1 tokens against every hand without a dead card (the whole deck as side 2), over the boards holding two of the
// dead cards: the part of the counting by parts (token_pair_tallies.h) that costs the most when side 2 is that wide.
//
// Every hand of side 2 without a dead card is every hand, less those holding each other dead card, plus those that
// are two other dead cards (the held ones are on the board). So a side-1 hand's count is read from the board-pair
// table (against every hand), less its showdowns against the few dozen hands holding each other dead card and plus
// those against the hands of two, counted rank by rank for all side-1 tokens at once (token_pairs_by_ranks.h):
// columns of a dead card and one rank, not of every class. All classes against all with dead QcTh5h: the three pairs
// of dead cards took 620 -> 40 milliseconds on one core.

#include "range_tokens.h"
#include "showdown.h"

#include <vector>

namespace tallyforge {

// Whether `tokens` are every class once and nothing else: every hand without a dead card, once.
bool isEveryHand(const std::vector<RangeToken>& tokens);

// Each token of `tokens1` against every hand without a dead card (one to five of them, not counted board by board),
// counted by parts with the pairs of dead cards read as above; no pair of tokens is kept. Polls the stop flag.
std::vector<ShowdownTally> talliesAgainstEveryHand(const std::vector<RangeToken>& tokens1, BoardType dead,
                                                   volatile bool& stop);

} // namespace tallyforge
