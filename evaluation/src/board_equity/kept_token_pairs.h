#pragma once
// Counts of pairs of range tokens (a side-1 token against a side-2 token), kept between requests for a board and
// dead cards. A view asks again and again with the same board and dead cards while the player adds, removes and adds
// again a class or a combination; a request's count is the sum of its pairs of tokens, so it counts only the pairs no
// earlier request held: a token added costs that token against the other range, a token removed or added again costs
// nothing. A single combination is a token of its own, so its counts are those of a pair of hands.
//
// A request counted afresh hand by hand leaves each hand's counts of one side (hand_tallies.h), kept beside the pairs:
// a token taken from or put back on that side costs none of its pairs.
//
// Layout: per board and dead-card set, a table from the pair of token numbers to the pair's counts (kept_pair_table.h),
// at most 80 bytes a pair; the sets used most recently are kept, within a budget of pairs for all of them.

#include "board_equity/hand_tallies.h"
#include "text/range_tokens.h"
#include "evaluator/showdown.h"

#include <functional>
#include <memory>
#include <vector>

namespace tallyforge {

struct KeptPairsKey
{
    BoardType board = 0; // 0 preflop
    BoardType dead = 0;

    bool operator==(const KeptPairsKey& other) const { return board == other.board && dead == other.dead; }
};

// Counts every pair of `rows` × `columns`, by row * columns + column, seen from the row.
using CountTokenPairs = std::function<std::vector<ShowdownTally>(const std::vector<RangeToken>& rows,
                                                                 const std::vector<RangeToken>& columns)>;

// Each token of `tokens1` against all of `tokens2` (a token listed twice counts twice, no token counts nothing): the
// pairs kept under `key`, the others counted by `count` and kept (when `keep`). A given `stop` is polled while the
// grid of pairs is looked up: every combination against every one is 1.8 million pairs.
std::vector<ShowdownTally> talliesByTokenPairs(const std::vector<RangeToken>& tokens1,
                                               const std::vector<RangeToken>& tokens2, const KeptPairsKey& key,
                                               bool keep, const CountTokenPairs& count, volatile bool* stop = nullptr);

// What counting a request afresh leaves: its total and, when it was counted hand by hand, each hand's counts.
struct AfreshCount
{
    ShowdownTally total;
    std::shared_ptr<const HandTallies> hands; // none when counted otherwise
};

// All of `tokens1` against all of `tokens2`, whichever of these counts fewer pairs: the total of the last request
// under `key` mended by the pairs of the tokens added or taken away since (kept, or counted by `count` and kept), or
// the total of the last request counted afresh under `key` hand by hand, mended by the tokens changed on the counted
// side (their hands against the other side) and on the other side (their pairs with the counted side's tokens); a
// count afresh by `countAll(edited)` where neither applies or the pairs to count cost more than that
// (`cheaperToCount`); `edited` is the side changed alone since the last request (1 or 2), else 0. For the first
// request, which has every pair to count, a plain count of all pairs at once is quicker than pair by pair.
ShowdownTally totalByMendingLastRequest(const std::vector<RangeToken>& tokens1, const std::vector<RangeToken>& tokens2,
                                        const KeptPairsKey& key, const CountTokenPairs& count,
                                        const std::function<bool(std::size_t pairs)>& cheaperToCount,
                                        const std::function<AfreshCount(int edited)>& countAll);

// The budget: the pairs kept in all, about 5 MB, in at most so many boards and dead-card sets (each also keeping its
// last request: the numbers of its tokens), the hands' counts (32 KB) in the most recent few of them.
constexpr std::size_t kKeptTokenPairs = std::size_t{1} << 16;
constexpr std::size_t kKeptSets = 64;
constexpr std::size_t kKeptHandSets = 8;

// The number of boards and dead-card sets kept, for the tests of the budget.
std::size_t keptTokenPairSets();

// The number of pairs kept in all, for the tests of the budget.
std::size_t keptTokenPairCount();

// The number of sets keeping hands' counts, for the tests of the budget.
std::size_t keptHandCountSets();

} // namespace tallyforge
