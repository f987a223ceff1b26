/*
 * Corrects tallies of rows of hands against every live hand for the boards holding three or more
 * dead cards, by inclusion and exclusion over the subsets of those cards. Each board is valued
 * once for all live hands together, and its counts by hand go into a sum to add or a sum to take
 * away, by the size of the subset. The rows are looked up in the two sums only after the last
 * board, so rows sharing a hand need no further boards.
 */
#include "dead_cards_boards_against_all.h"

#include "cancel.h"
#include "value_sort.h"

#include <array>
#include <memory>

namespace tallyforge {

namespace {

// By hand: the showdowns won, not lost and all against every hand without a dead card, summed over boards.
struct HandCounts
{
    std::array<std::uint64_t, kHandCount> wins{};
    std::array<std::uint64_t, kHandCount> notLost{};
    std::array<std::uint64_t, kHandCount> total{};
};

// The buffers are sized once for the live hands and overwritten by each board, so an object can
// play only one board at a time.
class BoardSweep
{
public:
    explicit BoardSweep(BoardType dead)
    {
        for (int h = 0; h < kHandCount; ++h)
            if ((handCards(h).mask & dead) == 0)
                live_.push_back(static_cast<std::uint16_t>(h));
        keys_.resize(live_.size());
        sorted_.resize(live_.size());
    }

    void play(BoardType board, HandCounts& counts)
    {
        // The hands are walked from the lowest value up, in groups of equal value. `below` and
        // `byCard` cover the hands passed so far, so a hand's opponents come from subtraction
        // instead of a loop over pairs.
        const CardSum boardSum = cardSumOf(board);
        std::uint32_t n = 0;
        for (std::uint16_t h : live_) {
            const HandCards& cards = handCards(h);
            if ((cards.mask & board) == 0)
                keys_[n++] = itemKey(boardSum + kCardSums[cards.first] + kCardSums[cards.second], h);
        }
        sortItemKeys(keys_, sorted_, n);
        std::uint32_t below = 0;
        std::array<std::uint32_t, kDeckSize> byCard{};
        for (std::uint32_t start = 0; start < n;) {
            std::uint32_t end = start;
            const std::uint32_t value = sorted_[start] >> kItemBits;
            while (end < n && (sorted_[end] >> kItemBits) == value)
                ++end;
            // Must run before the group joins `below`, or ties would count as wins. Nothing is
            // subtracted twice here: only the hand itself holds both its cards, and it is not in
            // yet.
            for (std::uint32_t k = start; k < end; ++k) {
                const HandCards& cards = handCards(sorted_[k] & kItemMask);
                counts.wins[sorted_[k] & kItemMask] += below - byCard[cards.first] - byCard[cards.second];
            }
            for (std::uint32_t k = start; k < end; ++k) {
                const HandCards& cards = handCards(sorted_[k] & kItemMask);
                ++below;
                ++byCard[cards.first];
                ++byCard[cards.second];
            }
            // The hand itself is among those at its value and was taken out twice.
            for (std::uint32_t k = start; k < end; ++k) {
                const HandCards& cards = handCards(sorted_[k] & kItemMask);
                counts.notLost[sorted_[k] & kItemMask] += below - byCard[cards.first] - byCard[cards.second] + 1;
            }
            start = end;
        }
        // `byCard` now covers all n hands. With three dead cards, all on the board, 47 cards make
        // 1081 hands, 46 holding any one card: 1081 - 46 - 46 + 1 = 990 opponents.
        for (std::uint32_t k = 0; k < n; ++k) {
            const HandCards& cards = handCards(sorted_[k] & kItemMask);
            counts.total[sorted_[k] & kItemMask] += n - byCard[cards.first] - byCard[cards.second] + 1;
        }
    }

private:
    std::vector<std::uint16_t> live_;
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint32_t> sorted_;
};

// Every board holding all of `held`, the rest from the other cards.
template <typename Play> void forEachBoardHolding(BoardType held, Play&& play)
{
    // Cards are added in ascending order, so each board comes up once. `held` may have at most
    // five cards, as the recursion ends only at left == 0.
    auto fill = [&](auto& self, BoardType board, int first, int left) -> void {
        if (left == 0) {
            play(board);
            return;
        }
        for (int card = first; card <= kDeckSize - left; ++card)
            if ((held >> card & 1) == 0)
                self(self, board | BoardType{1} << card, card + 1, left - 1);
    };
    fill(fill, held, 0, 5 - __builtin_popcountll(held));
}

} // namespace

void addDeadCardBoardsAgainstAll(const std::vector<RangeToken>& rows, BoardType dead,
                                 std::vector<ShowdownTally>& tallies, volatile bool& stop)
{
    std::vector<int> cards;
    for (BoardType rest = dead; rest != 0; rest &= rest - 1)
        cards.push_back(__builtin_ctzll(rest));
    BoardSweep sweep(dead);
    auto added = std::make_unique<HandCounts>();
    auto takenAway = std::make_unique<HandCounts>();
    for (unsigned subset = 1; subset < (1u << cards.size()); ++subset) {
        if (__builtin_popcount(subset) < 3)
            continue;
        BoardType held = 0;
        for (std::size_t k = 0; k < cards.size(); ++k)
            if (subset & (1u << k))
                held |= BoardType{1} << cards[k];
        // A board comes up once for each subset of its dead cards: with three it is taken away
        // once, with four it nets 1 - 4 = -3, with five 5 - 10 - 1 = -6.
        HandCounts& counts = __builtin_popcount(subset) % 2 == 0 ? *added : *takenAway;
        forEachBoardHolding(held, [&](BoardType board) {
            checkStop(stop);
            sweep.play(board, counts);
        });
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::uint16_t h : handsOfToken(rows[r], dead)) {
            ShowdownTally part;
            // At least as much is taken away as added, so these unsigned differences wrap and
            // stand for negative counts.
            part.total = added->total[h] - takenAway->total[h];
            part.wins1 = added->wins[h] - takenAway->wins[h];
            part.ties = (added->notLost[h] - takenAway->notLost[h]) - part.wins1;
            part.wins2 = part.total - part.wins1 - part.ties;
            tallies[r] += part;
        }
    }
}

} // namespace tallyforge
