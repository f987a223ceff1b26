#include "dead_cards/hand_pair_boards.h"

#include "text/cards_internal.h"
#include "dead_cards/kept_counts.h"
#include "evaluator/evaluator.h"
#include "boards/hands.h"
#include "evaluator/rank_counting.h"
#include "evaluator/rank_masks.h"

#include <algorithm>
#include <array>

namespace tallyforge {

namespace {

using rank_counting::kBinomial;
using rank_counting::kSuits;

constexpr int kBoardCardCount = 5;
constexpr std::uint64_t kRankBits = ~std::uint64_t{0} << kRankSumShift;

// Adds `boards` showdowns of the two ranks: those won by hand 1 and the ties (those lost follow from the total).
void count(std::uint32_t rank1, std::uint32_t rank2, std::uint64_t boards, ShowdownTally& tally)
{
    tally.wins1 += boards * (rank1 > rank2);
    tally.ties += boards * (rank1 == rank2);
}

// A free card of one suit: its rank's key and bit.
struct SuitCard
{
    std::uint64_t key;
    std::uint32_t bit;
};

// Calls visit(ranks, mask) for every `kSize`-subset of `cards` (of one suit), with their rank keys added to `key`
// and their bits to `mask`. The size fixed, the walk is nested loops the visit is inlined into.
template <int kSize, typename Visit>
void forEachSubset(const SuitCard* cards, int count, int first, std::uint64_t key, std::uint32_t mask, Visit& visit)
{
    if constexpr (kSize == 0) {
        visit(key, mask);
    } else {
        for (int i = first; i + kSize <= count; ++i)
            forEachSubset<kSize - 1>(cards, count, i + 1, key + cards[i].key, mask | cards[i].bit, visit);
    }
}

class PairCounter
{
public:
    PairCounter(const HandParts& hand1, const HandParts& hand2, const HeldCards& held)
        : m_held(held), m_hand1(hand1), m_hand2(hand2), m_missing(held.missing)
    {
        const HandParts& x = m_hand1;
        const HandParts& y = m_hand2;
        m_free = ~(m_held.sum.cards | x.sum.cards | y.sum.cards) & kAllCards;
        for (int suit = 0; suit < kSuits; ++suit) {
            // A hand may make a flush of this suit once the board holds that many of it besides the held cards.
            m_flushAt[suit] = kBoardCardCount - held.count[suit] - std::max(x.count(suit), y.count(suit));
        }
    }

    ShowdownTally count()
    {
        ShowdownTally tally;
        tally.total = m_held.boards;
        countByRanksKept(tally);
        correctFlushBoards(tally);
        tally.wins2 = tally.total - tally.wins1 - tally.ties;
        return tally;
    }

private:
    // Both kept counts: 4,096 slots each. Twice as many kept more for a premium range against a wide range with three
    // dead cards (3 to 6 % fewer instructions), but their fresh pages cost the first request counting pairs of hands
    // half a millisecond (forty single combinations with dead Kc9h5d, an edit 1.1 -> 1.7 milliseconds).
    static constexpr int kKeptBits = 12;
    struct RankKeyTraits
    {
        static std::uint64_t hash(std::uint64_t key) { return key * 0x9E3779B97F4A7C15u; }
        static constexpr std::uint64_t kEmpty = ~std::uint64_t{0}; // the key has 42 bits
    };

    // Fills m_available the first time a count is made.
    void countAvailable() const
    {
        if (m_availableCounted)
            return;
        m_availableCounted = true;
        std::copy(m_held.freeByRank.begin(), m_held.freeByRank.end(), m_available);
        for (const HandParts* hand : {&m_hand1, &m_hand2})
            for (const int rank : hand->rank)
                --m_available[rank];
    }

    // The count by ranks depends only on the ranks of the hands and of the held cards (which tell how many cards of
    // each rank are free), so many pairs of a count, and of the next ones, share it: each thread keeps those it made
    // (2,048 at most: kept_counts.h). The key: the held cards' rank sum (apart for each number of cards), the hands'
    // rank pairs, the number of missing cards.
    void countByRanksKept(ShowdownTally& tally) const
    {
        thread_local KeptCounts<std::uint64_t, RankKeyTraits, kKeptBits> kept;
        const std::uint64_t key = (m_held.sum.key >> kRankSumShift) << 19 | m_hand1.rankPair << 11 |
                                  m_hand2.rankPair << 3 | static_cast<std::uint64_t>(m_missing);
        std::array<std::uint64_t, 2> counts;
        if (!kept.read(key, counts)) {
            ShowdownTally byRanks;
            countByRanks(byRanks);
            counts = {byRanks.wins1, byRanks.ties};
            kept.keep(key, counts);
        }
        tally.wins1 += counts[0];
        tally.ties += counts[1];
    }

    // A multiset of free ranks: the keys it makes with each hand's ranks, and the number of ways the free cards
    // realise it.
    struct RankSet
    {
        std::uint64_t key1;
        std::uint64_t key2;
        std::uint64_t ways;
    };
    static constexpr int kMostRankPairs = kRankCount * (kRankCount + 1) / 2;

    // The multisets of `size` (0 to 2) free ranks (`available` by rank), in the order of their lowest rank; those of
    // two from a rank on start at `firstOfRank[rank]` when it is given.
    int listRankSets(const int* available, int size, RankSet* list, int* firstOfRank = nullptr) const
    {
        int count = 0;
        auto add = [&](std::uint64_t ranks, std::uint64_t ways) {
            list[count++] = {ranks + m_hand1.ranks, ranks + m_hand2.ranks, ways};
        };
        if (size == 0) {
            add(0, 1);
            return count;
        }
        for (int rank = 0; rank < kRankCount; ++rank) {
            if (firstOfRank != nullptr)
                firstOfRank[rank] = count;
            const auto ways = static_cast<std::uint64_t>(available[rank]);
            if (ways == 0)
                continue;
            if (size == 1) {
                add(rankKeyOf(rank), ways);
                continue;
            }
            if (ways >= 2)
                add(rankKeyOf(rank) * 2, kBinomial[ways][2]);
            for (int other = rank + 1; other < kRankCount; ++other)
                if (available[other] != 0)
                    add(rankKeyOf(rank) + rankKeyOf(other), ways * static_cast<std::uint64_t>(available[other]));
        }
        if (firstOfRank != nullptr)
            firstOfRank[kRankCount] = count;
        return count;
    }

    // The multisets of two free ranks, by their lowest rank.
    struct RankRun
    {
        RankSet pairs[kMostRankPairs];
        int firstOfRank[kRankCount + 1];
    };

    // Every board as if no hand could make a flush: by the multisets of the missing ranks, each valued once and
    // counted as often as the free cards realise it. The last two ranks come from a list made once.
    void countByRanks(ShowdownTally& tally) const
    {
        countAvailable();
        RankRun run;
        if (m_missing >= 2)
            listRankSets(m_available, 2, run.pairs, run.firstOfRank);
        walkRanks(run, 0, m_missing, m_held.sum.key & kRankBits, 1, tally);
    }

    void walkRanks(const RankRun& run, int rank, int left, std::uint64_t ranks, std::uint64_t ways,
                   ShowdownTally& tally) const
    {
        if (left == 0) {
            tallyforge::count(handRankOfKey(ranks + m_hand1.ranks), handRankOfKey(ranks + m_hand2.ranks), ways, tally);
            return;
        }
        if (left == 1) {
            for (; rank < kRankCount; ++rank) {
                if (m_available[rank] == 0)
                    continue;
                const std::uint64_t key = ranks + rankKeyOf(rank);
                tallyforge::count(handRankOfKey(key + m_hand1.ranks), handRankOfKey(key + m_hand2.ranks),
                                  ways * static_cast<std::uint64_t>(m_available[rank]), tally);
            }
            return;
        }
        if (left == 2) {
            // The ranks from this one on are all free still.
            ShowdownTally sum;
            for (int i = run.firstOfRank[rank]; i < run.firstOfRank[kRankCount]; ++i)
                tallyforge::count(handRankOfKey(ranks + run.pairs[i].key1), handRankOfKey(ranks + run.pairs[i].key2),
                                  run.pairs[i].ways, sum);
            tally.wins1 += ways * sum.wins1;
            tally.ties += ways * sum.ties;
            return;
        }
        for (; rank < kRankCount; ++rank) {
            // This rank's cards first taken here (the ranks below it none more).
            for (int taken = 1; taken <= std::min(m_available[rank], left); ++taken)
                walkRanks(run, rank + 1, left - taken, ranks + rankKeyOf(rank) * static_cast<std::uint64_t>(taken),
                          ways * kBinomial[m_available[rank]][taken], tally);
        }
    }

    // The boards with enough cards of one suit for a flush: their showdown as made, the one counted by ranks taken
    // back. No board has enough of two suits: a hand's flush needs three of the suit on the board. Five cards of a
    // suit among seven leave no full house, so a hand making the flush has that flush as its value, the other its
    // value by ranks or its own flush of the suit: the boards of one set of the suit's cards are taken by the ranks
    // of their other cards, each multiset once.
    void correctFlushBoards(ShowdownTally& tally) const
    {
        for (int suit = 0; suit < kSuits; ++suit) {
            if (m_flushAt[suit] > m_missing)
                continue;
            correctSuitKept(suit, tally);
        }
    }

    // A suit's correction depends only on the ranks of the cards of the suit each hand and the held cards hold, the
    // ranks of their other cards and the number of missing cards, so pairs in other suits share it (the hands of a
    // class against one opponent, mostly): each thread keeps those it made, as the counts by ranks. The key: those
    // cards of the suit as rank masks, the other cards as rank sums (apart for each number of cards, which the masks
    // and the missing cards tell).
    struct SuitKey
    {
        std::uint64_t masks;  // hand 1's, hand 2's and the held cards' of the suit, the held cards' other ranks
        std::uint64_t others; // each hand's other ranks, the missing cards

        bool operator==(const SuitKey& other) const { return masks == other.masks && others == other.others; }
    };
    struct SuitKeyTraits
    {
        static std::uint64_t hash(const SuitKey& key)
        {
            return (key.masks * 0x9E3779B97F4A7C15u) ^ (key.others * 0xC2B2AE3D27D4EB4Fu);
        }
        static constexpr SuitKey kEmpty{~std::uint64_t{0}, ~std::uint64_t{0}}; // its held rank sum has 23 bits
    };

    void correctSuitKept(int suit, ShowdownTally& tally) const
    {
        thread_local KeptCounts<SuitKey, SuitKeyTraits, kKeptBits> kept;
        const SuitKey key{std::uint64_t{suitRanks(m_hand1.sum.cards, suit)} |
                              std::uint64_t{suitRanks(m_hand2.sum.cards, suit)} << 13 |
                              std::uint64_t{m_held.ofSuit[suit]} << 26 | m_held.otherRanks[suit] << 39,
                          m_hand1.otherRanks(suit) | m_hand2.otherRanks(suit) << 23 |
                              static_cast<std::uint64_t>(m_missing) << 46};
        std::array<std::uint64_t, 2> counts;
        if (!kept.read(key, counts)) {
            ShowdownTally part;
            correctSuit(suit, part);
            counts = {part.wins1, part.ties};
            kept.keep(key, counts);
        }
        tally.wins1 += counts[0];
        tally.ties += counts[1];
    }

    void correctSuit(int suit, ShowdownTally& tally) const
    {
        countAvailable();
        SuitCard ofSuit[kRankCount]; // the suit's free cards
        int ofSuitCount = 0;
        int otherRanks[kRankCount]; // the other suits' free cards by rank
        std::copy(std::begin(m_available), std::end(m_available), otherRanks);
        for (std::uint32_t ranks = suitRanks(m_free, suit); ranks != 0; ranks &= ranks - 1) {
            const int rank = __builtin_ctz(ranks);
            ofSuit[ofSuitCount++] = {rankKeyOf(rank), 1u << rank};
            --otherRanks[rank];
        }
        const SuitSets sets{ofSuit, ofSuitCount, suitRanks(m_held.sum.cards, suit), suitRanks(m_hand1.sum.cards, suit),
                            suitRanks(m_hand2.sum.cards, suit)};
        const int heldOfSuit = __builtin_popcount(sets.held);
        const int onHand1 = __builtin_popcount(sets.hole1);
        const int onHand2 = __builtin_popcount(sets.hole2);
        // The other suits' cards of a board, listed once for all the sets of the suit's: two at most, as a flush needs
        // five of the suit among the board and a hand's two.
        RankSet others[kMostRankPairs];
        for (int inSuit = std::max(m_flushAt[suit], 0); inSuit <= m_missing; ++inSuit) {
            const bool flush1 = heldOfSuit + inSuit + onHand1 >= kBoardCardCount;
            const bool flush2 = heldOfSuit + inSuit + onHand2 >= kBoardCardCount;
            const int othersCount = listRankSets(otherRanks, m_missing - inSuit, others);
            if (flush1 && flush2)
                correctSets<true, true>(sets, inSuit, others, othersCount, tally);
            else if (flush1)
                correctSets<true, false>(sets, inSuit, others, othersCount, tally);
            else
                correctSets<false, true>(sets, inSuit, others, othersCount, tally);
        }
    }

    // The suit's free cards, and the rank masks of the held cards and of each hand of the suit.
    struct SuitSets
    {
        const SuitCard* cards;
        int count;
        std::uint32_t held;
        std::uint32_t hole1;
        std::uint32_t hole2;
    };

    // The boards holding `inSuit` of the suit's free cards, where one hand or both make their flush.
    template <bool kFirstFlushes, bool kSecondFlushes>
    void correctSets(const SuitSets& sets, int inSuit, const RankSet* others, int othersCount,
                     ShowdownTally& tally) const
    {
        if (othersCount == 1)
            walkSets<kFirstFlushes, kSecondFlushes, true>(sets, inSuit, others, othersCount, tally);
        else
            walkSets<kFirstFlushes, kSecondFlushes, false>(sets, inSuit, others, othersCount, tally);
    }

    // With one multiset of other ranks (`kAlone`: mostly boards of the suit's cards alone), its keys are copied out
    // of the list, so that the walk keeps them in registers.
    template <bool kFirstFlushes, bool kSecondFlushes, bool kAlone>
    void walkSets(const SuitSets& sets, int inSuit, const RankSet* others, int othersCount, ShowdownTally& tally) const
    {
        // The held cards' key: its suit counts leave its rank sum, all a value by ranks reads, as it is.
        const std::uint64_t key = m_held.sum.key;
        if constexpr (kAlone) {
            // Every set realised as often: each counted once, the sums multiplied by it at the end (a class added to
            // mixed ranges with five dead cards, 62.5 -> 60.5 million instructions).
            const RankSet alone = others[0];
            ShowdownTally once;
            auto visit = [&](std::uint64_t ranks, std::uint32_t mask) {
                const std::uint32_t made1 = kFirstFlushes ? flushHandRank[mask | sets.hole1] : kNoFlush;
                const std::uint32_t made2 = kSecondFlushes ? flushHandRank[mask | sets.hole2] : kNoFlush;
                boardOf<kFirstFlushes, kSecondFlushes>(ranks, alone.key1, alone.key2, made1, made2, once);
            };
            forEachSet(sets, inSuit, key, visit);
            tally.wins1 += alone.ways * once.wins1;
            tally.ties += alone.ways * once.ties;
        } else {
            // The sets listed with their flushes first, then each multiset of the other ranks counted over them
            // once and multiplied by its ways: the step above, 60.5 -> 59.4 million.
            SetValues list[kMostSets];
            int count = 0;
            auto visit = [&](std::uint64_t ranks, std::uint32_t mask) {
                list[count++] = {ranks, kFirstFlushes ? flushHandRank[mask | sets.hole1] : kNoFlush,
                                 kSecondFlushes ? flushHandRank[mask | sets.hole2] : kNoFlush};
            };
            forEachSet(sets, inSuit, key, visit);
            for (int o = 0; o < othersCount; ++o) {
                const RankSet& other = others[o];
                ShowdownTally once;
                for (int i = 0; i < count; ++i)
                    boardOf<kFirstFlushes, kSecondFlushes>(list[i].ranks, other.key1, other.key2, list[i].made1,
                                                           list[i].made2, once);
                tally.wins1 += other.ways * once.wins1;
                tally.ties += other.ways * once.ties;
            }
        }
    }

    // A set of the suit's cards: its rank key with the held cards', and the flushes it makes.
    struct SetValues
    {
        std::uint64_t ranks;
        std::uint32_t made1;
        std::uint32_t made2;
    };
    // A board with other cards holds four of the suit's at most.
    static constexpr int kMostSets = static_cast<int>(binomial(kRankCount, 4));

    // Every set of `inSuit` of the suit's free cards.
    template <typename Visit> static void forEachSet(const SuitSets& sets, int inSuit, std::uint64_t key, Visit& visit)
    {
        switch (inSuit) {
        case 0:
            return forEachSubset<0>(sets.cards, sets.count, 0, key, sets.held, visit);
        case 1:
            return forEachSubset<1>(sets.cards, sets.count, 0, key, sets.held, visit);
        case 2:
            return forEachSubset<2>(sets.cards, sets.count, 0, key, sets.held, visit);
        case 3:
            return forEachSubset<3>(sets.cards, sets.count, 0, key, sets.held, visit);
        case 4:
            return forEachSubset<4>(sets.cards, sets.count, 0, key, sets.held, visit);
        default: // five: no card held
            return forEachSubset<5>(sets.cards, sets.count, 0, key, sets.held, visit);
        }
    }

    static constexpr std::uint32_t kNoFlush = 0;

    // One board of a set of the suit's cards (its rank key `ranks`) with other ranks whose keys with each hand's are
    // `key1` and `key2`, where one hand or both make their flush (`flush1`, `flush2`): the showdown as made, less the
    // one counted by ranks, modulo 2^64, counted once (the caller multiplies by how often it is realised).
    template <bool kFirstFlushes, bool kSecondFlushes>
    static void boardOf(std::uint64_t ranks, std::uint64_t key1, std::uint64_t key2, std::uint32_t flush1,
                        std::uint32_t flush2, ShowdownTally& tally)
    {
        const std::uint32_t ranked1 = handRankOfKey(ranks + key1);
        const std::uint32_t ranked2 = handRankOfKey(ranks + key2);
        const std::uint32_t made1 = kFirstFlushes ? flush1 : ranked1;
        const std::uint32_t made2 = kSecondFlushes ? flush2 : ranked2;
        tally.wins1 += std::uint64_t{made1 > made2} - std::uint64_t{ranked1 > ranked2};
        if constexpr (kFirstFlushes == kSecondFlushes)
            tally.ties += std::uint64_t{made1 == made2} - std::uint64_t{ranked1 == ranked2};
        else // a flush never ties a value by ranks
            tally.ties -= std::uint64_t{ranked1 == ranked2};
    }

    const HeldCards& m_held;
    const HandParts& m_hand1;
    const HandParts& m_hand2;
    int m_missing = 0;
    BoardType m_free = 0; // the cards neither held nor in a hand
    // The free cards by rank, counted for the first count made rather than found kept: most pairs of a part find
    // theirs kept, and counting them took a twentieth of a class added with five dead cards.
    mutable int m_available[kRankCount] = {};
    mutable bool m_availableCounted = false;
    int m_flushAt[kSuits] = {};
};

} // namespace

HeldCards::HeldCards(BoardType cards)
    : sum(cardSumOf(cards)), missing(kBoardCardCount - __builtin_popcountll(cards)),
      boards(binomial(kCardCount - 4 - (kBoardCardCount - missing), missing))
{
    freeByRank.fill(kSuits);
    for (BoardType rest = cards; rest != 0; rest &= rest - 1)
        --freeByRank[__builtin_ctzll(rest) % kRankCount];
    const std::uint64_t all = sum.key >> kRankSumShift;
    for (int suit = 0; suit < kSuits; ++suit) {
        ofSuit[suit] = suitRanks(cards, suit);
        count[suit] = __builtin_popcount(ofSuit[suit]);
        otherRanks[suit] = (all - (suitKeySum[ofSuit[suit]] >> kRankSumShift)) & kRankSumMask;
    }
}

HandParts::HandParts(int hand)
{
    const HandCards& cards = handCards(hand);
    sum = kCardSums[cards.first] + kCardSums[cards.second];
    ranks = sum.key & kRankBits;
    rank = {cards.first % kRankCount, cards.second % kRankCount};
    suit = {cards.first / kRankCount, cards.second / kRankCount};
    rankPair = static_cast<std::uint64_t>(std::min(rank[0], rank[1]) * kRankCount + std::max(rank[0], rank[1]));
}

ShowdownTally handPairOverBoardsHolding(const HandParts& hand1, const HandParts& hand2, const HeldCards& held)
{
    return PairCounter(hand1, hand2, held).count();
}

ShowdownTally handPairOverBoardsHolding(int hand1, int hand2, const HeldCards& held)
{
    return handPairOverBoardsHolding(HandParts(hand1), HandParts(hand2), held);
}

} // namespace tallyforge
