#pragma once
// Equity on a river. With five board cards each hand has one value, so the pairs of two ranges are counted by one
// upward sweep of the hands sorted by value (as the showdown sweep does on each board), hands sharing a card taken
// out through per-card counts. The river's hands in value order are kept for the board and dead cards, so a request
// after the first, an edit of either range, sorts nothing: it costs one pass over the river's hands.
//
// Layout: per river, the hands holding no board or dead card in value order, 8 bytes a hand (at most 1,081), for
// the most recent few rivers.

#include "evaluator/showdown.h"

#include <cstddef>

namespace tallyforge {

// Every pair of `weights` (the hands of both sides holding no card of `board` or `dead`) on the river `board`.
ShowdownTally riverShowdowns(const WeightedHands& weights, BoardType board, BoardType dead);

// The rivers whose hands are kept in value order.
constexpr std::size_t kKeptRivers = 16;

// The number of rivers kept, for the tests of the budget.
std::size_t keptRiverCount();

} // namespace tallyforge
