#pragma once
// The seven-card evaluation written out from its rules: a few lookups in the five rank-mask tables and bit
// operations on the four suit masks. The evaluator's tables are generated from it
// (tools/hand_rank_table_generator.cpp), and the tests hold the evaluator to it.

#include "evaluator/rank_masks.h"

namespace tallyforge {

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

// `cards` must hold exactly seven distinct cards.
//
// High card, one pair, two pair and three of a kind share one branch-free formula: the upper mask is the
// repeated ranks, the lower mask the single ranks minus their two lowest (seven singles keep five, five keep
// three, four keep two, three keep one), the category follows from the number of repeats. That leaves only
// rarely taken branches (flush, straight, three or more repeats). Measured on one core against a switch on
// the number of repeats: random hands 87 -> about 195 M/s, all hands in order 175 -> about 245 M/s.
inline ShowdownValue evaluateSevenCardsByRules(BoardType cards)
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
