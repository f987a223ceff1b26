#pragma once
// Equity on a flop or a turn, pair of tokens by pair of tokens: the completions of the board counted for all pairs
// at once, rank by rank (token_pairs_by_ranks.h) or, on a board holding three cards of a suit, completion by
// completion (token_pair_sweep.h). Each pair's counts are kept for the board (kept_token_pairs.h), so that an edit
// counts only the pairs of the tokens it adds or takes away.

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
