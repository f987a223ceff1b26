#pragma once
// The boards a board loop played, one per suit-renaming class with its weight, kept for the next requests
// with the same dead cards: a view sends many requests with the same dead cards in a row.

#include "boards/hands.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tallyforge {

struct WeightedBoard
{
    BoardType cards;
    std::uint32_t weight; // the number of boards of its class
};

using BoardClassList = std::vector<WeightedBoard>;

// The list kept for the boards holding any of `required` and none of `avoided` under `symmetries`, or null.
std::shared_ptr<const BoardClassList> findBoardClasses(BoardType required, BoardType avoided,
                                                       const std::vector<SuitPermutation>& symmetries);

// Keeps a list (the last few, up to a size), the most recent first.
void keepBoardClasses(BoardType required, BoardType avoided, const std::vector<SuitPermutation>& symmetries,
                      std::shared_ptr<const BoardClassList> boards);

} // namespace tallyforge
