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

inline std::uint32_t suitRanks(BoardType cards, int suit)
{
    return static_cast<std::uint32_t>(cards >> (kRankCount * suit)) & kRankMaskAll;
}

// Full house, four of a kind and three pairs: three or more repeated ranks (under 5 % of hands).
inline ShowdownValue evaluateManyRepeats(std::uint32_t d, std::uint32_t h, std::uint32_t s, std::uint32_t c)
{
    const std::uint32_t ranks = d | h | s | c;
    const std::uint32_t odd = d ^ h ^ s ^ c;
    const std::uint32_t pairs = ranks ^ odd;
    const std::uint32_t four = d & h & s & c;
    if (four != 0)
        return kFourOfAKindBit | ShowdownValue{four} << kUpperRankShift | highestRank[ranks ^ four];
    const std::uint32_t three = ((((h | d) & s) | (h & d)) & c) | (s & h & d);
    if (three != 0) {
        const std::uint32_t top = highestRank[three];
        const std::uint32_t low = lowestRank[three];
        // Two three-card ranks: the lower one plays as the pair when it beats every real pair.
        const std::uint32_t pairRank = (low != top && low > pairs) ? low : highestRank[pairs];
        return kFullHouseBit | ShowdownValue{top} << kUpperRankShift | pairRank;
    }
    // Three pairs: the lowest pair competes with the one unpaired rank for the kicker.
    const std::uint32_t low = lowestRank[pairs];
    const std::uint32_t kicker = low < odd ? odd : low;
    return kTwoPairBit | ShowdownValue{pairs ^ low} << kUpperRankShift | kicker;
}

// The hot path: `cards` must hold exactly seven distinct cards.
//
// High card, one pair, two pair and three of a kind share one branch-free formula: the upper mask is the
// repeated ranks, the lower mask the single ranks minus their two lowest (seven singles keep five, five keep
// three, four keep two, three keep one), the category follows from the number of repeats. That leaves only
// rarely taken branches (flush, straight, three or more repeats). Measured on one core against a switch on
// the number of repeats: random hands 87 -> about 195 M/s, all hands in order 175 -> about 245 M/s.
inline ShowdownValue evaluateSevenCards(BoardType cards)
{
    const std::uint32_t d = suitRanks(cards, 0);
    const std::uint32_t h = suitRanks(cards, 1);
    const std::uint32_t s = suitRanks(cards, 2);
    const std::uint32_t c = suitRanks(cards, 3);
    const std::uint32_t ranks = d | h | s | c;

    // At most one suit holds five of seven cards, so the selects can be or-ed.
    const std::uint32_t flushRanks = (rankCount[d] >= 5 ? d : 0) | (rankCount[h] >= 5 ? h : 0) |
                                     (rankCount[s] >= 5 ? s : 0) | (rankCount[c] >= 5 ? c : 0);
    if (flushRanks != 0) {
        const std::uint32_t top = straightTop[flushRanks];
        return top != 0 ? kStraightFlushBit | top : kFlushBit | topFive[flushRanks];
    }
    const std::uint32_t straight = straightTop[ranks];
    if (straight != 0)
        return kStraightBit | straight;

    const std::uint32_t repeats = 7 - rankCount[ranks];
    if (repeats >= 3)
        return evaluateManyRepeats(d, h, s, c);

    static constexpr ShowdownValue kCategoryByRepeats[4] = {0, kOnePairBit, kTwoPairBit, kThreeOfAKindBit};
    const std::uint32_t odd = d ^ h ^ s ^ c;
    const std::uint32_t three = ((((h | d) & s) | (h & d)) & c) | (s & h & d);
    const std::uint32_t repeated = (ranks ^ odd) | three;
    std::uint32_t singles = odd ^ three;
    singles ^= lowestRank[singles];
    singles ^= lowestRank[singles];
    return kCategoryByRepeats[repeats + (three != 0)] | ShowdownValue{repeated} << kUpperRankShift | singles;
}

} // namespace tallyforge
