#include "board_equity/few_hands.h"

#include "board_equity/many_hands.h"

#include "boards/boards.h"
#include "boards/cancel.h"
#include "boards/suit_symmetry.h"
#include "text/cards_internal.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tallyforge {

namespace {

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
    return std::min(listed(weights.weight1), listed(weights.weight2)) <= kFewHands;
}

ShowdownTally playFewHands(const WeightedHands& weights, BoardType board, BoardType dead, volatile bool& stop)
{
    // The few hands are valued one by one; the many by rank pair where they can make no flush.
    const bool fewFirst = listed(weights.weight1) <= listed(weights.weight2);
    const std::vector<WeightedHand> few = handsOf(fewFirst ? weights.weight1 : weights.weight2);
    std::vector<WeightedHand> many = handsOf(fewFirst ? weights.weight2 : weights.weight1);
    // A hand sharing a card with each of the few meets none of them.
    many.erase(std::remove_if(many.begin(), many.end(),
                              [&](const WeightedHand& hand) {
                                  return std::all_of(few.begin(), few.end(), [&](const WeightedHand& f) {
                                      return (f.sum.cards & hand.sum.cards) != 0;
                                  });
                              }),
               many.end());
    if (few.empty() || many.empty())
        return {}; // a side without a hand (all held by board or dead cards) meets nothing
    ManyHands manyHands(std::move(many), few, board);
    // One board per class of suit renamings that keep both sides and the cards, weighted by its class's size (a hand
    // against a range of all suits alike plays about half the boards).
    const std::vector<SuitPermutation> symmetries = findSuitSymmetries(weights, {board, dead}, {});
    const BoardClassWeights classWeight(symmetries);
    std::array<std::uint32_t, kFewHands> fewRanks{};
    std::int64_t total = 0, fewWins = 0, ties = 0;
    for (const BoardType completion : getBoardCompletions(board, dead)) {
        checkStop(stop);
        const std::int64_t boardWeight = classWeight(completion);
        if (boardWeight == 0)
            continue;
        const CardSum boardSum = cardSumOf(completion);
        bool anyValued = false;
        for (std::size_t f = 0; f < few.size(); ++f) {
            fewRanks[f] =
                (few[f].sum.cards & completion) != 0 ? ManyHands::kUnvalued : handRankOf(boardSum + few[f].sum);
            anyValued |= fewRanks[f] != ManyHands::kUnvalued;
        }
        if (!anyValued)
            continue;
        // The loop over the many unrolled for the count of the few.
        BoardCounts counts;
        switch (few.size()) {
        case 1:
            counts = manyHands.meet<1>(fewRanks.data(), completion, boardSum);
            break;
        case 2:
            counts = manyHands.meet<2>(fewRanks.data(), completion, boardSum);
            break;
        case 3:
            counts = manyHands.meet<3>(fewRanks.data(), completion, boardSum);
            break;
        default:
            counts = manyHands.meet<kFewHands>(fewRanks.data(), completion, boardSum);
            break;
        }
        for (std::size_t f = 0; f < few.size(); ++f) {
            if (fewRanks[f] == ManyHands::kUnvalued)
                continue;
            const std::int64_t times = few[f].weight * boardWeight;
            total += counts.met[f] * times;
            fewWins += counts.beaten[f] * times;
            ties += counts.tied[f] * times;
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
