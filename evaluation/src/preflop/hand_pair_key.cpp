// Positions in the hand-pair table (see hand_pair_table.h).

#include "preflop/hand_pair_table.h"

#include "boards/hands.h"
#include "evaluator/rank_masks.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tallyforge {

namespace {

constexpr int kRankTuples = kRankCount * kRankCount * kRankCount * kRankCount;
constexpr int kPatternCodes = 64; // three base-4 digits

// The pattern code of four suits: each renumbered by its first appearance, the last three digits in base 4.
constexpr int patternCode(const int (&suits)[4])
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
constexpr int keyPattern(const int (&ranks)[4], const int (&suits)[4])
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

constexpr int tupleOf(const int (&ranks)[4])
{
    return ((ranks[0] * kRankCount + ranks[1]) * kRankCount + ranks[2]) * kRankCount + ranks[3];
}

// Which of the six pairs of positions hold equal ranks: all that decides which patterns are keys.
constexpr int equalitiesOf(const int (&ranks)[4])
{
    int bits = 0;
    int bit = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j, ++bit)
            bits |= (ranks[i] == ranks[j] ? 1 : 0) << bit;
    return bits;
}

constexpr void suitsOfCode(int code, int (&suits)[4])
{
    suits[0] = 0;
    suits[1] = code >> 4;
    suits[2] = (code >> 2) & 3;
    suits[3] = code & 3;
}

// The patterns that are keys for ranks of these equalities: suits as numbered, four distinct cards, the smallest
// over the orders.
constexpr std::uint64_t keyPatterns(const int (&ranks)[4])
{
    std::uint64_t keys = 0;
    for (int code = 0; code < kPatternCodes; ++code) {
        int suits[4] = {};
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

// Built by the compiler: a first request pays nothing for it.
struct HandPairIndex
{
    std::array<std::uint64_t, 64> keysByEqualities{};
    std::array<std::int32_t, kRankTuples> offset{}; // first entry of each rank tuple
};

constexpr void ranksOfTuple(int t, int (&ranks)[4])
{
    ranks[0] = t / (kRankCount * kRankCount * kRankCount);
    ranks[1] = t / (kRankCount * kRankCount) % kRankCount;
    ranks[2] = t / kRankCount % kRankCount;
    ranks[3] = t % kRankCount;
}

// Each hand's higher rank first: the only tuples that have entries.
constexpr bool isOrdered(const int (&ranks)[4])
{
    return ranks[0] >= ranks[1] && ranks[2] >= ranks[3];
}

constexpr HandPairIndex buildHandPairIndex()
{
    HandPairIndex built;
    bool known[64] = {};
    std::int32_t next = 0;
    for (int t = 0; t < kRankTuples; ++t) {
        int ranks[4] = {};
        ranksOfTuple(t, ranks);
        const int equalities = equalitiesOf(ranks);
        if (!known[equalities]) {
            built.keysByEqualities[static_cast<std::size_t>(equalities)] = keyPatterns(ranks);
            known[equalities] = true;
        }
        built.offset[static_cast<std::size_t>(t)] = next;
        if (isOrdered(ranks))
            next += __builtin_popcountll(built.keysByEqualities[static_cast<std::size_t>(equalities)]);
    }
    return built;
}

constexpr HandPairIndex kHandPairIndex = buildHandPairIndex();
static_assert(kHandPairIndex.offset[kRankTuples - 1] + __builtin_popcountll(kHandPairIndex.keysByEqualities[63]) ==
                  kHandPairCount,
              "the index covers the hand-pair table");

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
    const HandPairIndex& index = kHandPairIndex;
    const std::uint64_t below = (std::uint64_t{1} << keyPattern(ranks, suits)) - 1;
    return index.offset[static_cast<std::size_t>(tupleOf(ranks))] +
           __builtin_popcountll(index.keysByEqualities[static_cast<std::size_t>(equalitiesOf(ranks))] & below);
}

HandPair handPairAt(int position)
{
    const HandPairIndex& index = kHandPairIndex;
    // The last tuple whose entries start at or before the position holds it (a tuple without entries starts
    // where the next one does).
    const int tuple =
        static_cast<int>(std::upper_bound(index.offset.begin(), index.offset.end(), position) - index.offset.begin()) -
        1;
    int ranks[4] = {};
    ranksOfTuple(tuple, ranks);
    std::uint64_t keys = index.keysByEqualities[static_cast<std::size_t>(equalitiesOf(ranks))];
    for (int skipped = position - index.offset[static_cast<std::size_t>(tuple)]; skipped > 0; --skipped)
        keys &= keys - 1;
    int suits[4] = {};
    suitsOfCode(__builtin_ctzll(keys), suits);
    int cards[4];
    for (int i = 0; i < 4; ++i)
        cards[i] = suits[i] * kRankCount + ranks[i];
    return {handNumber(cards[0], cards[1]), handNumber(cards[2], cards[3])};
}

} // namespace tallyforge
