/*
 * Finds which suits a group of renamings can exchange and pairs neighbours among them, so that
 * weighing a board can compare rank masks. The list is kept by pointer and must outlive the
 * object.
 */
#include "boards/suit_symmetry.h"

#include <algorithm>

namespace tallyforge {

BoardClassWeights::BoardClassWeights(const std::vector<SuitPermutation>& symmetries)
    : m_symmetries(&symmetries), m_groupSize(static_cast<std::uint32_t>(symmetries.size()))
{
    // The orbits of the suits, each named by its lowest suit.
    int orbitOf[4] = {0, 1, 2, 3};
    for (const SuitPermutation& p : symmetries) {
        for (int suit = 0; suit < 4; ++suit) {
            const int joined = std::max(orbitOf[suit], orbitOf[p[suit]]);
            const int into = std::min(orbitOf[suit], orbitOf[p[suit]]);
            for (int& orbit : orbitOf)
                orbit = orbit == joined ? into : orbit;
        }
    }
    // The size of the group that would rename each orbit freely.
    std::uint32_t freeSize = 1;
    for (int orbit = 0; orbit < 4; ++orbit) {
        std::uint32_t members = 0;
        int previous = -1;
        for (int suit = 3; suit >= 0; --suit) {
            if (orbitOf[suit] != orbit)
                continue;
            // Three suits in an orbit give 1 * 2 * 3 = 6 and two pairs.
            freeSize *= ++members;
            if (previous >= 0)
                m_pairs[m_pairCount++] = {static_cast<std::uint8_t>(previous), static_cast<std::uint8_t>(suit),
                                          members == 2};
            previous = suit;
        }
    }
    // Equal sizes mean the group is the free one. The four rotations of the suits join all suits,
    // but 24 != 4, so they need boardClassWeight.
    m_freeOrbits = freeSize == m_groupSize;
}

} // namespace tallyforge
