#include "dead_cards/hand_pair_boards.h"

#include "text/cards_internal.h"
#include "evaluator/evaluator.h"
#include "boards/hands.h"
#include "evaluator/rank_counting.h"
#include "evaluator/rank_masks.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace tallyforge {

namespace {

using rank_counting::kBinomial;
using rank_counting::kSuits;

// Adds `boards` showdowns of the two ranks: those won by hand 1 and the ties (those lost follow from the total).
void count(std::uint32_t rank1, std::uint32_t rank2, std::uint64_t boards, ShowdownTally& tally)
{
    tally.wins1 += boards * (rank1 > rank2);
    tally.ties += boards * (rank1 == rank2);
}

// Adds `boards` showdowns of the values made (`made1`, `made2`) less those of the values by ranks, modulo 2^64.
void correct(std::uint32_t made1, std::uint32_t made2, std::uint32_t ranked1, std::uint32_t ranked2,
             std::uint64_t boards, ShowdownTally& tally)
{
    tally.wins1 += boards * (std::uint64_t{made1 > made2} - std::uint64_t{ranked1 > ranked2});
    tally.ties += boards * (std::uint64_t{made1 == made2} - std::uint64_t{ranked1 == ranked2});
}

// Calls visit(sum) for every `size`-subset of `cards` added to `base`.
template <typename Visit>
void forEachSubset(const int* cards, int count, int first, int size, const CardSum& base, Visit& visit)
{
    if (size == 0) {
        visit(base);
        return;
    }
    for (int i = first; i + size <= count; ++i)
        forEachSubset(cards, count, i + 1, size - 1, base + kCardSums[cards[i]], visit);
}

class PairCounter
{
public:
    PairCounter(int hand1, int hand2, BoardType held) : m_held(cardSumOf(held))
    {
        const HandCards& x = handCards(hand1);
        const HandCards& y = handCards(hand2);
        m_hole1 = cardSumOf(x.mask);
        m_hole2 = cardSumOf(y.mask);
        m_ranks1 = rankKeyOf(x.first % kRankCount) + rankKeyOf(x.second % kRankCount);
        m_ranks2 = rankKeyOf(y.first % kRankCount) + rankKeyOf(y.second % kRankCount);
        m_rankPair1 = rankPairOf(x);
        m_rankPair2 = rankPairOf(y);
        m_missing = kBoardCardCount - __builtin_popcountll(held);
        const BoardType taken = held | x.mask | y.mask;
        for (int card = 0; card < kDeckSize; ++card)
            if ((taken >> card & 1) == 0)
                m_free[m_freeCount++] = card;
        for (int suit = 0; suit < kSuits; ++suit) {
            const BoardType cards = BoardType{kRankMaskAll} << (kRankCount * suit);
            const int onHand = std::max(__builtin_popcountll(x.mask & cards), __builtin_popcountll(y.mask & cards));
            // A hand may make a flush of this suit once the board holds that many of it besides the held cards.
            m_flushAt[suit] = kBoardCardCount - __builtin_popcountll(held & cards) - onHand;
        }
    }

    ShowdownTally count()
    {
        ShowdownTally tally;
        tally.total = binomial(m_freeCount, m_missing);
        countByRanksKept(tally);
        correctFlushBoards(tally);
        tally.wins2 = tally.total - tally.wins1 - tally.ties;
        return tally;
    }

private:
    static constexpr int kBoardCardCount = 5;
    static constexpr std::size_t kKeptCounts = std::size_t{1} << 12;

    static std::uint64_t rankPairOf(const HandCards& hand)
    {
        const int low = std::min(hand.first % kRankCount, hand.second % kRankCount);
        const int high = std::max(hand.first % kRankCount, hand.second % kRankCount);
        return static_cast<std::uint64_t>(low * kRankCount + high);
    }

    // The count by ranks depends only on the ranks of the hands and of the held cards (which tell how many cards of
    // each rank are free), so many pairs of a count, and of the next ones, share it: each thread keeps those it made
    // (4,096 at most, about 60 bytes each). The key: the held cards' rank sum (apart for each number of cards), the
    // hands' rank pairs, the number of missing cards.
    void countByRanksKept(ShowdownTally& tally) const
    {
        thread_local std::unordered_map<std::uint64_t, std::array<std::uint64_t, 2>> kept;
        const std::uint64_t key = (m_held.key >> kRankSumShift) << 19 | m_rankPair1 << 11 | m_rankPair2 << 3 |
                                  static_cast<std::uint64_t>(m_missing);
        const auto found = kept.find(key);
        if (found != kept.end()) {
            tally.wins1 += found->second[0];
            tally.ties += found->second[1];
            return;
        }
        ShowdownTally byRanks;
        countByRanks(byRanks);
        if (kept.size() >= kKeptCounts)
            kept.clear();
        kept.emplace(key, std::array<std::uint64_t, 2>{byRanks.wins1, byRanks.ties});
        tally.wins1 += byRanks.wins1;
        tally.ties += byRanks.ties;
    }

    // Every board as if no hand could make a flush: by the multisets of the missing ranks, each valued once and
    // counted as often as the free cards realise it.
    void countByRanks(ShowdownTally& tally) const
    {
        int available[kRankCount] = {};
        for (int i = 0; i < m_freeCount; ++i)
            ++available[m_free[i] % kRankCount];
        std::uint64_t ranks = 0;
        for (BoardType rest = m_held.cards; rest != 0; rest &= rest - 1)
            ranks += rankKeyOf(__builtin_ctzll(rest) % kRankCount);
        walkRanks(available, 0, m_missing, ranks, 1, tally);
    }

    void walkRanks(const int* available, int rank, int left, std::uint64_t ranks, std::uint64_t ways,
                   ShowdownTally& tally) const
    {
        if (left == 0) {
            tallyforge::count(handRankOfKey(ranks + m_ranks1), handRankOfKey(ranks + m_ranks2), ways, tally);
            return;
        }
        if (left == 1) {
            for (; rank < kRankCount; ++rank) {
                if (available[rank] == 0)
                    continue;
                const std::uint64_t key = ranks + rankKeyOf(rank);
                tallyforge::count(handRankOfKey(key + m_ranks1), handRankOfKey(key + m_ranks2),
                                  ways * static_cast<std::uint64_t>(available[rank]), tally);
            }
            return;
        }
        for (; rank < kRankCount; ++rank) {
            // This rank's cards first taken here (the ranks below it none more).
            for (int taken = 1; taken <= std::min(available[rank], left); ++taken)
                walkRanks(available, rank + 1, left - taken,
                          ranks + rankKeyOf(rank) * static_cast<std::uint64_t>(taken),
                          ways * kBinomial[available[rank]][taken], tally);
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
    struct SuitKeyHash
    {
        std::size_t operator()(const SuitKey& key) const
        {
            return static_cast<std::size_t>((key.masks * 0x9E3779B97F4A7C15u) ^ (key.others * 0xC2B2AE3D27D4EB4Fu));
        }
    };

    static std::uint64_t otherRankSum(BoardType cards, int suit)
    {
        std::uint32_t sum = 0;
        for (BoardType rest = cards & ~(BoardType{kRankMaskAll} << (kRankCount * suit)); rest != 0; rest &= rest - 1)
            sum += kRankKeys[static_cast<std::size_t>(__builtin_ctzll(rest) % kRankCount)];
        return sum & kRankSumMask;
    }

    void correctSuitKept(int suit, ShowdownTally& tally) const
    {
        thread_local std::unordered_map<SuitKey, std::array<std::uint64_t, 2>, SuitKeyHash> kept;
        const SuitKey key{std::uint64_t{suitRanks(m_hole1.cards, suit)} |
                              std::uint64_t{suitRanks(m_hole2.cards, suit)} << 13 |
                              std::uint64_t{suitRanks(m_held.cards, suit)} << 26 |
                              otherRankSum(m_held.cards, suit) << 39,
                          otherRankSum(m_hole1.cards, suit) | otherRankSum(m_hole2.cards, suit) << 23 |
                              static_cast<std::uint64_t>(m_missing) << 46};
        const auto found = kept.find(key);
        if (found != kept.end()) {
            tally.wins1 += found->second[0];
            tally.ties += found->second[1];
            return;
        }
        ShowdownTally part;
        correctSuit(suit, part);
        if (kept.size() >= kKeptCounts)
            kept.clear();
        kept.emplace(key, std::array<std::uint64_t, 2>{part.wins1, part.ties});
        tally.wins1 += part.wins1;
        tally.ties += part.ties;
    }

    void correctSuit(int suit, ShowdownTally& tally) const
    {
        int ofSuit[kRankCount];
        int ofSuitCount = 0;
        int otherRanks[kRankCount] = {};
        for (int i = 0; i < m_freeCount; ++i) {
            const int card = m_free[i];
            if (card / kRankCount == suit)
                ofSuit[ofSuitCount++] = card;
            else
                ++otherRanks[card % kRankCount];
        }
        const int heldOfSuit = __builtin_popcount(suitRanks(m_held.cards, suit));
        const int onHand1 = __builtin_popcount(suitRanks(m_hole1.cards, suit));
        const int onHand2 = __builtin_popcount(suitRanks(m_hole2.cards, suit));
        for (int inSuit = std::max(m_flushAt[suit], 0); inSuit <= m_missing; ++inSuit) {
            const bool flush1 = heldOfSuit + inSuit + onHand1 >= kBoardCardCount;
            const bool flush2 = heldOfSuit + inSuit + onHand2 >= kBoardCardCount;
            const int left = m_missing - inSuit;
            auto withOthers = [&](const CardSum& suited) {
                auto flushOf = [&](bool flushes, const CardSum& hole) {
                    return flushes ? flushHandRank[suitRanks(suited.cards | hole.cards, suit)] : kNoFlush;
                };
                // The key's suit counts leave its rank sum, all a value by ranks reads, as it is.
                const std::uint64_t ranks = suited.key;
                const std::uint32_t made1 = flushOf(flush1, m_hole1);
                const std::uint32_t made2 = flushOf(flush2, m_hole2);
                if (flush1 && flush2)
                    otherRanksOf<true, true>(otherRanks, left, ranks, made1, made2, tally);
                else if (flush1)
                    otherRanksOf<true, false>(otherRanks, left, ranks, made1, made2, tally);
                else
                    otherRanksOf<false, true>(otherRanks, left, ranks, made1, made2, tally);
            };
            forEachSubset(ofSuit, ofSuitCount, 0, inSuit, m_held, withOthers);
        }
    }

    static constexpr std::uint32_t kNoFlush = 0;

    // The boards of one set of the suit's cards by the multisets of their other ranks, where one hand or both make
    // their flush (`flush1`, `flush2`): the showdown as made, less the one counted by ranks.
    template <bool kFirstFlushes, bool kSecondFlushes>
    void boardsOf(std::uint64_t ranks, std::uint64_t ways, std::uint32_t flush1, std::uint32_t flush2,
                  ShowdownTally& tally) const
    {
        const std::uint32_t ranked1 = handRankOfKey(ranks + m_ranks1);
        const std::uint32_t ranked2 = handRankOfKey(ranks + m_ranks2);
        correct(kFirstFlushes ? flush1 : ranked1, kSecondFlushes ? flush2 : ranked2, ranked1, ranked2, ways, tally);
    }

    // The same from the start, with no recursion for no other card or one (most of the sets).
    template <bool kFirstFlushes, bool kSecondFlushes>
    void otherRanksOf(const int* available, int left, std::uint64_t ranks, std::uint32_t flush1,
                      std::uint32_t flush2, ShowdownTally& tally) const
    {
        if (left == 0) {
            boardsOf<kFirstFlushes, kSecondFlushes>(ranks, 1, flush1, flush2, tally);
        } else if (left == 1) {
            for (int rank = 0; rank < kRankCount; ++rank)
                if (available[rank] != 0)
                    boardsOf<kFirstFlushes, kSecondFlushes>(ranks + rankKeyOf(rank),
                                                            static_cast<std::uint64_t>(available[rank]), flush1,
                                                            flush2, tally);
        } else {
            walkOtherRanks<kFirstFlushes, kSecondFlushes>(available, 0, left, ranks, 1, flush1, flush2, tally);
        }
    }

    template <bool kFirstFlushes, bool kSecondFlushes>
    void walkOtherRanks(const int* available, int rank, int left, std::uint64_t ranks, std::uint64_t ways,
                        std::uint32_t flush1, std::uint32_t flush2, ShowdownTally& tally) const
    {
        if (left == 0) {
            boardsOf<kFirstFlushes, kSecondFlushes>(ranks, ways, flush1, flush2, tally);
            return;
        }
        for (; rank < kRankCount; ++rank) {
            for (int taken = 1; taken <= std::min(available[rank], left); ++taken)
                walkOtherRanks<kFirstFlushes, kSecondFlushes>(
                    available, rank + 1, left - taken, ranks + rankKeyOf(rank) * static_cast<std::uint64_t>(taken),
                    ways * kBinomial[available[rank]][taken], flush1, flush2, tally);
        }
    }

    CardSum m_held;
    CardSum m_hole1;
    CardSum m_hole2;
    std::uint64_t m_ranks1 = 0; // the hands' rank keys
    std::uint64_t m_ranks2 = 0;
    std::uint64_t m_rankPair1 = 0; // low rank * 13 + high rank
    std::uint64_t m_rankPair2 = 0;
    int m_missing = 0;
    int m_free[kDeckSize] = {}; // the cards neither held nor in a hand
    int m_freeCount = 0;
    int m_flushAt[kSuits] = {};
};

} // namespace

ShowdownTally handPairOverBoardsHolding(int hand1, int hand2, BoardType held)
{
    return PairCounter(hand1, hand2, held).count();
}

} // namespace tallyforge
