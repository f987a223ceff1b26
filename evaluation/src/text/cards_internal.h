#pragma once
// Card helpers shared inside the library.

#include "tallyforge/Tallyforge.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tallyforge {

constexpr int kCardCount = 52;
constexpr BoardType kAllCards = (BoardType{1} << kCardCount) - 1;

extern const std::array<const char*, kCardCount> kCardTexts;

// Cuts run-together card text into two-character pieces (the last one short for an odd length).
std::vector<std::string> splitCardText(const std::string& cards);

// All cards of a mask in ascending index, run together.
std::string handToText(BoardType mask);

inline int cardIndexOfMask(BoardType singleCard) { return __builtin_ctzll(singleCard); }

inline bool haveNoCommonCard(BoardType a, BoardType b) { return (a & b) == 0; }

inline int cardCount(BoardType mask) { return __builtin_popcountll(mask); }

// The card indices of a mask, ascending.
inline std::vector<int> cardIndicesOf(BoardType cards)
{
    std::vector<int> indices;
    for (; cards != 0; cards &= cards - 1)
        indices.push_back(__builtin_ctzll(cards));
    return indices;
}

// The ways of taking k of n cards; 0 when there are not k.
constexpr std::uint64_t binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    std::uint64_t result = 1;
    for (int i = 0; i < k; ++i)
        result = result * static_cast<std::uint64_t>(n - i) / static_cast<std::uint64_t>(i + 1);
    return result;
}

} // namespace tallyforge
