#pragma once
// What the counting of pairs of tokens by ranks and its correction of the boards that may make a flush both count
// with: the deck's shape and the ways of taking cards of one rank.

#include "text/cards_internal.h"

#include <cstdint>

namespace tallyforge::rank_counting {

constexpr int kRanks = 13;
constexpr int kSuits = 4;
constexpr int kBoardCards = 5;
constexpr BoardType kSuitCards = (BoardType{1} << kRanks) - 1;

// Binomials of up to four cards of a rank; a usage beyond the cards left makes 0.
constexpr std::uint64_t kBinomial[5][5] = {
    {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, 1, 0, 0}, {1, 3, 3, 1, 0}, {1, 4, 6, 4, 1}};

} // namespace tallyforge::rank_counting
