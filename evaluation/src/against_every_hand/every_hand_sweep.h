#pragma once
// Every hand against all others on one board at a time, each valued once: the hands are sorted by value and an upward
// sweep keeps the number of those below, in all and by card, so a hand's opponents below it are those less the ones
// holding either of its cards (the hand itself, holding both, taken out twice).

#include "evaluator/evaluator.h"
#include "boards/hands.h"
#include "evaluator/value_sort.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tallyforge {

// By hand: the showdowns won, not lost and all against every hand without a dead card, summed over boards.
struct HandCounts
{
    std::array<std::uint64_t, kHandCount> wins{};
    std::array<std::uint64_t, kHandCount> notLost{};
    std::array<std::uint64_t, kHandCount> total{};
};

class EveryHandSweep
{
public:
    // The hands without a card of `dead` play.
    explicit EveryHandSweep(BoardType dead)
    {
        for (int h = 0; h < kHandCount; ++h)
            if ((handCards(h).mask & dead) == 0)
                live_.push_back(static_cast<std::uint16_t>(h));
        keys_.resize(live_.size());
        sorted_.resize(live_.size());
    }

    // Adds each hand's showdowns on `board` against the others (sharing no card with it or the board).
    void play(BoardType board, HandCounts& counts)
    {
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

} // namespace tallyforge
