#include "hand_pair_boards.h"

#include "evaluator.h"
#include "hands.h"
#include "rank_masks.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tallyforge {

namespace {

constexpr int kSuits = 4;

// A rank's part of a card key: what the value without a flush depends on.
std::uint64_t rankKey(int rank)
{
    return std::uint64_t{kRankKeys[rank]} << kRankSumShift;
}

// Binomials of up to four cards of a rank.
constexpr std::uint64_t kSmallBinomial[5][5] = {
    {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, 1, 0, 0}, {1, 3, 3, 1, 0}, {1, 4, 6, 4, 1}};

std::uint64_t binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    std::uint64_t result = 1;
    for (int i = 0; i < k; ++i)
        result = result * static_cast<std::uint64_t>(n - i) / static_cast<std::uint64_t>(i + 1);
    return result;
}

void count(std::uint32_t rank1, std::uint32_t rank2, std::uint64_t boards, ShowdownTally& tally)
{
    tally.wins1 += rank1 > rank2 ? boards : 0;
    tally.wins2 += rank1 < rank2 ? boards : 0;
    tally.ties += rank1 == rank2 ? boards : 0;
}

// Calls visit(sum) for every `size`-subset of `cards` added to `base`.
template <typename Visit>
void forEachSubset(const std::vector<int>& cards, std::size_t first, int size, const CardSum& base, Visit& visit)
{
    if (size == 0) {
        visit(base);
        return;
    }
    for (std::size_t i = first; i + static_cast<std::size_t>(size) <= cards.size(); ++i)
        forEachSubset(cards, i + 1, size - 1, base + kCardSums[cards[i]], visit);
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
        m_ranks1 = rankKey(x.first % kRankCount) + rankKey(x.second % kRankCount);
        m_ranks2 = rankKey(y.first % kRankCount) + rankKey(y.second % kRankCount);
        m_missing = kBoardCardCount - __builtin_popcountll(held);
        const BoardType taken = held | x.mask | y.mask;
        for (int card = 0; card < kDeckSize; ++card)
            if ((taken >> card & 1) == 0)
                m_free.push_back(card);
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
        tally.total = binomial(static_cast<int>(m_free.size()), m_missing);
        // With a suit a single board card short of a flush for a hand, two suits could make flushes on one board:
        // then every board is played.
        if (*std::min_element(m_flushAt, m_flushAt + kSuits) <= 1) {
            auto play = [&](const CardSum& board) { playBoard(board, tally); };
            forEachSubset(m_free, 0, m_missing, m_held, play);
            return tally;
        }
        countByRanks(tally);
        playFlushBoards(tally);
        return tally;
    }

private:
    static constexpr int kBoardCardCount = 5;

    // Per suit that may make a flush, the realisations counted by how many of the added cards are of the suit,
    // below the number that makes a flush possible.
    struct SuitCounts
    {
        std::uint64_t below[kBoardCardCount] = {1};
    };

    void playBoard(const CardSum& board, ShowdownTally& tally) const
    {
        tallyforge::count(handRankOf(board + m_hole1), handRankOf(board + m_hole2), 1, tally);
    }

    // The boards on which no hand can make a flush, by the multisets of their missing ranks.
    void countByRanks(ShowdownTally& tally)
    {
        for (int card : m_free)
            ++m_available[card % kRankCount];
        for (int card : m_free)
            m_freeByRank[card % kRankCount] |= 1u << (card / kRankCount);
        for (int rank = kRankCount - 1; rank >= 0; --rank)
            m_availableFrom[rank] = m_availableFrom[rank + 1] + m_available[rank];
        for (int suit = 0; suit < kSuits; ++suit)
            if (m_flushAt[suit] <= m_missing)
                m_suits[m_suitCount++] = suit;
        std::uint64_t ranks = 0;
        for (BoardType rest = m_held.cards; rest != 0; rest &= rest - 1)
            ranks += rankKey(__builtin_ctzll(rest) % kRankCount);
        SuitCounts suits[kSuits];
        walkRanks(0, m_missing, ranks, 1, suits, tally);
    }

    // The missing ranks rank by rank; `ranks` the board's rank keys so far, `ways` its realisations.
    void walkRanks(int rank, int left, std::uint64_t ranks, std::uint64_t ways, const SuitCounts* suits,
                   ShowdownTally& tally) const
    {
        if (left == 0) {
            std::uint64_t noFlush = ways;
            for (int k = 0; k < m_suitCount; ++k) {
                // The realisations with fewer cards of the suit than a flush needs are kept.
                std::uint64_t kept = 0;
                for (int j = 0; j < m_flushAt[m_suits[k]]; ++j)
                    kept += suits[k].below[j];
                noFlush -= ways - kept;
            }
            tallyforge::count(handRankOfKey(ranks + m_ranks1), handRankOfKey(ranks + m_ranks2), noFlush, tally);
            return;
        }
        if (m_availableFrom[rank] < left)
            return; // too few cards left in the higher ranks
        const int available = m_available[rank];
        SuitCounts next[kSuits];
        for (int taken = 0; taken <= std::min(available, left); ++taken) {
            if (taken == 0) {
                walkRanks(rank + 1, left, ranks, ways, suits, tally);
                continue;
            }
            for (int k = 0; k < m_suitCount; ++k) {
                // Taking `taken` of the rank's free cards, with or without its card of the suit.
                const bool free = (m_freeByRank[rank] >> m_suits[k] & 1) != 0;
                const std::uint64_t with = free ? kSmallBinomial[available - 1][taken - 1] : 0;
                const std::uint64_t without = kSmallBinomial[available - (free ? 1 : 0)][taken];
                const int limit = m_flushAt[m_suits[k]];
                next[k].below[0] = without * suits[k].below[0];
                for (int j = 1; j < limit; ++j)
                    next[k].below[j] = without * suits[k].below[j] + with * suits[k].below[j - 1];
            }
            walkRanks(rank + 1, left - taken, ranks + rankKey(rank) * static_cast<std::uint64_t>(taken),
                      ways * kSmallBinomial[available][taken], next, tally);
        }
    }

    // The boards with enough cards of one suit for a flush, played. No board has enough of two suits: each suit
    // needs at least two of the missing cards, and only the held card's suit can need as few as two.
    void playFlushBoards(ShowdownTally& tally) const
    {
        auto play = [&](const CardSum& board) { playBoard(board, tally); };
        for (int k = 0; k < m_suitCount; ++k) {
            const int suit = m_suits[k];
            std::vector<int> ofSuit;
            std::vector<int> others;
            for (int card : m_free)
                (card / kRankCount == suit ? ofSuit : others).push_back(card);
            for (int inSuit = m_flushAt[suit]; inSuit <= m_missing; ++inSuit) {
                auto withOthers = [&](const CardSum& suited) {
                    forEachSubset(others, 0, m_missing - inSuit, suited, play);
                };
                forEachSubset(ofSuit, 0, inSuit, m_held, withOthers);
            }
        }
    }

    CardSum m_held;
    CardSum m_hole1;
    CardSum m_hole2;
    std::uint64_t m_ranks1 = 0; // the hands' rank keys
    std::uint64_t m_ranks2 = 0;
    int m_missing = 0;
    std::vector<int> m_free;
    int m_flushAt[kSuits] = {};
    int m_suits[kSuits] = {};
    int m_suitCount = 0;
    int m_available[kRankCount] = {};
    int m_availableFrom[kRankCount + 1] = {}; // the free cards of this rank and above
    std::uint32_t m_freeByRank[kRankCount] = {};
};

} // namespace

ShowdownTally handPairOverBoardsHolding(int hand1, int hand2, BoardType held)
{
    return PairCounter(hand1, hand2, held).count();
}

} // namespace tallyforge
