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
    m_pairOf.resize(m_hands.size());
    m_meets.resize(m_hands.size());
    std::array<int, kRankCount * kRankCount> pairIndex;
    pairIndex.fill(-1);
    for (std::size_t i = 0; i < m_hands.size(); ++i) {
        const WeightedHand& hand = m_hands[i];
        const HandCards& cards = handCards(hand.number);
        const int rankPair = rankPairOfHand(hand.number);
        int& index = pairIndex[static_cast<std::size_t>(rankPair)];
        if (index < 0) {
            index = static_cast<int>(m_pairs.size());
            const int low = rankPair / kRankCount;
            const int high = rankPair % kRankCount;
            const auto ranks = static_cast<std::uint16_t>(1u << high | 1u << low);
            m_pairs.push_back({rankKeyOf(high) + rankKeyOf(low), static_cast<std::uint16_t>(high == low ? ranks : 0),
                               static_cast<std::uint16_t>(high == low ? 0 : ranks)});
        }
        m_pairOf[i] = static_cast<std::uint8_t>(index);
        for (std::size_t f = 0; f < few.size(); ++f) {
            if ((few[f].sum.cards & hand.sum.cards) == 0) {
                m_meets[i] |= static_cast<std::uint8_t>(1u << f);
                m_metAll[f] += hand.weight;
            }
        }
        const auto number = static_cast<std::uint16_t>(i);
        m_holding[cards.first].push_back(number);
        m_holding[cards.second].push_back(number);
        const int suit1 = cards.first / kRankCount;
        const int suit2 = cards.second / kRankCount;
        m_ofSuit[static_cast<std::size_t>(suit1)].push_back(number);
        if (suit2 == suit1)
            m_suited[static_cast<std::size_t>(suit1)].push_back(number);
        else
            m_ofSuit[static_cast<std::size_t>(suit2)].push_back(number);
        m_all.push_back(number);
    }
    m_pairRank.resize(m_pairs.size());
    for (std::vector<PairWeights>& table : m_pairWeights)
        table.assign(m_pairs.size(), PairWeights{});
    for (std::size_t i = 0; i < m_hands.size(); ++i) {
        const HandCards& cards = handCards(m_hands[i].number);
        const std::size_t suit1 = cards.first / kRankCount;
        const std::size_t suit2 = cards.second / kRankCount;
        for (std::size_t f = 0; f < few.size(); ++f) {
            if ((m_meets[i] >> f & 1) == 0)
                continue;
            const std::int64_t weight = m_hands[i].weight;
            m_pairWeights[kAllHands][m_pairOf[i]][f] += weight;
            if (suit1 != suit2) {
                m_aloneInSuit[cards.first][f] += weight;
                m_aloneInSuit[cards.second][f] += weight;
            }
            for (std::size_t suit = 0; suit < 4; ++suit) {
                if (suit != suit1 && suit != suit2)
                    m_pairWeights[kNoCardOf + suit][m_pairOf[i]][f] += weight;
                if (suit != suit1 || suit != suit2)
                    m_pairWeights[kNotSuitedIn + suit][m_pairOf[i]][f] += weight;
            }
        }
    }
}

} // namespace tallyforge
