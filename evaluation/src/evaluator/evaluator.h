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
// Both tables exist twice, by hand rank and by value, so that an evaluation to the value is one load after the
// slot. The tables come from the rule-based evaluator (evaluator_rules.h) through tools/hand_rank_table_generator.
//
// Card key, 64 bits: the rank key in bits 41..63, so that the keys of a set of cards add up to its rank sum
// modulo 2^23 with nothing to mask, and 7 in the byte of the card's suit (bits 0..31): four cards of a suit make
// 28, five 35, seven 49, so bit 5 of a suit's byte is set exactly when the suit holds five cards or more, and one
// test of four bits finds a flush. A hand given as a mask sums per-suit entries that also carry the flush suit's
// ranks (suitKeySum), so its flush needs no second look at the cards.
//
// Measured on one pinned core, medians of ten alternating runs against the previous layout (a four-bit count
// per suit, a flag per suit entry, 16-bit row offsets, values only by rank), in M/s: all hands in order added card
// by card 989 -> 1092 (to the value 717 -> 898), random hands from card indices 293 -> 398 (to the value
// 277 -> 348), from masks to the value 295 -> 396, through the exported evaluateBoard 270 -> 323, all hands in
// order from their masks 482 -> 497.

#include "evaluator/rank_masks.h"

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
extern const std::uint32_t rankSumRowBase[kRankSumRows];  // by row: its offset less its first rank sum
extern const std::uint16_t handRankBySlot[];              // by rankSumSlot
extern const std::uint16_t flushHandRank[kRankTableSize]; // by the flush suit's rank mask (five ranks or more)
extern const ShowdownValue showdownValueOfRank[];         // by hand rank
// The same by value, for the evaluations that end at the value: one load less after the slot.
extern const ShowdownValue showdownValueBySlot[];
extern const ShowdownValue flushShowdownValue[kRankTableSize];

// The card key layout (see the top).
constexpr int kRankSumShift = 64 - kRankSumBits;
constexpr std::uint64_t kSuitCardWeight = 7;
constexpr std::uint64_t kFlushBits = 0x20202020;

// The slot of a key's rank sum: its row's offset plus its column, as one addition modulo 2^32 (+5 % added card
// by card against a 16-bit offset and a masked column).
inline std::uint32_t rankSumSlot(std::uint64_t key)
{
    return rankSumRowBase[key >> (kRankSumShift + kRankSumColumnBits)] +
           static_cast<std::uint32_t>(key >> kRankSumShift);
}

// The hand rank of a key without a flush.
inline std::uint32_t handRankOfKey(std::uint64_t key)
{
    return handRankBySlot[rankSumSlot(key)];
}

// The suit of the flush of seven cards from their key. Taken from bit 0 of each suit's byte rather than from the
// flush bits themselves, so that the compiler keeps the flush test one instruction (+9 % added card by card).
inline int flushSuitOf(std::uint64_t key)
{
    return __builtin_ctzll((key >> 5) & 0x01010101u) >> 3;
}

// By rank mask: the rank keys of its ranks added up in place, and the mask itself in bits 0..12 when it holds
// five ranks or more. Of seven cards at most one suit holds five, so the four suits' entries add up to the rank
// sum and the flush suit's ranks, and the flush needs no second look at the cards.
extern const std::array<std::uint64_t, kRankTableSize> suitKeySum;

// The hot path: `cards` must hold exactly seven distinct cards.
inline ShowdownValue evaluateSevenCards(BoardType cards)
{
    const std::uint64_t key = suitKeySum[suitRanks(cards, 0)] + suitKeySum[suitRanks(cards, 1)] +
                              suitKeySum[suitRanks(cards, 2)] + suitKeySum[suitRanks(cards, 3)];
    const std::uint32_t flushRanks = key & kRankMaskAll;
    if (__builtin_expect(flushRanks != 0, 0))
        return flushShowdownValue[flushRanks];
    return showdownValueBySlot[rankSumSlot(key)];
}

// The incremental form: cards added up one by one (or a board once, then each hand's two cards). The cards
// are distinct, so their masks add without a carry, as the keys do: one 128-bit addition per card.
struct alignas(16) CardSum
{
    std::uint64_t key = 0;
    BoardType cards = 0;

    CardSum operator+(const CardSum& other) const { return {key + other.key, cards + other.cards}; }
};

constexpr std::array<CardSum, 52> cardSums()
{
    std::array<CardSum, 52> cards{};
    for (int card = 0; card < 52; ++card)
        cards[card] = {(std::uint64_t{kRankKeys[card % kRankCount]} << kRankSumShift) +
                           (kSuitCardWeight << (8 * (card / kRankCount))),
                       BoardType{1} << card};
    return cards;
}
inline constexpr std::array<CardSum, 52> kCardSums = cardSums();

// A rank's part of a card key: all that the value of a hand without a flush depends on.
inline std::uint64_t rankKeyOf(int rank)
{
    return std::uint64_t{kRankKeys[rank]} << kRankSumShift;
}

inline CardSum cardSumOf(BoardType cards)
{
    CardSum sum;
    for (; cards != 0; cards &= cards - 1)
        sum = sum + kCardSums[__builtin_ctzll(cards)];
    return sum;
}

// The hand rank of a sum of exactly seven distinct cards.
inline std::uint32_t handRankOf(const CardSum& seven)
{
    if (__builtin_expect((seven.key & kFlushBits) != 0, 0))
        return flushHandRank[suitRanks(seven.cards, flushSuitOf(seven.key))];
    return handRankOfKey(seven.key);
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

// The flush of seven cards given by their indices, out of line: the hot loop then keeps no index live for it,
// which spilled registers on every hand (+33 % on random hands).
[[gnu::noinline, gnu::cold]] inline std::uint32_t flushHandRankOfCardIndices(const std::uint8_t* cards,
                                                                             std::uint64_t key)
{
    BoardType mask = 0;
    for (int i = 0; i < 7; ++i)
        mask |= BoardType{1} << cards[i];
    return flushHandRank[suitRanks(mask, flushSuitOf(key))];
}

// The hand rank of seven distinct cards given by their indices: the mask is made only for a flush.
inline std::uint32_t handRankOfCardIndices(const std::uint8_t* cards)
{
    std::uint64_t key = 0;
    for (int i = 0; i < 7; ++i)
        key += kCardKeys[cards[i]];
    if (__builtin_expect((key & kFlushBits) != 0, 0))
        return flushHandRankOfCardIndices(cards, key);
    return handRankOfKey(key);
}

} // namespace tallyforge
