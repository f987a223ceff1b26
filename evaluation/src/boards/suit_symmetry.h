#pragma once
// Suit isomorphism of boards: when renaming suits maps the inputs of a calculation onto themselves, boards
// that are renamings of each other give the same counts, so one board per class is played with the class
// size as its weight.

#include "boards/hands.h"
#include "evaluator/showdown.h"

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

// boardClassWeight for the boards of a board loop. Almost every group of renamings met there (the dead cards'
// suits fixed, the others free) renames the suits of each of its orbits freely; a board is then the smallest
// of its class when, within each orbit, the higher suit holds the smaller rank mask. So two or three
// comparisons replace a renaming of the board per member of the group.
class BoardClassWeights
{
public:
    explicit BoardClassWeights(const std::vector<SuitPermutation>& symmetries);

    std::uint32_t operator()(BoardType board) const
    {
        if (!m_freeOrbits)
            return boardClassWeight(board, *m_symmetries);
        std::uint32_t ranks[4];
        for (int suit = 0; suit < 4; ++suit)
            ranks[suit] = static_cast<std::uint32_t>(board >> (13 * suit)) & ((1u << 13) - 1);
        // The renamings keeping the board: those among each run of equal masks, the product of the runs' factorials.
        std::uint32_t keeping = 1;
        std::uint32_t run = 1;
        for (int i = 0; i < m_pairCount; ++i) {
            const Neighbours& n = m_pairs[i];
            const std::uint32_t higher = ranks[n.higher];
            const std::uint32_t lower = ranks[n.lower];
            if (higher > lower)
                return 0;
            run = n.startsOrbit || higher != lower ? 1 : run;
            run += higher == lower;
            keeping *= run;
        }
        return m_groupSize / keeping;
    }

private:
    // Two suits of one orbit, next to each other in suit order.
    struct Neighbours
    {
        std::uint8_t higher;
        std::uint8_t lower;
        bool startsOrbit;
    };

    const std::vector<SuitPermutation>* m_symmetries;
    std::uint32_t m_groupSize;
    bool m_freeOrbits = false;
    int m_pairCount = 0;
    Neighbours m_pairs[3] = {};
};

} // namespace tallyforge
