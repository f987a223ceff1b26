#include "board_equity/few_hands.h"

#include "board_equity/many_hands.h"

#include "boards/boards.h"
#include "boards/cancel.h"
#include "boards/suit_symmetry.h"
#include "text/cards_internal.h"

#include <algorithm>
#include <array>
#include <optional>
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

// The few's counts against the many, seen from the few, as the side each was listed on sees them.
struct FewCounts
{
    std::int64_t total = 0;
    std::int64_t fewWins = 0;
    std::int64_t ties = 0;

    void add(const FewCounts& other, std::int64_t times)
    {
        total += other.total * times;
        fewWins += other.fewWins * times;
        ties += other.ties * times;
    }

    ShowdownTally seenFrom(bool fewFirst) const
    {
        ShowdownTally tally;
        tally.total = static_cast<std::uint64_t>(total);
        tally.ties = static_cast<std::uint64_t>(ties);
        const auto manyWins = static_cast<std::uint64_t>(total - fewWins - ties);
        tally.wins1 = fewFirst ? static_cast<std::uint64_t>(fewWins) : manyWins;
        tally.wins2 = fewFirst ? manyWins : static_cast<std::uint64_t>(fewWins);
        return tally;
    }
};

// The few against the many on one board, each hand valued one by one: on a river, where each hand has one value, and
// where the many are so few that valuing them by rank pair sets up more than it saves (a hand against a hand).
constexpr std::size_t kManyValuedOneByOne = 16;

FewCounts playOneByOne(const std::vector<WeightedHand>& few, const std::vector<WeightedHand>& many,
                       BoardType completion)
{
    const CardSum sum = cardSumOf(completion);
    FewCounts counts;
    for (const WeightedHand& f : few) {
        if ((f.sum.cards & completion) != 0)
            continue;
        const std::uint32_t fewRank = handRankOf(sum + f.sum);
        for (const WeightedHand& hand : many) {
            if ((hand.sum.cards & (completion | f.sum.cards)) != 0)
                continue;
            const std::uint32_t rank = handRankOf(sum + hand.sum);
            const std::int64_t times = f.weight * hand.weight;
            counts.total += times;
            counts.fewWins += fewRank > rank ? times : 0;
            counts.ties += fewRank == rank ? times : 0;
        }
    }
    return counts;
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
    if (cardCount(board) == kBoardCardCount)
        return playOneByOne(few, many, board).seenFrom(fewFirst);
    const bool oneByOne = many.size() <= kManyValuedOneByOne;
    std::optional<ManyHands> byPair;
    if (!oneByOne)
        byPair.emplace(std::move(many), few, board);
    // One board per class of suit renamings that keep both sides and the cards, weighted by its class's size (a hand
    // against a range of all suits alike plays about half the boards).
    const std::vector<SuitPermutation> symmetries = findSuitSymmetries(weights, {board, dead}, {});
    const BoardClassWeights classWeight(symmetries);
    std::array<std::uint32_t, kFewHands> fewRanks{};
    FewCounts played;
    for (const BoardType completion : getBoardCompletions(board, dead)) {
        checkStop(stop);
        const std::int64_t boardWeight = classWeight(completion);
        if (boardWeight == 0)
            continue;
        if (oneByOne) {
            played.add(playOneByOne(few, many, completion), boardWeight);
            continue;
        }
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
            counts = byPair->meet<1>(fewRanks.data(), completion, boardSum);
            break;
        case 2:
            counts = byPair->meet<2>(fewRanks.data(), completion, boardSum);
            break;
        case 3:
            counts = byPair->meet<3>(fewRanks.data(), completion, boardSum);
            break;
        default:
            counts = byPair->meet<kFewHands>(fewRanks.data(), completion, boardSum);
            break;
        }
        for (std::size_t f = 0; f < few.size(); ++f) {
            if (fewRanks[f] == ManyHands::kUnvalued)
                continue;
            const std::int64_t times = few[f].weight * boardWeight;
            played.total += counts.met[f] * times;
            played.fewWins += counts.beaten[f] * times;
            played.ties += counts.tied[f] * times;
        }
    }
    return played.seenFrom(fewFirst);
}

} // namespace tallyforge
