#include "board_equity/few_hands.h"

#include "boards/boards.h"
#include "boards/cancel.h"
#include "dead_cards/token_pairs_by_ranks.h"
#include "evaluator/value_sort.h"
#include "text/cards_internal.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tallyforge {

namespace {

constexpr std::size_t kFewHands = 4;
constexpr std::size_t kFewPairsByRanks = 32;

struct WeightedHand
{
    CardSum sum;
    std::uint16_t number;
    std::int64_t weight;
};

std::vector<WeightedHand> handsOf(const std::array<std::int32_t, kHandCount>& side)
{
    std::vector<WeightedHand> hands;
    for (int h = 0; h < kHandCount; ++h) {
        if (side[h] != 0) {
            const HandCards& cards = handCards(h);
            hands.push_back({kCardSums[cards.first] + kCardSums[cards.second], static_cast<std::uint16_t>(h), side[h]});
        }
    }
    return hands;
}

std::size_t listed(const std::array<std::int32_t, kHandCount>& side)
{
    return static_cast<std::size_t>(std::count_if(side.begin(), side.end(), [](std::int32_t w) { return w != 0; }));
}

} // namespace

bool worthPlayingFewHands(const WeightedHands& weights, BoardType board)
{
    const int cards = cardCount(board);
    if (cards < 3)
        return false;
    const std::size_t few = std::min(listed(weights.weight1), listed(weights.weight2));
    const std::size_t many = std::max(listed(weights.weight1), listed(weights.weight2));
    if (few > kFewHands)
        return false;
    return cards > 3 || few == 0 || !countsByRanks(board) || few * many <= kFewPairsByRanks;
}

ShowdownTally playFewHands(const WeightedHands& weights, BoardType board, BoardType dead, volatile bool& stop)
{
    // The few hands are valued one by one; the many by rank pair where they can make no flush.
    const bool fewFirst = listed(weights.weight1) <= listed(weights.weight2);
    const std::vector<WeightedHand> few = handsOf(fewFirst ? weights.weight1 : weights.weight2);
    const std::vector<WeightedHand> many = handsOf(fewFirst ? weights.weight2 : weights.weight1);
    if (few.empty() || many.empty())
        return {}; // a side without a hand (all held by board or dead cards) meets nothing
    std::vector<std::uint8_t> rankPairs(many.size());
    for (std::size_t i = 0; i < many.size(); ++i)
        rankPairs[i] = static_cast<std::uint8_t>(rankPairOfHand(many[i].number));
    constexpr std::uint32_t kUnvalued = ~0u;
    std::array<std::uint32_t, 13 * 13> pairRank{};
    std::array<std::uint32_t, kFewHands> fewRanks{};
    std::int64_t total = 0, fewWins = 0, ties = 0;
    for (const BoardType completion : getBoardCompletions(board, dead)) {
        checkStop(stop);
        const CardSum boardSum = cardSumOf(completion);
        const FlushThreat flush = flushThreatOf(completion);
        for (std::size_t f = 0; f < few.size(); ++f)
            fewRanks[f] = (few[f].sum.cards & completion) != 0 ? kUnvalued : handRankOf(boardSum + few[f].sum);
        pairRank.fill(kUnvalued);
        for (std::size_t i = 0; i < many.size(); ++i) {
            const WeightedHand& hand = many[i];
            if ((hand.sum.cards & completion) != 0)
                continue;
            std::uint32_t rank;
            if (flush.reaches(hand.sum.cards)) {
                rank = handRankOf(boardSum + hand.sum);
            } else {
                std::uint32_t& shared = pairRank[rankPairs[i]];
                if (shared == kUnvalued)
                    shared = handRankOf(boardSum + hand.sum);
                rank = shared;
            }
            for (std::size_t f = 0; f < few.size(); ++f) {
                if (fewRanks[f] == kUnvalued || (few[f].sum.cards & hand.sum.cards) != 0)
                    continue;
                const std::int64_t pairs = few[f].weight * hand.weight;
                total += pairs;
                fewWins += fewRanks[f] > rank ? pairs : 0;
                ties += fewRanks[f] == rank ? pairs : 0;
            }
        }
    }
    ShowdownTally tally;
    tally.total = static_cast<std::uint64_t>(total);
    tally.ties = static_cast<std::uint64_t>(ties);
    const auto manyWins = static_cast<std::uint64_t>(total - fewWins - ties);
    tally.wins1 = fewFirst ? static_cast<std::uint64_t>(fewWins) : manyWins;
    tally.wins2 = fewFirst ? manyWins : static_cast<std::uint64_t>(fewWins);
    return tally;
}

} // namespace tallyforge
