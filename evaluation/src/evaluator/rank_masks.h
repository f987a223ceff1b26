#pragma once
// Rank masks, the five tables indexed by them, and the layout of a ShowdownValue.
//
// A card mask holds one 13-bit rank mask per suit (diamonds bits 0..12, hearts 13..25, spades 26..38,
// clubs 39..51). The value layout is the one of ShowdownValue in the public header.

#include "tallyforge/Tallyforge.h"

#include <array>
#include <cstdint>

namespace tallyforge {

constexpr int kRankCount = 13;
constexpr std::uint32_t kRankMaskAll = (1u << kRankCount) - 1;
constexpr std::size_t kRankTableSize = std::size_t{1} << kRankCount;

using RankTable = std::array<std::uint32_t, kRankTableSize>;

// Indexed by a rank mask (deuce bit 0 .. ace bit 12). Read-only data, constant-initialised.
extern const RankTable rankCount;   // number of ranks
extern const RankTable straightTop; // top card of the highest five-card run (ace also low; wheel = 0x8), else 0
extern const RankTable topFive;     // the five highest ranks, or the mask itself with five or fewer
extern const RankTable lowestRank;  // lowest rank, 0 for 0
extern const RankTable highestRank; // highest rank, 0 for 0

constexpr int kUpperRankShift = 13;
constexpr ShowdownValue kOnePairBit = ShowdownValue{1} << 26;
constexpr ShowdownValue kTwoPairBit = ShowdownValue{1} << 27;
constexpr ShowdownValue kThreeOfAKindBit = ShowdownValue{1} << 28;
constexpr ShowdownValue kStraightBit = ShowdownValue{1} << 29;
constexpr ShowdownValue kFlushBit = ShowdownValue{1} << 30;
constexpr ShowdownValue kFullHouseBit = ShowdownValue{1} << 31;
constexpr ShowdownValue kFourOfAKindBit = ShowdownValue{1} << 32;
constexpr ShowdownValue kStraightFlushBit = ShowdownValue{1} << 33;

inline std::uint32_t suitRanks(BoardType cards, int suit)
{
    return static_cast<std::uint32_t>(cards >> (kRankCount * suit)) & kRankMaskAll;
}

} // namespace tallyforge
