#pragma once
// The 1,326 two-card hands by number, and suit renamings of cards and hands.
//
// Hand numbers run through the card index pairs first < second in lexicographic order
// (0 = 2d3d, 1 = 2d4d, ..., 1325 = KcAc). A suit renaming maps suit s to permutation[s].

#include "tallyforge/Tallyforge.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tallyforge {

constexpr int kHandCount = 1326;
constexpr int kDeckSize = 52;

struct HandCards
{
    BoardType mask;
    std::uint8_t first;
    std::uint8_t second;
};

namespace detail {

struct HandTables
{
    std::array<HandCards, kHandCount> cards{};
    std::array<std::array<std::uint16_t, kDeckSize>, kDeckSize> numberOf{};
};

constexpr HandTables buildHandTables()
{
    HandTables tables{};
    int n = 0;
    for (int a = 0; a < kDeckSize; ++a) {
        for (int b = a + 1; b < kDeckSize; ++b) {
            tables.cards[n] = {(BoardType{1} << a) | (BoardType{1} << b), static_cast<std::uint8_t>(a),
                               static_cast<std::uint8_t>(b)};
            tables.numberOf[a][b] = static_cast<std::uint16_t>(n);
            tables.numberOf[b][a] = static_cast<std::uint16_t>(n);
            ++n;
        }
    }
    return tables;
}

inline constexpr HandTables kHandTables = buildHandTables();

} // namespace detail

inline const HandCards& handCards(int hand)
{
    return detail::kHandTables.cards[hand];
}

// The number of the hand of two different cards.
inline int handNumber(int firstCard, int secondCard)
{
    return detail::kHandTables.numberOf[firstCard][secondCard];
}

// The number of a two-card mask.
inline int handNumberOfMask(BoardType hand)
{
    return handNumber(__builtin_ctzll(hand), 63 - __builtin_clzll(hand));
}

// The ranks of a hand as one number, lower rank * 13 + higher rank (0 .. 168).
inline int rankPairOfHand(int hand)
{
    const int a = handCards(hand).first % 13;
    const int b = handCards(hand).second % 13;
    return (a < b ? a : b) * 13 + (a < b ? b : a);
}

using SuitPermutation = std::array<std::uint8_t, 4>;

inline BoardType permuteSuits(BoardType cards, const SuitPermutation& permutation)
{
    constexpr BoardType kSuitMask = (BoardType{1} << 13) - 1;
    BoardType result = 0;
    for (int suit = 0; suit < 4; ++suit)
        result |= ((cards >> (13 * suit)) & kSuitMask) << (13 * permutation[suit]);
    return result;
}

// The hand that renaming the suits of `hand` gives.
inline int permuteHand(int hand, const SuitPermutation& permutation)
{
    return handNumberOfMask(permuteSuits(handCards(hand).mask, permutation));
}

// All 24 renamings, the identity first.
const std::vector<SuitPermutation>& allSuitPermutations();

} // namespace tallyforge
