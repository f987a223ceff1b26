#pragma once
// The seven-card evaluator: a few lookups in five tables indexed by 13-bit rank masks.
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
constexpr ShowdownValue kCategoryMask = ShowdownValue{0xFF} << 26;

inline std::uint32_t suitRanks(BoardType cards, int suit)
{
    return static_cast<std::uint32_t>(cards >> (kRankCount * suit)) & kRankMaskAll;
}

// The hot path: `cards` must hold exactly seven distinct cards.
inline ShowdownValue evaluateSevenCards(BoardType cards)
{
    const std::uint32_t d = suitRanks(cards, 0);
    const std::uint32_t h = suitRanks(cards, 1);
    const std::uint32_t s = suitRanks(cards, 2);
    const std::uint32_t c = suitRanks(cards, 3);
    const std::uint32_t ranks = d | h | s | c;

    // At most one suit holds five of seven cards, so the selects can be or-ed (compiled to cmov).
    const std::uint32_t flushRanks = (rankCount[d] >= 5 ? d : 0) | (rankCount[h] >= 5 ? h : 0) |
                                     (rankCount[s] >= 5 ? s : 0) | (rankCount[c] >= 5 ? c : 0);
    if (flushRanks != 0) {
        const std::uint32_t top = straightTop[flushRanks];
        return top != 0 ? kStraightFlushBit | top : kFlushBit | topFive[flushRanks];
    }
    if (straightTop[ranks] != 0)
        return kStraightBit | straightTop[ranks];

    const std::uint32_t odd = d ^ h ^ s ^ c;
    const std::uint32_t three = ((((h | d) & s) | (h & d)) & c) | (s & h & d);
    const std::uint32_t pairs = ranks ^ odd;
    switch (7 - rankCount[ranks]) {
    case 0:
        return topFive[ranks];
    case 1: {
        std::uint32_t kickers = odd ^ lowestRank[odd];
        kickers ^= lowestRank[kickers];
        return kOnePairBit | ShowdownValue{pairs} << kUpperRankShift | kickers;
    }
    case 2: {
        if (pairs != 0)
            return kTwoPairBit | ShowdownValue{pairs} << kUpperRankShift | highestRank[ranks ^ pairs];
        std::uint32_t rest = ranks ^ three;
        rest ^= lowestRank[rest];
        rest ^= lowestRank[rest];
        return kThreeOfAKindBit | ShowdownValue{three} << kUpperRankShift | rest;
    }
    default: {
        const std::uint32_t four = d & h & s & c;
        if (four != 0)
            return kFourOfAKindBit | ShowdownValue{four} << kUpperRankShift | highestRank[ranks ^ four];
        if (three != 0) {
            const std::uint32_t top = highestRank[three];
            const std::uint32_t low = lowestRank[three];
            const std::uint32_t pairRank = (low != top && low > pairs) ? low : highestRank[pairs];
            return kFullHouseBit | ShowdownValue{top} << kUpperRankShift | pairRank;
        }
        const std::uint32_t low = lowestRank[pairs];
        const std::uint32_t kicker = low < odd ? odd : low;
        return kTwoPairBit | ShowdownValue{pairs ^ low} << kUpperRankShift | kicker;
    }
    }
}

} // namespace tallyforge
