/*
 * Counts the showdowns of two weighted ranges on a full board in one sweep over the hands sorted
 * by value, instead of comparing every hand with every other. The sorted order depends only on the
 * board and the dead cards, not on the weights, so it is kept in a shared list, most recently used
 * first, and serves later calls with other ranges. The sweep reads its order without the lock,
 * since an order is not changed once it is built.
 */
#include "board_equity/river_showdowns.h"

#include "boards/hands.h"
#include "evaluator/evaluator.h"

#include <algorithm>
#include <array>
#include <list>
#include <memory>
#include <mutex>

namespace tallyforge {

namespace {

// Carries its two cards along, so that the sweep can index its sums by card without looking the
// hand up again.
struct RankedHand
{
    std::uint32_t rank; // the hand rank with the board
    std::uint16_t number;
    std::uint8_t first;
    std::uint8_t second;
};

// The hands of a river holding no board or dead card, ascending by value.
struct RiverOrder
{
    BoardType board = 0;
    BoardType dead = 0;
    std::vector<RankedHand> hands;
};

// Hands holding a board or dead card are left out here, so whatever weight a caller gives them is
// never read.
std::shared_ptr<const RiverOrder> sortRiver(BoardType board, BoardType dead)
{
    auto order = std::make_shared<RiverOrder>();
    order->board = board;
    order->dead = dead;
    const CardSum boardSum = cardSumOf(board);
    for (int h = 0; h < kHandCount; ++h) {
        const HandCards& cards = handCards(h);
        if ((cards.mask & (board | dead)) != 0)
            continue;
        order->hands.push_back({handRankOf(boardSum + kCardSums[cards.first] + kCardSums[cards.second]),
                                static_cast<std::uint16_t>(h), cards.first, cards.second});
    }
    // Hands of equal rank may come in any order: the sweep takes a run of them as a whole.
    std::sort(order->hands.begin(), order->hands.end(),
              [](const RankedHand& a, const RankedHand& b) { return a.rank < b.rank; });
    return order;
}

struct KeptRivers
{
    std::mutex mutex;
    std::list<std::shared_ptr<const RiverOrder>> rivers; // the most recent first
};

KeptRivers& keptRivers()
{
    static KeptRivers* const instance = new KeptRivers; // alive while calculations run
    return *instance;
}

std::shared_ptr<const RiverOrder> riverOrder(BoardType board, BoardType dead)
{
    KeptRivers& kept = keptRivers();
    {
        std::lock_guard<std::mutex> lock(kept.mutex);
        // Both must match, since the same board with other dead cards leaves other hands.
        const auto found = std::find_if(kept.rivers.begin(), kept.rivers.end(), [&](const auto& river) {
            return river->board == board && river->dead == dead;
        });
        if (found != kept.rivers.end()) {
            // Splicing moves the node to the front without copying it; the shared pointer is
            // copied for the caller while the lock is still held.
            kept.rivers.splice(kept.rivers.begin(), kept.rivers, found);
            return kept.rivers.front();
        }
    }
    std::shared_ptr<const RiverOrder> order = sortRiver(board, dead); // sorted outside the lock
    std::lock_guard<std::mutex> lock(kept.mutex);
    kept.rivers.push_front(order);
    // Dropping the oldest releases only the list's reference; a thread still sweeping that river
    // keeps it alive through its own pointer.
    if (kept.rivers.size() > kKeptRivers)
        kept.rivers.pop_back();
    return order;
}

} // namespace

ShowdownTally riverShowdowns(const WeightedHands& weights, BoardType board, BoardType dead)
{
    const std::shared_ptr<const RiverOrder> order = riverOrder(board, dead);
    const std::vector<RankedHand>& hands = order->hands;
    // Side-2 weight in all and by card, then the sweep: for each run of equal values, the side-2 weight below it
    // (the run's side-1 wins), then at it (ties), each less the hands sharing a card with the side-1 hand.
    std::int64_t side2Total = 0;
    std::array<std::int64_t, kDeckSize> side2ByCard{};
    for (const RankedHand& hand : hands) {
        const std::int64_t w2 = weights.weight2[hand.number];
        side2Total += w2;
        side2ByCard[hand.first] += w2;
        side2ByCard[hand.second] += w2;
    }
    std::int64_t below = 0;
    std::array<std::int64_t, kDeckSize> belowByCard{};
    std::int64_t wins = 0, ties = 0, losses = 0, total = 0;
    for (std::size_t start = 0; start < hands.size();) {
        std::size_t end = start;
        while (end < hands.size() && hands[end].rank == hands[start].rank)
            ++end;
        // Wins are taken before the run's own weights are added, so below holds strictly lower
        // hands. None of them has both of this hand's cards, so nothing is subtracted twice.
        for (std::size_t i = start; i < end; ++i) {
            const RankedHand& hand = hands[i];
            if (const std::int64_t w1 = weights.weight1[hand.number])
                wins += w1 * (below - belowByCard[hand.first] - belowByCard[hand.second]);
        }
        // The whole run goes in before any tie is read, so that each of its hands sees all its
        // equals, itself included.
        for (std::size_t i = start; i < end; ++i) {
            const std::int64_t w2 = weights.weight2[hands[i].number];
            below += w2;
            belowByCard[hands[i].first] += w2;
            belowByCard[hands[i].second] += w2;
        }
        for (std::size_t i = start; i < end; ++i) {
            const RankedHand& hand = hands[i];
            const std::int64_t w1 = weights.weight1[hand.number];
            if (w1 == 0)
                continue;
            // The hand itself is counted at both of its cards: added back once.
            const std::int64_t w2 = weights.weight2[hand.number];
            const std::int64_t notAbove = below - belowByCard[hand.first] - belowByCard[hand.second] + w2;
            // If side 2 gives this hand 2, a hand sharing its first card 3 and a disjoint one 5,
            // then 10 - 5 - 2 + 2 = 5: only the disjoint hand is met.
            const std::int64_t opponents = side2Total - side2ByCard[hand.first] - side2ByCard[hand.second] + w2;
            total += w1 * opponents;
            ties += w1 * notAbove;
            losses += w1 * (opponents - notAbove);
        }
        start = end;
    }
    ShowdownTally tally;
    tally.total = static_cast<std::uint64_t>(total);
    tally.wins1 = static_cast<std::uint64_t>(wins);
    // The sum in ties covers all hands not above, so the wins come off here; wins, ties and losses
    // then add up to the total.
    tally.ties = static_cast<std::uint64_t>(ties - wins);
    tally.wins2 = static_cast<std::uint64_t>(losses);
    return tally;
}

std::size_t keptRiverCount()
{
    KeptRivers& kept = keptRivers();
    std::lock_guard<std::mutex> lock(kept.mutex);
    return kept.rivers.size();
}

} // namespace tallyforge
