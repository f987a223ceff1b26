#pragma once
// One board per suit-renaming class, weighted by the class size, for the board lists the preflop calculations
// play request after request (the boards holding the dead cards): filtered once and kept.

#include "hands.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tallyforge {

struct WeightedBoard
{
    BoardType cards;
    std::uint32_t weight; // the number of boards of its class
};

// The boards holding any card of `cards`, one per class of the renamings `symmetries`. The last few lists
// (up to a size) stay in memory: a view sends many requests with the same dead cards in a row.
std::shared_ptr<const std::vector<WeightedBoard>>
boardClassesHoldingAny(BoardType cards, const std::vector<SuitPermutation>& symmetries);

} // namespace tallyforge
