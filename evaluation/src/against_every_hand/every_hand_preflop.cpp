/*
 * Gives each token's showdowns against every hand without a dead card, over the boards without
 * one, and remembers them between calls. A request is reduced to its distinct tokens, those
 * already stored for the same dead cards are copied out, and only the rest are counted and then
 * stored. Counting starts from all boards and corrects for those holding dead cards by inclusion
 * and exclusion. The store is shared by all callers behind one mutex, which is not held while
 * counting.
 */
#include "against_every_hand/every_hand_preflop.h"

#include "against_every_hand/dead_card_against_all.h"
#include "against_every_hand/dead_cards_boards_against_all.h"
#include "against_every_hand/dead_pairs_against_all.h"
#include "preflop/token_pair_tallies.h"

#include <algorithm>
#include <array>
#include <list>
#include <mutex>

namespace tallyforge {

namespace {

// The counts of side-1 tokens against every hand, by dead-card set (the most recent first) and token number: a
// player editing a range against every hand adds a token at a time.
constexpr std::size_t kKeptDeadSets = 8;

// Both vectors have kTokenNumbers entries and are indexed by tokenNumber. An entry of `byToken`
// means something only where `counted` is true, since a zero tally alone does not show that a
// token was counted.
struct KeptRows
{
    BoardType dead;
    std::vector<ShowdownTally> byToken; // by token number
    std::vector<bool> counted;
};

// The mutex guards the list and everything in its sets, so results are copied out under the lock
// and no reference to a set leaves it.
struct Kept
{
    std::mutex mutex;
    std::list<KeptRows> sets;
};

Kept& kept()
{
    // Initialized once even if several threads arrive together, and never deleted, so no
    // destructor runs on it at exit.
    static Kept* const instance = new Kept; // alive while calculations run
    return *instance;
}

// The rows counted before with `dead` into `tallies` (by row), and whether each was.
std::vector<bool> findKept(const std::vector<RangeToken>& rows, BoardType dead, std::vector<ShowdownTally>& tallies)
{
    std::vector<bool> found(rows.size(), false);
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    const auto set = std::find_if(k.sets.begin(), k.sets.end(), [dead](const KeptRows& s) { return s.dead == dead; });
    if (set == k.sets.end())
        return found;
    // Moving the set to the front keeps the list in order of use, which the eviction in keep
    // relies on. Splicing relinks the node without copying its vectors.
    k.sets.splice(k.sets.begin(), k.sets, set);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto number = static_cast<std::size_t>(tokenNumber(rows[r]));
        if (k.sets.front().counted[number]) {
            tallies[r] = k.sets.front().byToken[number];
            found[r] = true;
        }
    }
    return found;
}

void keep(const std::vector<RangeToken>& rows, BoardType dead, const std::vector<ShowdownTally>& tallies)
{
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    // Searched again because the lock was released while counting: another thread may have added
    // this set or pushed it out since findKept looked.
    auto set = std::find_if(k.sets.begin(), k.sets.end(), [dead](const KeptRows& s) { return s.dead == dead; });
    if (set == k.sets.end()) {
        k.sets.push_front({dead, std::vector<ShowdownTally>(kTokenNumbers), std::vector<bool>(kTokenNumbers, false)});
        // The new set is at the front, so a ninth set drops the one unused for longest and never
        // the one just added.
        if (k.sets.size() > kKeptDeadSets)
            k.sets.pop_back();
        set = k.sets.begin();
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto number = static_cast<std::size_t>(tokenNumber(rows[r]));
        set->byToken[number] = tallies[r];
        set->counted[number] = true;
    }
}

// Each of `rows` against every hand without a dead card, counted.
std::vector<ShowdownTally> countRows(const std::vector<RangeToken>& rows, BoardType dead, volatile bool& stop)
{
    std::vector<RangeToken> columns;
    for (int c = 0; c < kHandClassCount; ++c)
        columns.push_back({RangeToken::Kind::Class, c, -1});
    const std::vector<ShowdownTally> cells = allBoardTokenPairTallies(rows, columns, dead, stop);
    std::vector<ShowdownTally> tallies(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < columns.size(); ++c)
            tallies[r] += cells[r * columns.size() + c];
    // A board with two dead cards is counted once above, taken away twice here and added back
    // once, 1 - 2 + 1 = 0. With three it is 1 - 3 + 3 - 1 = 0. All three calls are needed for such
    // boards to cancel.
    addDeadCardsAgainstAll(rows, dead, tallies, stop);
    addDeadPairsAgainstAll(rows, dead, tallies, stop);
    addDeadCardBoardsAgainstAll(rows, dead, tallies, stop);
    return tallies;
}

} // namespace

// On success, the given tokens and the returned classes together cover each class exactly once. A
// single combination or a repeated class gives no value, while an empty list means that no class
// is missing. Tokens of kind Nothing are ignored.
std::optional<std::vector<RangeToken>> classesMissing(const std::vector<RangeToken>& tokens)
{
    std::array<int, kHandClassCount> times{};
    for (const RangeToken& t : tokens) {
        if (t.kind == RangeToken::Kind::Combination)
            return std::nullopt;
        if (t.kind == RangeToken::Kind::Class && ++times[static_cast<std::size_t>(t.handClass)] > 1)
            return std::nullopt;
    }
    std::vector<RangeToken> missing;
    for (int c = 0; c < kHandClassCount; ++c)
        if (times[static_cast<std::size_t>(c)] == 0)
            missing.push_back({RangeToken::Kind::Class, c, -1});
    return missing;
}

std::vector<ShowdownTally> talliesAgainstEveryHand(const std::vector<RangeToken>& tokens1, BoardType dead,
                                                   volatile bool& stop)
{
    // Each token once: a token listed again takes the first one's counts.
    std::vector<RangeToken> rows;
    // Maps a token number to its row, with -1 for not seen yet. For tokens A, B, A the rows are A,
    // B, and the third result reads row 0.
    std::vector<int> rowOf(kTokenNumbers, -1);
    for (const RangeToken& t : tokens1) {
        if (t.kind != RangeToken::Kind::Nothing && rowOf[static_cast<std::size_t>(tokenNumber(t))] < 0) {
            rowOf[static_cast<std::size_t>(tokenNumber(t))] = static_cast<int>(rows.size());
            rows.push_back(t);
        }
    }
    std::vector<ShowdownTally> rowTallies(rows.size());
    const std::vector<bool> found = findKept(rows, dead, rowTallies);
    std::vector<RangeToken> toCount;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (!found[r])
            toCount.push_back(rows[r]);
    if (!toCount.empty()) {
        const std::vector<ShowdownTally> counted = countRows(toCount, dead, stop);
        // An exception leaving countRows skips this step, so a partly counted row is never stored.
        keep(toCount, dead, counted);
        // `counted` has only the missing rows, in row order, so `next` moves on only when a row
        // was not found.
        for (std::size_t r = 0, next = 0; r < rows.size(); ++r)
            if (!found[r])
                rowTallies[r] = counted[next++];
    }
    std::vector<ShowdownTally> results(tokens1.size());
    // Results keep the order and length of `tokens1`. A Nothing token has no row to look up and
    // keeps its default tally.
    for (std::size_t i = 0; i < tokens1.size(); ++i)
        if (tokens1[i].kind != RangeToken::Kind::Nothing)
            results[i] = rowTallies[static_cast<std::size_t>(rowOf[static_cast<std::size_t>(tokenNumber(tokens1[i]))])];
    return results;
}

} // namespace tallyforge
