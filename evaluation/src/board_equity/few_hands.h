#pragma once
// Equity on a flop, turn or river where one side lists a few hands (a single combination, a hand against a hand): the
// completions played one per suit-renaming class, without the machinery for wide ranges. Each board values the few
// hands one by one and the other side's hands once per rank pair (those that can make no flush share their ranks'
// value), so a hand against a hand costs two evaluations a board (990 on a flop) and a combination against a wide
// range about one evaluation and a comparison per hand of the range (on a one-suit flop, where the other suits rename
// into each other, on about half the boards).

#include "evaluator/showdown.h"

namespace tallyforge {

// Whether playing the completions of `board` (a flop, turn or river) so costs less than counting pairs of tokens,
// playing all hands or sorting a river: one side of at most four hands, against a side of a few hands on a flop
// counted rank by rank (there the pairs of tokens cost about 0.2 ms a combination against a wide range, playing
// about 0.5), against any side elsewhere; a side without a hand at once.
bool worthPlayingFewHands(const WeightedHands& weights, BoardType board);

// Every pair of `weights` over the completions of `board` that hold no dead card. Polls the stop flag board by board.
ShowdownTally playFewHands(const WeightedHands& weights, BoardType board, BoardType dead, volatile bool& stop);

} // namespace tallyforge
