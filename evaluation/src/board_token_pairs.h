#pragma once
// Equity on a flop or a turn, pair of tokens by pair of tokens: every completion of the board played once for all
// pairs (token_pair_sweep.h), each pair's counts kept for the board (kept_token_pairs.h), so that an edit plays only
// the pairs of the token it adds.

#include "range_tokens.h"
#include "showdown.h"

#include <vector>

namespace tallyforge {

// Every token of `rows` (side 1) against every token of `columns` (side 2) over the completions of `board` that
// hold no dead card, by row * columns + column, seen from the row. Polls the stop flag board by board.
std::vector<ShowdownTally> boardTokenPairTallies(const std::vector<RangeToken>& rows,
                                                 const std::vector<RangeToken>& columns, BoardType board,
                                                 BoardType dead, volatile bool& stop);

} // namespace tallyforge
