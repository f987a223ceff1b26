#pragma once
// Pieces of the board sweeps (showdown.h, token_pair_sweep.h): which hands may hold a flush on a board, and the
// sort of a board's items by showdown rank.

#include "evaluator/evaluator.h"
#include "boards/hands.h"

#include <cstdint>
#include <vector>

namespace tallyforge {

// A suit with three or more board cards: the hands with enough cards of it may hold a flush.
struct FlushThreat
{
    BoardType suit = 0;
    int cardsNeeded = 3;

    bool reaches(BoardType hand) const { return __builtin_popcountll(hand & suit) >= cardsNeeded; }
};

inline FlushThreat flushThreatOf(BoardType board)
{
    constexpr BoardType kSuitCards = (BoardType{1} << 13) - 1;
    FlushThreat threat;
    for (int suit = 0; suit < 4; ++suit) {
        const BoardType suitCards = kSuitCards << (13 * suit);
        const int onBoard = __builtin_popcountll(board & suitCards);
        if (onBoard >= 3) {
            threat.suit = suitCards;
            threat.cardsNeeded = 5 - onBoard;
        }
    }
    return threat;
}

// A sort key: the showdown rank above an item number (a rank-pair group, or groups + hand position).
constexpr int kItemBits = 11;
constexpr std::uint32_t kItemMask = (1u << kItemBits) - 1;
static_assert(kHandCount + 91 <= (1 << kItemBits), "items (91 rank pairs, then hands) fit below the rank");

inline std::uint32_t itemKey(const CardSum& sevenCards, std::uint32_t item)
{
    return handRankOf(sevenCards) << kItemBits | item;
}

// The first n keys of `keys` in order into `sorted` (both at least n long; `keys` is scratch): two stable counting
// passes of 7 bits over the rank part, short lists (where the passes' fixed cost would dominate) by insertion.
inline void sortItemKeys(std::vector<std::uint32_t>& keys, std::vector<std::uint32_t>& sorted, std::uint32_t n)
{
    constexpr std::uint32_t kShortList = 48;
    constexpr int kDigitBits = 7;
    constexpr std::uint32_t kDigitMask = (1u << kDigitBits) - 1;
    static_assert(2 * kDigitBits >= kHandRankBits, "two counting passes cover the rank");
    if (n <= kShortList) {
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t key = keys[i];
            std::uint32_t j = i;
            for (; j > 0 && sorted[j - 1] > key; --j)
                sorted[j] = sorted[j - 1];
            sorted[j] = key;
        }
        return;
    }
    std::uint32_t low[1u << kDigitBits] = {};
    std::uint32_t high[1u << kDigitBits] = {};
    for (std::uint32_t i = 0; i < n; ++i) {
        ++low[(keys[i] >> kItemBits) & kDigitMask];
        ++high[keys[i] >> (kItemBits + kDigitBits)];
    }
    std::uint32_t lowSum = 0;
    std::uint32_t highSum = 0;
    for (std::uint32_t d = 0; d <= kDigitMask; ++d) {
        const std::uint32_t l = low[d];
        const std::uint32_t h = high[d];
        low[d] = lowSum;
        high[d] = highSum;
        lowSum += l;
        highSum += h;
    }
    for (std::uint32_t i = 0; i < n; ++i)
        sorted[low[(keys[i] >> kItemBits) & kDigitMask]++] = keys[i];
    for (std::uint32_t i = 0; i < n; ++i)
        keys[high[sorted[i] >> (kItemBits + kDigitBits)]++] = sorted[i];
    keys.swap(sorted);
}

} // namespace tallyforge
