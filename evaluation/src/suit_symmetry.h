#pragma once
// Suit isomorphism of boards: when renaming suits maps the inputs of a calculation onto themselves, boards
// that are renamings of each other give the same counts, so one board per class is played with the class
// size as its weight.

#include "hands.h"
#include "showdown.h"

#include <cstdint>
#include <vector>

namespace tallyforge {

// The renamings (identity first) that map each of `fixedCards` onto itself, keep both hand weights and
// map each hand of `fixedHands` onto itself.
std::vector<SuitPermutation> findSuitSymmetries(const WeightedHands& weights, const std::vector<BoardType>& fixedCards,
                                                const std::vector<std::uint16_t>& fixedHands);

// 0 when a renaming in `symmetries` turns `board` into a smaller mask (another board of the class is
// played instead), else the number of distinct renamings of the board: its weight.
inline std::uint32_t boardClassWeight(BoardType board, const std::vector<SuitPermutation>& symmetries)
{
    std::uint32_t same = 1;
    for (std::size_t i = 1; i < symmetries.size(); ++i) {
        const BoardType renamed = permuteSuits(board, symmetries[i]);
        if (renamed < board)
            return 0;
        same += renamed == board;
    }
    return static_cast<std::uint32_t>(symmetries.size()) / same;
}

} // namespace tallyforge
