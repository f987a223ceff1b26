#pragma once
// Equity on a flop, turn or river where one side lists a few hands (a single combination, a hand against a hand): the
// completions played one per suit-renaming class, without the machinery for wide ranges. Each board values the few
// hands one by one and the other side once per rank pair (many_hands.h), so a hand against a hand costs two
// evaluations a board (990 on a flop) and a combination against a wide range one evaluation and a comparison per rank
// pair of the range, besides the hands that can make a flush or hold a card the board adds (on a one-suit flop, where
// the other suits rename into each other, on about half the boards).

#include "evaluator/showdown.h"

namespace tallyforge {

// Whether playing the completions of `board` (a flop, turn or river) so costs less than counting pairs of tokens,
// playing all hands or sorting a river: one side of at most four hands (a side without a hand at once). On a flop
// counted rank by rank the pairs of tokens of a combination against a wide range took about as many instructions as
// playing, but their first call touched twice the pages (Jh8s4d: 1.9 -> 1.3 ms on a loaded machine).
bool worthPlayingFewHands(const WeightedHands& weights, BoardType board);

// Every pair of `weights` over the completions of `board` that hold no dead card. Polls the stop flag board by board.
ShowdownTally playFewHands(const WeightedHands& weights, BoardType board, BoardType dead, volatile bool& stop);

} // namespace tallyforge
