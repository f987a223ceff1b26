#include "board_equity/hand_tallies.h"

#include "boards/boards.h"
#include "boards/suit_symmetry.h"
#include "dead_cards/token_pairs_by_ranks.h"
#include "text/cards_internal.h"

#include <algorithm>
#include <memory>

namespace tallyforge {

namespace {

// A renaming moves a hand's share of the boards played to its image; the renamings keep the side's weights, so a
// listed hand's images are listed and the sum over them is the hand's own count that many times.
std::vector<HandTally> ownCounts(const std::vector<HandTally>& counted, const std::vector<bool>& listed,
                                 const std::vector<SuitPermutation>& symmetries)
{
    std::vector<HandTally> own(kHandCount);
    const auto renamings = static_cast<std::uint64_t>(symmetries.size());
    for (int h = 0; h < kHandCount; ++h) {
        if (!listed[static_cast<std::size_t>(h)])
            continue;
        HandTally sum;
        for (const SuitPermutation& renaming : symmetries) {
            const HandTally& image = counted[static_cast<std::size_t>(permuteHand(h, renaming))];
            sum.wins += image.wins;
            sum.ties += image.ties;
            sum.losses += image.losses;
        }
        own[static_cast<std::size_t>(h)] = {sum.wins / renamings, sum.ties / renamings, sum.losses / renamings};
    }
    return own;
}

// The completions of `board` a pair of hands meets: those holding no card of the board, the dead cards or the hands.
std::uint64_t boardsAPairMeets(BoardType board, BoardType dead)
{
    const int free = kDeckSize - cardCount(board | dead) - 4;
    const int missing = 5 - cardCount(board);
    std::uint64_t boards = 1;
    for (int k = 1; k <= missing; ++k)
        boards = boards * static_cast<std::uint64_t>(free - missing + k) / static_cast<std::uint64_t>(k);
    return boards;
}

// Each listed hand's losses against `side`: its pairs with the side's hands sharing no card with it, each meeting
// `boards` boards, less its wins and ties (the side lists no hand holding a board or dead card).
void addLosses(std::vector<HandTally>& counts, const std::vector<bool>& listed,
               const std::array<std::int32_t, kHandCount>& side, std::uint64_t boards)
{
    std::uint64_t total = 0;
    std::array<std::uint64_t, kDeckSize> byCard{};
    for (int h = 0; h < kHandCount; ++h) {
        const auto w = static_cast<std::uint64_t>(side[static_cast<std::size_t>(h)]);
        total += w;
        byCard[handCards(h).first] += w;
        byCard[handCards(h).second] += w;
    }
    for (int h = 0; h < kHandCount; ++h) {
        if (!listed[static_cast<std::size_t>(h)])
            continue;
        HandTally& hand = counts[static_cast<std::size_t>(h)];
        // The hand itself is counted at both of its cards: added back once.
        const std::uint64_t opponents = total - byCard[handCards(h).first] - byCard[handCards(h).second] +
                                        static_cast<std::uint64_t>(side[static_cast<std::size_t>(h)]);
        hand.losses = opponents * boards - hand.wins - hand.ties;
    }
}

} // namespace

CountedByHand countCompletionsByHand(const WeightedHands& weights, BoardType board, BoardType dead, int edited,
                                     volatile bool& stop)
{
    const auto listedOn = [](const std::array<std::int32_t, kHandCount>& side) {
        return std::count_if(side.begin(), side.end(), [](std::int32_t w) { return w != 0; });
    };
    const auto listed1 = listedOn(weights.weight1);
    const auto listed2 = listedOn(weights.weight2);
    const bool byRanks = countsByRanks(board);
    const int side = !byRanks && edited != 0 ? edited : listed2 < listed1 ? 2 : 1;
    // The side counted plays as side 1.
    ShowdownEnumeration enumeration;
    enumeration.weights = weights;
    if (side == 2)
        std::swap(enumeration.weights.weight1, enumeration.weights.weight2);
    enumeration.symmetries = findSuitSymmetries(enumeration.weights, {board, dead}, {});
    enumeration.avoidCards = dead;
    auto completions = std::make_shared<const std::vector<BoardType>>(getBoardCompletions(board, dead));
    enumeration.countPerHand = (!byRanks || 2 * std::min(listed1, listed2) <= std::max(listed1, listed2)) &&
                               everyHandFits(weights, completions->size());
    enumeration.countEveryHand = true;
    const ShowdownEnumerationResult result = enumerateShowdowns(enumeration, std::move(completions), stop);
    CountedByHand counted;
    counted.total = result.tally;
    if (enumeration.countPerHand) {
        HandTallies& hands = counted.hands.emplace();
        hands.side = side;
        hands.excluded = board | dead;
        hands.listed.resize(kHandCount);
        for (std::size_t h = 0; h < kHandCount; ++h)
            hands.listed[h] = enumeration.weights.weight1[h] != 0 || enumeration.weights.weight2[h] != 0;
        hands.counts = ownCounts(result.perHand, hands.listed, enumeration.symmetries);
        hands.againstCounted = ownCounts(result.perHandAgainstSide1, hands.listed, enumeration.symmetries);
        // The losses, then the total from side 1's hands.
        const std::uint64_t boards = boardsAPairMeets(board, dead);
        addLosses(hands.counts, hands.listed, enumeration.weights.weight2, boards);
        addLosses(hands.againstCounted, hands.listed, enumeration.weights.weight1, boards);
        counted.total = ShowdownTally{};
        for (std::size_t h = 0; h < kHandCount; ++h) {
            const auto weight = static_cast<std::uint64_t>(enumeration.weights.weight1[h]);
            counted.total.total += weight * hands.counts[h].total();
            counted.total.wins1 += weight * hands.counts[h].wins;
            counted.total.ties += weight * hands.counts[h].ties;
            counted.total.wins2 += weight * hands.counts[h].losses;
        }
    }
    if (side == 2)
        std::swap(counted.total.wins1, counted.total.wins2);
    return counted;
}

namespace {

// The hands of `token` by `counts`, seen from side 1: from the hands when they are on side 1.
std::optional<ShowdownTally> tokenCounts(const HandTallies& hands, const std::vector<HandTally>& counts,
                                         const RangeToken& token, bool onSide1)
{
    HandTally sum;
    for (std::uint16_t h : handsOfToken(token, hands.excluded)) {
        if (!hands.listed[h])
            return std::nullopt;
        sum.wins += counts[h].wins;
        sum.ties += counts[h].ties;
        sum.losses += counts[h].losses;
    }
    ShowdownTally tally;
    tally.total = sum.total();
    tally.ties = sum.ties;
    tally.wins1 = onSide1 ? sum.wins : sum.losses;
    tally.wins2 = onSide1 ? sum.losses : sum.wins;
    return tally;
}

} // namespace

std::optional<ShowdownTally> tokenAgainstOtherSide(const HandTallies& hands, const RangeToken& token)
{
    return tokenCounts(hands, hands.counts, token, hands.side == 1);
}

std::optional<ShowdownTally> tokenAgainstCountedSide(const HandTallies& hands, const RangeToken& token)
{
    if (hands.againstCounted.empty())
        return std::nullopt;
    return tokenCounts(hands, hands.againstCounted, token, hands.side != 1);
}

} // namespace tallyforge
