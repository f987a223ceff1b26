#pragma once
// In-order enumeration of seven-card hands: the rank multiset of the cards placed so far carried from loop to
// loop as a dense index, so that the innermost loop reads the hand rank with one load.
//
// Each loop level adds one card: the multiset index of k + 1 ranks is one look-up from the index of k ranks and
// the added rank. At five cards the index selects a block holding the hand rank (without a flush) of every pair
// of sixth and seventh ranks; the last two cards, one loop over a list of pairs, pick the entry. The flush
// test stays on the summed keys; a flush (3 % of hands) goes through the sum form.
// Measured on one pinned core (shared machine), medians of eight interleaved runs, all 133,784,560 hands in order,
// added card by card -> this form, in M/s: to the hand rank 1053 -> 1298, to the value 939 -> 1164; every board of
// four hands (five runs) 517 -> 924.

#include "evaluator/evaluator.h"

#include <cstdint>
#include <vector>

namespace tallyforge {

constexpr int kInOrderRowStride = 16;                         // one row: the seventh rank's entries
constexpr int kInOrderBlockStride = kRankCount * kInOrderRowStride; // one block: a row for each sixth rank

struct InOrderTables
{
    // next[k - 1][index of k ranks * kInOrderRowStride + added rank]: the index of k + 1 ranks, k = 1..4.
    std::vector<std::uint16_t> next[4];
    // By the index of five ranks, the sixth and the seventh rank: the hand rank without a flush.
    std::vector<std::uint16_t> handRankBySevenRanks;
};

// Built on first use (a few milliseconds, about 2.6 MB); call it outside the loops.
const InOrderTables& inOrderTables();

constexpr std::array<std::uint8_t, 52> cardRanks()
{
    std::array<std::uint8_t, 52> ranks{};
    for (int card = 0; card < 52; ++card)
        ranks[card] = static_cast<std::uint8_t>(card % kRankCount);
    return ranks;
}
inline constexpr std::array<std::uint8_t, 52> kCardRank = cardRanks();

// The last two cards of a hand as one loop: every pair f < g of cards in order, so that the pairs above a fifth
// card e are the list's tail from kPairsAbove[e]; one loop end per five cards rather than per six.
struct alignas(16) LastTwoCards
{
    std::uint64_t key;   // the two cards' keys added
    std::uint16_t entry; // their ranks' entry in a block: sixth rank * kInOrderRowStride + seventh rank
    std::uint8_t sixth;
    std::uint8_t seventh;
};

struct PairList
{
    std::array<LastTwoCards, 52 * 51 / 2> pairs{};
    std::array<std::uint16_t, 52> firstAbove{}; // the index of the first pair whose lower card is above e
    std::array<std::uint16_t, 52 * 51 / 2> entries{}; // the entries alone: the loops without a flush read 2 bytes a pair
};

constexpr PairList pairList()
{
    PairList list{};
    std::size_t i = 0;
    for (int f = 0; f < 52; ++f)
        for (int g = f + 1; g < 52; ++g, ++i)
            list.entries[i] = static_cast<std::uint16_t>(kCardRank[f] * kInOrderRowStride + kCardRank[g]);
    i = 0;
    for (int f = 0; f < 52; ++f) {
        for (int g = f + 1; g < 52; ++g)
            list.pairs[i++] = {kCardSums[f].key + kCardSums[g].key,
                               static_cast<std::uint16_t>(kCardRank[f] * kInOrderRowStride + kCardRank[g]),
                               static_cast<std::uint8_t>(f), static_cast<std::uint8_t>(g)};
        list.firstAbove[f] = static_cast<std::uint16_t>(i);
    }
    return list;
}
inline constexpr PairList kPairList = pairList();

// Five cards make a flush with two more only with three of a suit: 3 * 7 + 14 reaches bit 5 of the suit's byte,
// 2 * 7 + 14 does not. Six five-card sets in ten hold no three of a suit; their pairs skip the flush test.
inline bool fiveCardsMayFlush(std::uint64_t key)
{
    return ((key + 0x0E0E0E0Eu) & kFlushBits) != 0;
}

// The pairs [pairs, end) after five cards that may make a flush: a pair making one goes through the sum form,
// the others read the five cards' block.
template <typename Visit>
inline void visitLastTwoMayFlush(const CardSum& five, const std::uint16_t* block, const LastTwoCards* pairs,
                                 const LastTwoCards* end, Visit& visit)
{
    for (const LastTwoCards* p = pairs; p != end; ++p) {
        if (__builtin_expect(((five.key + p->key) & kFlushBits) != 0, 0))
            visit(five, p->sixth, p->seventh, handRankOf(five + kCardSums[p->sixth] + kCardSums[p->seventh]));
        else
            visit(five, p->sixth, p->seventh, std::uint32_t{block[p->entry]});
    }
}

// Every seven-card hand of cards 0..51 in increasing order, a < b < ... < g: visit(five, f, g, handRank) with
// five the sum of the first five cards.
template <typename Visit> void forEachSevenCardHandInOrder(Visit&& visit)
{
    const InOrderTables& tables = inOrderTables();
    const std::uint16_t* const next1 = tables.next[0].data();
    const std::uint16_t* const next2 = tables.next[1].data();
    const std::uint16_t* const next3 = tables.next[2].data();
    const std::uint16_t* const next4 = tables.next[3].data();
    const std::uint16_t* const blocks = tables.handRankBySevenRanks.data();
    const LastTwoCards* const pairsEnd = kPairList.pairs.data() + kPairList.pairs.size();
    for (int a = 0; a < 46; ++a) {
        const CardSum sa = kCardSums[a];
        const std::uint32_t ia = kCardRank[a];
        for (int b = a + 1; b < 47; ++b) {
            const CardSum sb = sa + kCardSums[b];
            const std::uint32_t ib = next1[ia * kInOrderRowStride + kCardRank[b]];
            for (int c = b + 1; c < 48; ++c) {
                const CardSum sc = sb + kCardSums[c];
                const std::uint32_t ic = next2[ib * kInOrderRowStride + kCardRank[c]];
                for (int d = c + 1; d < 49; ++d) {
                    const CardSum sd = sc + kCardSums[d];
                    const std::uint32_t id = next3[ic * kInOrderRowStride + kCardRank[d]];
                    for (int e = d + 1; e < 50; ++e) {
                        const CardSum se = sd + kCardSums[e];
                        const std::uint16_t* const block =
                            blocks + std::size_t{next4[id * kInOrderRowStride + kCardRank[e]]} * kInOrderBlockStride;
                        const LastTwoCards* const pairs = kPairList.pairs.data() + kPairList.firstAbove[e];
                        if (fiveCardsMayFlush(se.key)) {
                            visitLastTwoMayFlush(se, block, pairs, pairsEnd, visit);
                        } else {
                            for (const LastTwoCards* p = pairs; p != pairsEnd; ++p)
                                visit(se, p->sixth, p->seventh,
                                      std::uint32_t{block[kPairList.entries[p - kPairList.pairs.data()]]});
                        }
                    }
                }
            }
        }
    }
}

// Every board of five cards beside the hole cards h1 != h2, in increasing order: visit(five, d, e, handRank) with
// five the hole cards and the first three board cards, d < e the last two. As above, with the hole cards the
// multiset's first two ranks.
template <typename Visit> void forEachBoardInOrder(int h1, int h2, Visit&& visit)
{
    const InOrderTables& tables = inOrderTables();
    const std::uint16_t* const next2 = tables.next[1].data();
    const std::uint16_t* const next3 = tables.next[2].data();
    const std::uint16_t* const next4 = tables.next[3].data();
    const std::uint16_t* const blocks = tables.handRankBySevenRanks.data();
    const BoardType hole = BoardType{1} << h1 | BoardType{1} << h2;
    const CardSum s2 = kCardSums[h1] + kCardSums[h2];
    const std::uint32_t i2 = tables.next[0][kCardRank[h1] * kInOrderRowStride + kCardRank[h2]];
    auto held = [hole](int card) { return (hole >> card) & 1; };
    // The pairs without a hole card, once: the loops below then test nothing but a flush.
    PairList unheld{};
    std::size_t count = 0;
    for (std::size_t i = 0, f = 0; i < kPairList.pairs.size(); ++i) {
        const LastTwoCards& pair = kPairList.pairs[i];
        for (; f < pair.sixth; ++f)
            unheld.firstAbove[f] = static_cast<std::uint16_t>(count);
        if (!held(pair.sixth) && !held(pair.seventh))
            unheld.pairs[count++] = pair;
    }
    for (std::size_t f = kPairList.pairs.back().sixth; f < 52; ++f)
        unheld.firstAbove[f] = static_cast<std::uint16_t>(count);
    const LastTwoCards* const pairsEnd = unheld.pairs.data() + count;
    for (int a = 0; a < 48; ++a) {
        if (held(a))
            continue;
        const CardSum sa = s2 + kCardSums[a];
        const std::uint32_t ia = next2[i2 * kInOrderRowStride + kCardRank[a]];
        for (int b = a + 1; b < 49; ++b) {
            if (held(b))
                continue;
            const CardSum sb = sa + kCardSums[b];
            const std::uint32_t ib = next3[ia * kInOrderRowStride + kCardRank[b]];
            for (int c = b + 1; c < 50; ++c) {
                if (held(c))
                    continue;
                const CardSum sc = sb + kCardSums[c];
                const std::uint16_t* const block =
                    blocks + std::size_t{next4[ib * kInOrderRowStride + kCardRank[c]]} * kInOrderBlockStride;
                const LastTwoCards* const pairs = unheld.pairs.data() + unheld.firstAbove[c];
                if (fiveCardsMayFlush(sc.key)) {
                    visitLastTwoMayFlush(sc, block, pairs, pairsEnd, visit);
                } else {
                    for (const LastTwoCards* p = pairs; p != pairsEnd; ++p)
                        visit(sc, p->sixth, p->seventh, std::uint32_t{block[p->entry]});
                }
            }
        }
    }
}

} // namespace tallyforge
