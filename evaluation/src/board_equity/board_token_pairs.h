#pragma once
// Equity on a flop or a turn, pair of tokens by pair of tokens: the completions of the board counted for all pairs
// at once, rank by rank (token_pairs_by_ranks.h) or, on a board holding three cards of a suit, completion by
// completion (token_pair_sweep.h). Each pair's counts are kept for the board (kept_token_pairs.h), so that an edit
// counts only the pairs of the tokens it adds or takes away.

#include "text/range_tokens.h"
#include "evaluator/showdown.h"

#include <vector>

namespace tallyforge {

// Every token of `rows` (side 1) against every token of `columns` (side 2) over the completions of `board` that
// hold no dead card, by row * columns + column, seen from the row. Polls the stop flag board by board.
std::vector<ShowdownTally> boardTokenPairTallies(const std::vector<RangeToken>& rows,
                                                 const std::vector<RangeToken>& columns, BoardType board,
                                                 BoardType dead, volatile bool& stop);

// Whether counting every pair of the distinct tokens so costs less than playing all the hands at once over every
// completion: on a flop counted rank by rank, for few tokens against each other (one hand or a few classes against
// a wide range). As measured on one core: about 0.6 ms and 6.5 microseconds a pair of tokens, against 1.5 ms and
// 6 microseconds a hand.
bool tokenPairsCheaperThanAllHands(const std::vector<RangeToken>& tokens1, const std::vector<RangeToken>& tokens2,
                                   BoardType board, BoardType dead);

// The hands of the distinct tokens of both sides that hold no card of `excluded`.
std::size_t distinctTokenHands(const std::vector<RangeToken>& tokens1, const std::vector<RangeToken>& tokens2,
                               BoardType excluded);

// Whether counting `pairs` pairs of tokens on a flop or turn costs less than playing a request of `hands` hands over
// every completion. As measured in instructions, a pair costs about what a hand costs in the playing where pairs are
// counted by ranks, and about seven hands where they are swept board by board (a board of three of a suit).
bool tokenPairsCheaperThanPlaying(std::size_t pairs, std::size_t hands, BoardType board);

} // namespace tallyforge
