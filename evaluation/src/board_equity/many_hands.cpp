/*
 * Breaks the wide side down once into the tables and lists that meet() reads for every completion.
 * A first pass numbers the rank pairs present, marks which of the few each hand can meet and
 * measures the lists. A second pass relies on those numbers, marks and sizes to fill the lists and
 * add up the weights.
 */
#include "board_equity/many_hands.h"

#include "boards/hands.h"

#include <algorithm>

namespace tallyforge {

ManyHands::ManyHands(std::vector<WeightedHand> hands, const std::vector<WeightedHand>& few, BoardType board)
    : m_board(board)
{
    // A hand holding a board card meets nothing on any completion.
    hands.erase(std::remove_if(hands.begin(), hands.end(),
                               [board](const WeightedHand& hand) { return (hand.sum.cards & board) != 0; }),
                hands.end());
    m_hands = std::move(hands);
    const std::size_t count = m_hands.size();
    m_pairOf.resize(count);
    m_meets.resize(count);
    // The lists each hand is on, counted, then filled (a first call pays for every allocation's new pages).
    std::array<std::uint32_t, kEveryHand + 1> sizes{};
    // Pairs are numbered in the order they first turn up, so the tables have room only for rank
    // pairs that occur; -1 marks one not seen yet.
    std::array<int, kRankCount * kRankCount> pairIndex;
    pairIndex.fill(-1);
    for (std::size_t i = 0; i < count; ++i) {
        const WeightedHand& hand = m_hands[i];
        const int rankPair = rankPairOfHand(hand.number);
        int& index = pairIndex[static_cast<std::size_t>(rankPair)];
        if (index < 0) {
            index = static_cast<int>(m_pairs.size());
            // The number is low * 13 + high: 31 gives ranks 2 and 5, with the mask 32 | 4 = 36.
            const int low = rankPair / kRankCount;
            const int high = rankPair % kRankCount;
            const auto ranks = static_cast<std::uint16_t>(1u << high | 1u << low);
            m_pairs.push_back({rankKeyOf(high) + rankKeyOf(low), static_cast<std::uint16_t>(high == low ? ranks : 0),
                               static_cast<std::uint16_t>(high == low ? 0 : ranks)});
        }
        m_pairOf[i] = static_cast<std::uint8_t>(index);
        for (std::size_t f = 0; f < few.size(); ++f)
            if ((few[f].sum.cards & hand.sum.cards) == 0)
                m_meets[i] |= static_cast<std::uint8_t>(1u << f);
        const HandCards& cards = handCards(hand.number);
        ++sizes[kHolding + cards.first];
        ++sizes[kHolding + cards.second];
        if (cards.first / kRankCount == cards.second / kRankCount)
            ++sizes[kSuited + cards.first / kRankCount];
        ++sizes[kEveryHand];
    }
    // Running totals turn sizes into starts: sizes 3, 0, 2 give 0, 3, 3, 5, so an empty list ends
    // where it begins and the last entry is the buffer's length.
    for (std::size_t l = 0; l < sizes.size(); ++l)
        m_listStart[l + 1] = m_listStart[l] + sizes[l];
    m_lists.resize(m_listStart.back());
    std::array<std::uint32_t, kEveryHand + 1> filled{};
    // Stores the hand's position in m_hands, not its number. The calls below must match the
    // counting above, or one list would run into the next.
    auto add = [&](std::size_t which, std::size_t hand) {
        m_lists[m_listStart[which] + filled[which]++] = static_cast<std::uint16_t>(hand);
    };
    m_pairRank.resize(m_pairs.size());
    // Pair p of table t is at t * m_pairs.size() + p, so every pair must be numbered by now.
    m_pairWeights.assign(9 * m_pairs.size(), PairWeights{});
    for (std::size_t i = 0; i < count; ++i) {
        const HandCards& cards = handCards(m_hands[i].number);
        const std::size_t suit1 = cards.first / kRankCount;
        const std::size_t suit2 = cards.second / kRankCount;
        add(kHolding + cards.first, i);
        add(kHolding + cards.second, i);
        if (suit1 == suit2)
            add(kSuited + suit1, i);
        add(kEveryHand, i);
        for (std::size_t f = 0; f < few.size(); ++f) {
            if ((m_meets[i] >> f & 1) == 0)
                continue;
            const std::int64_t weight = m_hands[i].weight;
            const std::size_t pair = m_pairOf[i];
            m_metAll[f] += weight;
            m_pairWeights[kAllHands * m_pairs.size() + pair][f] += weight;
            // A hand of suits 0 and 1 goes into the no-card tables of 2 and 3 and the not-suited
            // tables of all four; one with both cards in suit 0 goes into both kinds for 1, 2 and
            // 3.
            for (std::size_t suit = 0; suit < 4; ++suit) {
                if (suit != suit1 && suit != suit2)
                    m_pairWeights[(kNoCardOf + suit) * m_pairs.size() + pair][f] += weight;
                if (suit != suit1 || suit != suit2)
                    m_pairWeights[(kNotSuitedIn + suit) * m_pairs.size() + pair][f] += weight;
            }
            if (suit1 != suit2) {
                // Counted under both cards, yet not twice in a result: meet() reads only the
                // entries of the one suit the completion holds four of.
                m_aloneInSuit[cards.first][f] += weight;
                m_aloneInSuit[cards.second][f] += weight;
            }
        }
    }
}

} // namespace tallyforge
