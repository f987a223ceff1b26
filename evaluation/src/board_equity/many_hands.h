#pragma once
// The wide side of a few hands against many, valued board by board (few_hands.h). On a board where a hand can make no
// flush and holds none of the cards the completion adds, its value is that of its rank pair with the board's ranks;
// so each board values each rank pair once and meets the few at the pair's weight, then mends the hands that differ:
// those holding a card the completion adds (they meet nothing) and those that can make a flush (valued one by one, or
// where the completion holds four of the suit, by the card of it they hold: their other card changes nothing).
// A combination against a wide range on Kh9h4h: about 6,500 -> 2,500 instructions a board, against a pass over every
// hand of the range with each rank pair valued once.

#include "evaluator/evaluator.h"
#include "evaluator/value_sort.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tallyforge {

constexpr std::size_t kFewHands = 4;

struct WeightedHand
{
    CardSum sum;
    std::uint16_t number;
    std::int64_t weight;
};

// Each of the few against the many it meets on one board: the weights met, beaten and tied.
struct BoardCounts
{
    std::array<std::int64_t, kFewHands> met{};
    std::array<std::int64_t, kFewHands> beaten{};
    std::array<std::int64_t, kFewHands> tied{};
};

class ManyHands
{
public:
    // `hands` hold no card of `board` (the cards every completion holds); `few` at most kFewHands.
    ManyHands(std::vector<WeightedHand> hands, const std::vector<WeightedHand>& few, BoardType board);

    static constexpr std::uint32_t kUnvalued = ~0u;

    // The first `kCount` of the few, valued on `completion`. A few hand valued kUnvalued (the completion holds a card
    // of it) gets counts that are not to be read.
    template <std::size_t kCount>
    BoardCounts meet(const std::uint32_t* fewRanks, BoardType completion, const CardSum& completionSum);

private:
    struct RankPair
    {
        std::uint64_t rankKey;         // both ranks' part of a card key
        std::uint16_t tripleIfHeld;    // a pocket pair's rank, which the completion must not hold three times
        std::uint16_t quadrupleIfHeld; // the ranks of two ranks, which it must not hold four times
    };

    // By pair, the weights of its hands that share no card with each of the few: all of them, those holding no card
    // of a suit (where the completion holds four of it), those not of two cards of a suit (where it holds three).
    using PairWeights = std::array<std::int64_t, kFewHands>;
    static constexpr std::size_t kAllHands = 0;
    static constexpr std::size_t kNoCardOf = 1;
    static constexpr std::size_t kNotSuitedIn = 5;

    // Lists of hand numbers, one buffer for all: by card, the hands holding it; by suit, the hands of two cards of
    // it; all hands.
    static constexpr std::size_t kHolding = 0;
    static constexpr std::size_t kSuited = 52;
    static constexpr std::size_t kEveryHand = 56;
    struct HandList
    {
        const std::uint16_t* first;
        const std::uint16_t* last;
        const std::uint16_t* begin() const { return first; }
        const std::uint16_t* end() const { return last; }
    };
    HandList list(std::size_t which) const
    {
        return {m_lists.data() + m_listStart[which], m_lists.data() + m_listStart[which + 1]};
    }

    const PairWeights* pairWeights(std::size_t table) const { return &m_pairWeights[table * m_pairs.size()]; }

    std::vector<WeightedHand> m_hands;
    std::vector<std::uint8_t> m_pairOf; // by hand: its rank pair
    std::vector<std::uint8_t> m_meets;  // by hand: bit f set when it shares no card with few hand f
    std::vector<RankPair> m_pairs;
    std::vector<PairWeights> m_pairWeights;      // 9 tables by pair
    std::array<PairWeights, 52> m_aloneInSuit{}; // by card: the hands holding it and a card of another suit
    std::vector<std::uint32_t> m_pairRank;
    std::array<std::int64_t, kFewHands> m_metAll{};
    std::vector<std::uint16_t> m_lists;
    std::array<std::uint32_t, kEveryHand + 2> m_listStart{};
    BoardType m_board;
};

template <std::size_t kCount>
BoardCounts ManyHands::meet(const std::uint32_t* fewRanks, BoardType completion, const CardSum& completionSum)
{
    BoardCounts counts;
    for (std::size_t f = 0; f < kCount; ++f)
        counts.met[f] = m_metAll[f];
    // The hands that can make a flush are valued one by one, the others by pair.
    const FlushThreat flush = flushThreatOf(completion);
    const auto suit = static_cast<std::size_t>(__builtin_ctzll(flush.suit | BoardType{1} << 63) / kRankCount);
    const PairWeights* byPair = pairWeights(kAllHands);
    HandList flushHands{nullptr, nullptr};
    if (flush.suit != 0 && flush.cardsNeeded >= 2) {
        byPair = pairWeights(kNotSuitedIn + suit);
        flushHands = list(kSuited + suit);
    } else if (flush.suit != 0 && flush.cardsNeeded == 1) {
        byPair = pairWeights(kNoCardOf + suit);
        flushHands = list(kSuited + suit);
    } else if (flush.suit != 0) {
        byPair = nullptr; // five of a suit on the board
        flushHands = list(kEveryHand);
    }
    if (byPair) {
        // The ranks the completion holds three and four times.
        std::uint32_t once = 0, twice = 0, thrice = 0, fourTimes = 0;
        for (BoardType cards = completion; cards != 0; cards &= cards - 1) {
            const std::uint32_t rank = 1u << (__builtin_ctzll(cards) % kRankCount);
            fourTimes |= thrice & rank;
            thrice |= twice & rank;
            twice |= once & rank;
            once |= rank;
        }
        for (std::size_t p = 0; p < m_pairs.size(); ++p) {
            const RankPair& pair = m_pairs[p];
            if (thrice != 0 && ((thrice & pair.tripleIfHeld) | (fourTimes & pair.quadrupleIfHeld)) != 0) {
                m_pairRank[p] = kUnvalued; // five of a rank: every hand of the pair holds a card of the completion
                continue;
            }
            const std::uint32_t rank = handRankOfKey(completionSum.key + pair.rankKey);
            m_pairRank[p] = rank;
            const PairWeights& weight = byPair[p];
            for (std::size_t f = 0; f < kCount; ++f) {
                counts.beaten[f] += fewRanks[f] > rank ? weight[f] : 0;
                counts.tied[f] += fewRanks[f] == rank ? weight[f] : 0;
            }
        }
    }
    // Four of a suit: a hand holding one card of it makes the flush of that card, whatever its other card.
    std::array<std::uint32_t, kRankCount> flushWithCard;
    flushWithCard.fill(kUnvalued);
    if (flush.suit != 0 && flush.cardsNeeded == 1) {
        const std::uint32_t suitRanksHeld = suitRanks(completion, static_cast<int>(suit));
        for (std::size_t rank = 0; rank < kRankCount; ++rank) {
            if ((suitRanksHeld >> rank & 1) != 0)
                continue;
            const std::uint32_t own = flushHandRank[suitRanksHeld | 1u << rank];
            flushWithCard[rank] = own;
            const PairWeights& weight = m_aloneInSuit[suit * kRankCount + rank];
            for (std::size_t f = 0; f < kCount; ++f) {
                counts.beaten[f] += fewRanks[f] > own ? weight[f] : 0;
                counts.tied[f] += fewRanks[f] == own ? weight[f] : 0;
            }
        }
    }
    // The hands holding a card the completion adds meet nothing: their pair's share taken back (a hand holding two
    // of them once).
    BoardType takenBack = 0;
    for (BoardType added = completion & ~m_board; added != 0; added &= added - 1) {
        const int card = __builtin_ctzll(added);
        for (std::uint16_t i : list(kHolding + static_cast<std::size_t>(card))) {
            const WeightedHand& hand = m_hands[i];
            if ((hand.sum.cards & takenBack) != 0)
                continue;
            const BoardType suitCards = hand.sum.cards & flush.suit;
            std::uint32_t shared = kUnvalued; // where the hand was to be valued one by one
            if (!flush.reaches(hand.sum.cards))
                shared = m_pairRank[m_pairOf[i]];
            else if (flush.cardsNeeded == 1 && __builtin_popcountll(suitCards) == 1)
                shared = flushWithCard[static_cast<std::size_t>(__builtin_ctzll(suitCards) % kRankCount)];
            for (std::size_t f = 0; f < kCount; ++f) {
                const std::int64_t weight = (m_meets[i] >> f & 1) != 0 ? hand.weight : 0;
                counts.met[f] -= weight;
                counts.beaten[f] -= fewRanks[f] > shared ? weight : 0;
                counts.tied[f] -= fewRanks[f] == shared ? weight : 0;
            }
        }
        takenBack |= BoardType{1} << card;
    }
    for (std::uint16_t i : flushHands) {
        const WeightedHand& hand = m_hands[i];
        if ((hand.sum.cards & completion) != 0)
            continue;
        const std::uint32_t own = handRankOf(completionSum + hand.sum);
        for (std::size_t f = 0; f < kCount; ++f) {
            const std::int64_t weight = (m_meets[i] >> f & 1) != 0 ? hand.weight : 0;
            counts.beaten[f] += fewRanks[f] > own ? weight : 0;
            counts.tied[f] += fewRanks[f] == own ? weight : 0;
        }
    }
    return counts;
}

} // namespace tallyforge
