/*
 * Builds the list of suit renamings once and filters it down to those that leave a calculation's
 * inputs unchanged. The filter keeps the list's order, and the identity passes each test, so it
 * stays first in the result. boardClassWeight relies on that when it starts at index 1.
 */
#include "boards/hands.h"
#include "boards/suit_symmetry.h"

#include <algorithm>
#include <cstdint>

namespace tallyforge {

const std::vector<SuitPermutation>& allSuitPermutations()
{
    static const std::vector<SuitPermutation> permutations = [] {
        std::vector<SuitPermutation> all;
        // Three different images fix the fourth, as 0 + 1 + 2 + 3 = 6: {0, 2, 1} leaves 3.
        // Counting upward puts {0, 1, 2, 3} first.
        for (std::uint8_t a = 0; a < 4; ++a)
            for (std::uint8_t b = 0; b < 4; ++b)
                for (std::uint8_t c = 0; c < 4; ++c)
                    if (a != b && a != c && b != c)
                        all.push_back({a, b, c, static_cast<std::uint8_t>(6 - a - b - c)});
        return all;
    }();
    return permutations;
}

std::vector<SuitPermutation> findSuitSymmetries(const WeightedHands& weights, const std::vector<BoardType>& fixedCards,
                                                const std::vector<std::uint16_t>& fixedHands)
{
    std::vector<SuitPermutation> symmetries;
    // A renaming that keeps the weights of the hands with a weight maps them onto themselves, and so the others too.
    const std::vector<std::uint16_t> weighted = weights.support();
    for (const SuitPermutation& p : allSuitPermutations()) {
        // Each mask is compared whole, so its cards may trade places: with equal ranks in suits 0
        // and 1, swapping those suits passes.
        bool keeps = std::all_of(fixedCards.begin(), fixedCards.end(),
                                 [&](BoardType cards) { return permuteSuits(cards, p) == cards; });
        keeps = keeps && std::all_of(fixedHands.begin(), fixedHands.end(), [&](std::uint16_t h) {
                    return permuteSuits(handCards(h).mask, p) == handCards(h).mask;
                });
        for (std::size_t i = 0; keeps && i < weighted.size(); ++i) {
            const std::uint16_t h = weighted[i];
            const int renamed = permuteHand(h, p);
            keeps = weights.weight1[h] == weights.weight1[renamed] && weights.weight2[h] == weights.weight2[renamed];
        }
        if (keeps)
            symmetries.push_back(p);
    }
    return symmetries;
}

} // namespace tallyforge
