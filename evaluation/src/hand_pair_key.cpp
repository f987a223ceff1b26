// Positions in the hand-pair table (see hand_pair_table.h).

#include "hand_pair_table.h"

#include "hands.h"
#include "rank_masks.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tallyforge {

namespace {

constexpr int kRankTuples = kRankCount * kRankCount * kRankCount * kRankCount;
constexpr int kPatternCodes = 64; // three base-4 digits

// The pattern code of four suits: each renumbered by its first appearance, the last three digits in base 4.
int patternCode(const int (&suits)[4])
{
    int label[4] = {-1, -1, -1, -1};
    int next = 0;
    int code = 0;
    for (int i = 0; i < 4; ++i) {
        int& l = label[suits[i]];
        if (l < 0)
            l = next++;
        if (i > 0)
            code = code * 4 + l;
    }
    return code;
}

// The key's pattern of four cards in order, each hand's higher card first: the smallest over the orders of a
// hand of equal ranks.
int keyPattern(const int (&ranks)[4], const int (&suits)[4])
{
    int best = patternCode(suits);
    for (int swaps = 1; swaps < 4; ++swaps) {
        const bool first = (swaps & 1) != 0;
        const bool second = (swaps & 2) != 0;
        if ((first && ranks[0] != ranks[1]) || (second && ranks[2] != ranks[3]))
            continue;
        const int swapped[4] = {suits[first ? 1 : 0], suits[first ? 0 : 1], suits[second ? 3 : 2],
                                suits[second ? 2 : 3]};
        best = std::min(best, patternCode(swapped));
    }
    return best;
}

int tupleOf(const int (&ranks)[4])
{
    return ((ranks[0] * kRankCount + ranks[1]) * kRankCount + ranks[2]) * kRankCount + ranks[3];
}

// Which of the six pairs of positions hold equal ranks: all that decides which patterns are keys.
int equalitiesOf(const int (&ranks)[4])
{
    int bits = 0;
    int bit = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j, ++bit)
            bits |= (ranks[i] == ranks[j] ? 1 : 0) << bit;
    return bits;
}

void suitsOfCode(int code, int (&suits)[4])
{
    suits[0] = 0;
    suits[1] = code >> 4;
    suits[2] = (code >> 2) & 3;
    suits[3] = code & 3;
}

// The patterns that are keys for ranks of these equalities: suits as numbered, four distinct cards, the smallest
// over the orders.
std::uint64_t keyPatterns(const int (&ranks)[4])
{
    std::uint64_t keys = 0;
    for (int code = 0; code < kPatternCodes; ++code) {
        int suits[4];
        suitsOfCode(code, suits);
        if (patternCode(suits) != code)
            continue; // not numbered by first appearance
        bool distinct = true;
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                distinct = distinct && !(ranks[i] == ranks[j] && suits[i] == suits[j]);
        if (distinct && keyPattern(ranks, suits) == code)
            keys |= std::uint64_t{1} << code;
    }
    return keys;
}

struct HandPairIndex
{
    std::array<std::uint64_t, 64> keysByEqualities{};
    std::vector<std::uint8_t> equalities = std::vector<std::uint8_t>(kRankTuples);
    std::vector<std::int32_t> offset = std::vector<std::int32_t>(kRankTuples);  // first entry of each rank tuple
    std::vector<std::uint8_t> ordered = std::vector<std::uint8_t>(kRankTuples); // each hand's higher rank first
};

const HandPairIndex& handPairIndex()
{
    static const HandPairIndex index = [] {
        HandPairIndex built;
        std::array<bool, 64> known{};
        std::int32_t next = 0;
        for (int t = 0; t < kRankTuples; ++t) {
            const int ranks[4] = {t / (kRankCount * kRankCount * kRankCount),
                                  t / (kRankCount * kRankCount) % kRankCount, t / kRankCount % kRankCount,
                                  t % kRankCount};
            const int equalities = equalitiesOf(ranks);
            if (!known[equalities]) {
                built.keysByEqualities[equalities] = keyPatterns(ranks);
                known[equalities] = true;
            }
            built.equalities[t] = static_cast<std::uint8_t>(equalities);
            built.offset[t] = next;
            built.ordered[t] = ranks[0] >= ranks[1] && ranks[2] >= ranks[3];
            if (built.ordered[t])
                next += __builtin_popcountll(built.keysByEqualities[equalities]);
        }
        return built;
    }();
    return index;
}

} // namespace

int handPairPosition(int hand1, int hand2)
{
    const HandCards& x = handCards(hand1);
    const HandCards& y = handCards(hand2);
    if ((x.mask & y.mask) != 0)
        return -1;
    int cards[4] = {x.first, x.second, y.first, y.second};
    if (cards[0] % kRankCount < cards[1] % kRankCount)
        std::swap(cards[0], cards[1]);
    if (cards[2] % kRankCount < cards[3] % kRankCount)
        std::swap(cards[2], cards[3]);
    int ranks[4];
    int suits[4];
    for (int i = 0; i < 4; ++i) {
        ranks[i] = cards[i] % kRankCount;
        suits[i] = cards[i] / kRankCount;
    }
    const HandPairIndex& index = handPairIndex();
    const int tuple = tupleOf(ranks);
    const std::uint64_t below = (std::uint64_t{1} << keyPattern(ranks, suits)) - 1;
    return index.offset[tuple] + __builtin_popcountll(index.keysByEqualities[index.equalities[tuple]] & below);
}

HandPair handPairAt(int position)
{
    const HandPairIndex& index = handPairIndex();
    // The last tuple whose entries start at or before the position holds it (a tuple without entries starts
    // where the next one does).
    const int tuple =
        static_cast<int>(std::upper_bound(index.offset.begin(), index.offset.end(), position) - index.offset.begin()) -
        1;
    std::uint64_t keys = index.keysByEqualities[index.equalities[tuple]];
    for (int skipped = position - index.offset[tuple]; skipped > 0; --skipped)
        keys &= keys - 1;
    int suits[4];
    suitsOfCode(__builtin_ctzll(keys), suits);
    const int ranks[4] = {tuple / (kRankCount * kRankCount * kRankCount),
                          tuple / (kRankCount * kRankCount) % kRankCount, tuple / kRankCount % kRankCount,
                          tuple % kRankCount};
    int cards[4];
    for (int i = 0; i < 4; ++i)
        cards[i] = suits[i] * kRankCount + ranks[i];
    return {handNumber(cards[0], cards[1]), handNumber(cards[2], cards[3])};
}

} // namespace tallyforge
