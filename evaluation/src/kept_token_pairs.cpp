/*
 * Keeps exact tallies of token pairs between requests, grouped by key in one process-wide store
 * behind a mutex, and counts just the pairs it lacks through a callback. One entry point sums the
 * pairs into a tally for each side-1 token; the other corrects the total of the last request under
 * the same key by the pairs whose multiplicity changed. Both go through pairTallies, which looks
 * up, counts and then stores. The lock is held for look-ups and updates but not while counting, so
 * two threads may count the same pair, which costs time but changes no result.
 */
#include "kept_token_pairs.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace tallyforge {

namespace {

using TokenPairKey = std::uint32_t; // side-1 token number * kTokenNumbers + side-2 token number

// A request as multisets of token numbers: sorted (number, how often listed).
using TokenCounts = std::vector<std::pair<int, int>>;

// The total belongs to exactly these two multisets, so the three are replaced together. The order
// in which a request lists its tokens is not kept and makes no difference.
struct LastRequest
{
    TokenCounts tokens1;
    TokenCounts tokens2;
    ShowdownTally total;
};

struct KeptSet
{
    KeptPairsKey key;
    std::unordered_map<TokenPairKey, ShowdownTally> tallies;
    std::optional<LastRequest> last;
};

// The mutex guards all members. `pairs` must equal the sum of the sizes of all `tallies` maps, so
// whatever adds or drops entries adjusts it too.
struct Kept
{
    std::mutex mutex;
    std::list<KeptSet> sets; // the most recent first
    std::size_t pairs = 0;
};

Kept& kept()
{
    static Kept* const instance = new Kept; // alive while calculations run
    return *instance;
}

// The set of `key`, made the most recent (and made when missing, if asked to).
KeptSet* setOf(Kept& k, const KeptPairsKey& key, bool make)
{
    // The caller must hold the mutex, and must not use the returned pointer after releasing it,
    // since another thread may then drop the set.
    const auto found =
        std::find_if(k.sets.begin(), k.sets.end(), [&key](const KeptSet& set) { return set.key == key; });
    if (found != k.sets.end()) {
        // Splicing relinks the node without copying the map. Even a mere look-up thus protects a
        // set from being dropped early.
        k.sets.splice(k.sets.begin(), k.sets, found);
        return &k.sets.front();
    }
    if (!make)
        return nullptr;
    k.sets.push_front(KeptSet{key, {}, std::nullopt});
    return &k.sets.front();
}

// Answers in the order of `pairs`, with an empty optional for each pair not kept. The tallies are
// copied out, so they stay valid once the lock is gone.
std::vector<std::optional<ShowdownTally>> findPairs(const KeptPairsKey& key, const std::vector<TokenPairKey>& pairs)
{
    std::vector<std::optional<ShowdownTally>> found(pairs.size());
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    const KeptSet* set = setOf(k, key, false);
    if (set == nullptr)
        return found;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto tally = set->tallies.find(pairs[i]);
        if (tally != set->tallies.end())
            found[i] = tally->second;
    }
    return found;
}

void keepPairs(const KeptPairsKey& key, const std::vector<std::pair<TokenPairKey, ShowdownTally>>& tallies)
{
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    KeptSet* set = setOf(k, key, true);
    // emplace leaves an existing entry alone and reports false, so a pair that comes twice is
    // counted once in `k.pairs`.
    for (const auto& [pair, tally] : tallies)
        k.pairs += set->tallies.emplace(pair, tally).second ? 1 : 0; // exact counts: a second caller found the same
    // The oldest sets go first; the newest set alone beyond the budget is emptied.
    while (k.pairs > kKeptTokenPairs && k.sets.size() > 1) {
        // The size is subtracted before the set is destroyed. Its last request goes with it, so
        // the next request under that key is counted in full. `set` itself stays valid: it is at
        // the front, and the loop stops at one set.
        k.pairs -= k.sets.back().tallies.size();
        k.sets.pop_back();
    }
    if (k.pairs > kKeptTokenPairs) {
        // Only the tallies go; the last request stays and can still be mended, with the pairs it
        // needs counted again.
        k.pairs -= set->tallies.size();
        set->tallies.clear();
    }
}

// Dividing by kTokenNumbers gives back the side-1 number and the remainder the side-2 number,
// which the mending relies on. This needs every token number to be below kTokenNumbers. Swapping
// the sides gives a different key.
TokenPairKey pairKey(const RangeToken& row, const RangeToken& column)
{
    return static_cast<TokenPairKey>(tokenNumber(row) * kTokenNumbers + tokenNumber(column));
}

// The distinct tokens of a side that are tokens at all, in the order first met.
std::vector<RangeToken> distinctTokens(const std::vector<RangeToken>& tokens)
{
    std::vector<RangeToken> distinct;
    for (const RangeToken& t : tokens)
        if (t.kind != RangeToken::Kind::Nothing && std::find(distinct.begin(), distinct.end(), t) == distinct.end())
            distinct.push_back(t);
    return distinct;
}

// `count` must return one tally for each pair, row after row: with 3 columns, row 1 and column 2
// is read at index 5.
void countPairs(const std::vector<RangeToken>& rows, const std::vector<RangeToken>& columns,
                const CountTokenPairs& count, std::vector<std::pair<TokenPairKey, ShowdownTally>>& counted)
{
    if (rows.empty() || columns.empty())
        return;
    const std::vector<ShowdownTally> tallies = count(rows, columns);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < columns.size(); ++c)
            counted.emplace_back(pairKey(rows[r], columns[c]), tallies[r * columns.size() + c]);
}

} // namespace

namespace {

using PairTallies = std::vector<std::pair<TokenPairKey, ShowdownTally>>; // sorted by pair

// Every pair of `rows` × `columns` (distinct tokens): those kept under `key`, the others counted now. The rows no pair
// of which is kept are counted against every column; the others against the columns some of their pairs lack.
PairTallies pairTallies(const std::vector<RangeToken>& rows, const std::vector<RangeToken>& columns,
                        const KeptPairsKey& key, bool keep, const CountTokenPairs& count)
{
    std::vector<TokenPairKey> keys;
    for (const RangeToken& row : rows)
        for (const RangeToken& column : columns)
            keys.push_back(pairKey(row, column));
    // Without `keep` nothing is found, so every row lands in newRows and the store is neither read
    // nor written.
    const std::vector<std::optional<ShowdownTally>> found =
        keep ? findPairs(key, keys) : std::vector<std::optional<ShowdownTally>>(keys.size());
    PairTallies tallies;
    std::vector<RangeToken> newRows;
    std::vector<RangeToken> partRows;
    std::vector<bool> columnMissing(columns.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::size_t missing = 0;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (const std::optional<ShowdownTally>& tally = found[r * columns.size() + c])
                tallies.emplace_back(keys[r * columns.size() + c], *tally);
            else
                ++missing;
        }
        // Rows without any kept pair are held apart so that they don't widen the column list of
        // the partly kept rows.
        if (missing == columns.size()) {
            newRows.push_back(rows[r]);
        } else if (missing > 0) {
            partRows.push_back(rows[r]);
            // Collects the columns lacking in any partly kept row. If one row lacks column 0 and
            // another column 2, both rows are counted against both columns: four pairs, two of
            // them kept already.
            for (std::size_t c = 0; c < columns.size(); ++c)
                columnMissing[c] = columnMissing[c] || !found[r * columns.size() + c];
        }
    }
    std::vector<RangeToken> missingColumns;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columnMissing[c])
            missingColumns.push_back(columns[c]);
    PairTallies counted;
    countPairs(newRows, columns, count, counted);
    countPairs(partRows, missingColumns, count, counted);
    if (keep)
        keepPairs(key, counted);
    tallies.insert(tallies.end(), counted.begin(), counted.end());
    // A row partly kept is counted against all the columns some row lacks: a pair may come twice.
    std::sort(tallies.begin(), tallies.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // std::unique drops only neighbours, hence the sort before it. Either copy may survive, as
    // both are exact counts of the same pair.
    tallies.erase(
        std::unique(tallies.begin(), tallies.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        tallies.end());
    return tallies;
}

// The pair must be present and the list sorted, because the search result is dereferenced
// unchecked.
const ShowdownTally& tallyOf(const PairTallies& tallies, TokenPairKey pair)
{
    return std::lower_bound(tallies.begin(), tallies.end(), pair,
                            [](const auto& entry, TokenPairKey k) { return entry.first < k; })
        ->second;
}

// Numbers 7, 3, 7 become (3, 1), (7, 2). Tokens of kind Nothing are left out, so adding one
// doesn't alter the multiset.
TokenCounts countsOf(const std::vector<RangeToken>& tokens)
{
    std::vector<int> numbers;
    for (const RangeToken& t : tokens)
        if (t.kind != RangeToken::Kind::Nothing)
            numbers.push_back(tokenNumber(t));
    std::sort(numbers.begin(), numbers.end());
    TokenCounts counts;
    for (int n : numbers) {
        if (!counts.empty() && counts.back().first == n)
            ++counts.back().second;
        else
            counts.emplace_back(n, 1);
    }
    return counts;
}

int countOf(const TokenCounts& counts, int number)
{
    // Listed counts start at 1, so (number, 0) sorts just before the entry sought. A number not
    // listed counts 0, which lets added and removed tokens go through the same formula as repeated
    // ones.
    const auto found = std::lower_bound(counts.begin(), counts.end(), std::make_pair(number, 0));
    return found != counts.end() && found->first == number ? found->second : 0;
}

// Must undo tokenNumber, as compare rebuilds tokens from bare numbers: classes come first, then
// hands shifted by kHandClassCount.
RangeToken tokenOfNumber(int number)
{
    if (number < kHandClassCount)
        return {RangeToken::Kind::Class, number, -1};
    const int hand = number - kHandClassCount;
    return {RangeToken::Kind::Combination, handClassOfHand(hand), hand};
}

// The token numbers of either multiset, and those listed a different number of times in each.
void compare(const TokenCounts& before, const TokenCounts& after, std::vector<RangeToken>& all,
             std::vector<RangeToken>& changed)
{
    std::vector<int> numbers;
    for (const auto* counts : {&before, &after})
        for (const auto& [number, times] : *counts)
            numbers.push_back(number);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (int n : numbers) {
        all.push_back(tokenOfNumber(n));
        if (countOf(before, n) != countOf(after, n))
            changed.push_back(all.back());
    }
}

} // namespace

std::vector<ShowdownTally> talliesByTokenPairs(const std::vector<RangeToken>& tokens1,
                                               const std::vector<RangeToken>& tokens2, const KeptPairsKey& key,
                                               bool keep, const CountTokenPairs& count)
{
    // Repeated tokens are counted once here; the loops below restore their weight. A class listed
    // twice in tokens2 is added twice, and one listed twice in tokens1 gets two equal results. A
    // token of kind Nothing keeps its place with a zero tally.
    const PairTallies tallies = pairTallies(distinctTokens(tokens1), distinctTokens(tokens2), key, keep, count);
    std::vector<ShowdownTally> results(tokens1.size());
    for (std::size_t i = 0; i < tokens1.size(); ++i) {
        if (tokens1[i].kind == RangeToken::Kind::Nothing)
            continue;
        for (const RangeToken& t2 : tokens2)
            if (t2.kind != RangeToken::Kind::Nothing)
                results[i] += tallyOf(tallies, pairKey(tokens1[i], t2));
    }
    return results;
}

ShowdownTally totalByMendingLastRequest(const std::vector<RangeToken>& tokens1, const std::vector<RangeToken>& tokens2,
                                        const KeptPairsKey& key, const CountTokenPairs& count,
                                        const std::function<ShowdownTally()>& countAll)
{
    const TokenCounts counts1 = countsOf(tokens1);
    const TokenCounts counts2 = countsOf(tokens2);
    std::optional<LastRequest> last;
    {
        // Copied in a scope of its own: pairTallies locks the same mutex, which is not recursive,
        // and other threads may replace the kept request while this one counts.
        Kept& k = kept();
        std::lock_guard<std::mutex> lock(k.mutex);
        if (const KeptSet* set = setOf(k, key, false))
            last = set->last;
    }
    ShowdownTally total;
    if (!last) {
        total = countAll();
    } else {
        // Each pair of tokens counts as often as its tokens are listed: the pairs whose counts changed mend the total.
        std::vector<RangeToken> all1, changed1, all2, changed2;
        compare(last->tokens1, counts1, all1, changed1);
        compare(last->tokens2, counts2, all2, changed2);
        // Changed rows already meet every column, so the changed columns need only the unchanged
        // rows. The two groups share no pair, and none is added twice below. For an unchanged
        // request both are empty and the old total stands.
        std::vector<RangeToken> unchanged1;
        for (const RangeToken& t : all1)
            if (std::find(changed1.begin(), changed1.end(), t) == changed1.end())
                unchanged1.push_back(t);
        PairTallies tallies = pairTallies(changed1, all2, key, true, count);
        const PairTallies more = pairTallies(unchanged1, changed2, key, true, count);
        tallies.insert(tallies.end(), more.begin(), more.end());
        std::sort(tallies.begin(), tallies.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        total = last->total;
        // Say a side-1 token goes from once to twice listed and a side-2 token from three times to
        // once: times is 2 * 1 - 1 * 3 = -1, held as 2^64 - 1, and adding that multiple takes the
        // tally away once.
        for (const auto& [pair, tally] : tallies) {
            const int number1 = static_cast<int>(pair / kTokenNumbers);
            const int number2 = static_cast<int>(pair % kTokenNumbers);
            // Unsigned counts: the differences wrap on the way and the total comes out exact.
            const std::uint64_t times =
                static_cast<std::uint64_t>(countOf(counts1, number1) * countOf(counts2, number2)) -
                static_cast<std::uint64_t>(countOf(last->tokens1, number1) * countOf(last->tokens2, number2));
            total.total += times * tally.total;
            total.wins1 += times * tally.wins1;
            total.wins2 += times * tally.wins2;
            total.ties += times * tally.ties;
        }
    }
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    // The set is looked up afresh, and made if needed, since it may have been dropped while the
    // lock was free. If two requests overlap, the later one to finish stays, with multisets and
    // total that match.
    setOf(k, key, true)->last = LastRequest{counts1, counts2, total};
    return total;
}

std::size_t keptTokenPairCount()
{
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    return k.pairs;
}

} // namespace tallyforge
