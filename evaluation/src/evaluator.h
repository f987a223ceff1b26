#pragma once
// The seven-card evaluator: a perfect hash of the rank multiset, a separate flush path, and an incremental form.
//
// Every seven-card hand has a hand rank: the position of its ShowdownValue among all values seven cards can
// have (0 the lowest). Ranks are dense, below 2^13, and order hands as their values do, so the sweeps sort by
// them directly; showdownValueOfRank turns a rank back into its value.
// - No flush: the value depends only on how often each rank is held. Each rank has a key; the keys of the
//   seven cards add up to a number that differs for every rank multiset modulo 2^23 (kRankKeys). That sparse
//   number is folded into a dense table by row displacement: row = bits 10..22, slot = row offset + bits 0..9.
// - Five or more cards of one suit: the value depends only on that suit's ranks, one table by rank mask.
// The tables come from the rule-based evaluator (evaluator_rules.h) through tools/hand_rank_table_generator.
//
// Card key, 64 bits: the rank key in bits 0..22 and 1 << (32 + 4 * suit), so that the keys of a set of cards
// add up to its rank sum (below 2^26) and one 4-bit count per suit in bits 32..47.
//
// Measured on one core, side by side with the rule-based evaluator on a loaded machine: random hands 160 -> 250..280
// M/s, all hands in order from their masks 170 -> 490 M/s, added card by card 815 M/s.

#include "rank_masks.h"

#include <array>
#include <cstdint>

namespace tallyforge {

constexpr int kHandRankBits = 13;

// The smallest increasing keys, taken greedily, for which all rank multisets of up to seven cards (at most
// four of a rank) of equal size have different sums; multiplied by an odd number modulo 2^23, which keeps the
// sums of seven cards (all below 2^23) apart and spreads them evenly over the rows.
constexpr int kRankSumBits = 23;
constexpr std::uint32_t kRankSumMask = (1u << kRankSumBits) - 1;
constexpr std::uint32_t kRankKeyMultiplier = 0x9E3779B1u;
constexpr std::array<std::uint32_t, kRankCount> kGreedyRankKeys = {0,    1,     5,     22,     98,     453,    2031,
                                                                   8698, 22854, 83661, 262349, 636345, 1479181};

constexpr std::array<std::uint32_t, kRankCount> mixedRankKeys()
{
    std::array<std::uint32_t, kRankCount> keys{};
    for (int r = 0; r < kRankCount; ++r)
        keys[r] = (kGreedyRankKeys[r] * kRankKeyMultiplier) & kRankSumMask;
    return keys;
}
inline constexpr std::array<std::uint32_t, kRankCount> kRankKeys = mixedRankKeys();

constexpr int kRankSumColumnBits = 10;
constexpr int kRankSumRows = 1 << (kRankSumBits - kRankSumColumnBits);
constexpr std::uint32_t kRankSumColumnMask = (1u << kRankSumColumnBits) - 1;

// Generated tables (evaluation/tables/hand_rank_tables.cpp).
extern const std::uint16_t rankSumRowOffset[kRankSumRows];
extern const std::uint16_t handRankBySlot[];              // by row offset + column
extern const std::uint16_t flushHandRank[kRankTableSize]; // by the flush suit's rank mask (five ranks or more)
extern const ShowdownValue showdownValueOfRank[];         // by hand rank

// By rank mask: the sum of its ranks' keys, and kFlushFlag when it holds five ranks or more. Of seven cards
// at most one suit holds five, so the four suits' entries add up without a carry into the flag.
extern const std::array<std::uint32_t, kRankTableSize> suitKeySum;
constexpr std::uint32_t kFlushFlag = 1u << 31;

inline std::uint32_t handRankOfRankSum(std::uint32_t rankSum)
{
    const std::uint32_t row = (rankSum >> kRankSumColumnBits) & (kRankSumRows - 1);
    return handRankBySlot[rankSumRowOffset[row] + (rankSum & kRankSumColumnMask)];
}

// The hand rank of exactly seven distinct cards.
inline std::uint32_t handRankOfCards(BoardType cards)
{
    const std::uint32_t d = suitRanks(cards, 0);
    const std::uint32_t h = suitRanks(cards, 1);
    const std::uint32_t s = suitRanks(cards, 2);
    const std::uint32_t c = suitRanks(cards, 3);
    const std::uint32_t sum = suitKeySum[d] + suitKeySum[h] + suitKeySum[s] + suitKeySum[c];
    if (__builtin_expect((sum & kFlushFlag) != 0, 0)) {
        const std::uint32_t flushRanks = (rankCount[d] >= 5 ? d : 0) | (rankCount[h] >= 5 ? h : 0) |
                                         (rankCount[s] >= 5 ? s : 0) | (rankCount[c] >= 5 ? c : 0);
        return flushHandRank[flushRanks];
    }
    return handRankOfRankSum(sum);
}

// The hot path: `cards` must hold exactly seven distinct cards.
inline ShowdownValue evaluateSevenCards(BoardType cards)
{
    return showdownValueOfRank[handRankOfCards(cards)];
}

// The incremental form: cards added up one by one (or a board once, then each hand's two cards). The cards
// are distinct, so their masks add without a carry, as the keys do: one 128-bit addition per card.
struct alignas(16) CardSum
{
    std::uint64_t key = 0;
    BoardType cards = 0;

    CardSum operator+(const CardSum& other) const { return {key + other.key, cards + other.cards}; }
};

constexpr int kSuitCountShift = 32;
// Each suit's count starts at 3, so a count of five or more sets the top bit of its nibble.
constexpr std::uint64_t kSuitCountBias = std::uint64_t{0x3333} << kSuitCountShift;
constexpr std::uint64_t kSuitCountFlush = std::uint64_t{0x8888} << kSuitCountShift;

constexpr std::array<CardSum, 52> cardSums()
{
    std::array<CardSum, 52> cards{};
    for (int card = 0; card < 52; ++card)
        cards[card] = {kRankKeys[card % kRankCount] + (std::uint64_t{1} << (kSuitCountShift + 4 * (card / kRankCount))),
                       BoardType{1} << card};
    return cards;
}
inline constexpr std::array<CardSum, 52> kCardSums = cardSums();

inline CardSum cardSumOf(BoardType cards)
{
    CardSum sum;
    for (; cards != 0; cards &= cards - 1)
        sum = sum + kCardSums[__builtin_ctzll(cards)];
    return sum;
}

// The suit of a flush from the biased suit counts of seven cards (their top bits, one set).
inline int flushSuitOf(std::uint64_t flushBits)
{
    return static_cast<unsigned>(__builtin_ctzll(flushBits) - kSuitCountShift) >> 2;
}

// The hand rank of a sum of exactly seven distinct cards.
inline std::uint32_t handRankOf(const CardSum& seven)
{
    const std::uint64_t flush = (seven.key + kSuitCountBias) & kSuitCountFlush;
    if (__builtin_expect(flush != 0, 0))
        return flushHandRank[suitRanks(seven.cards, flushSuitOf(flush))];
    return handRankOfRankSum(static_cast<std::uint32_t>(seven.key));
}

// The keys alone, eight bytes a card, so that each card of a hand given by indices is one scaled load.
constexpr std::array<std::uint64_t, 52> cardKeys()
{
    std::array<std::uint64_t, 52> keys{};
    for (int card = 0; card < 52; ++card)
        keys[card] = kCardSums[card].key;
    return keys;
}
inline constexpr std::array<std::uint64_t, 52> kCardKeys = cardKeys();

// The hand rank of seven distinct cards given by their indices: the mask is made only for a flush.
inline std::uint32_t handRankOfCardIndices(const std::uint8_t* cards)
{
    std::uint64_t key = 0;
    for (int i = 0; i < 7; ++i)
        key += kCardKeys[cards[i]];
    const std::uint64_t flush = (key + kSuitCountBias) & kSuitCountFlush;
    if (__builtin_expect(flush != 0, 0)) {
        BoardType mask = 0;
        for (int i = 0; i < 7; ++i)
            mask |= BoardType{1} << cards[i];
        return flushHandRank[suitRanks(mask, flushSuitOf(flush))];
    }
    return handRankOfRankSum(static_cast<std::uint32_t>(key));
}

} // namespace tallyforge
