#include "board_equity/kept_token_pairs.h"

#include "board_equity/kept_pair_table.h"
#include "boards/cancel.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <optional>

namespace tallyforge {

namespace {

using TokenPairKey = KeptPairTable::Key; // side-1 token number * kTokenNumbers + side-2 token number

// A request as multisets of token numbers: sorted (number, how often listed).
using TokenCounts = std::vector<std::pair<int, int>>;

struct LastRequest
{
    TokenCounts tokens1;
    TokenCounts tokens2;
    ShowdownTally total;
};

// A request counted afresh hand by hand.
struct CountedHands
{
    TokenCounts tokens1;
    TokenCounts tokens2;
    ShowdownTally total;
    std::shared_ptr<const HandTallies> hands;
};

struct KeptSet
{
    KeptPairsKey key;
    KeptPairTable tallies;
    std::optional<LastRequest> last;
    std::shared_ptr<const CountedHands> counted;
};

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
    const auto found =
        std::find_if(k.sets.begin(), k.sets.end(), [&key](const KeptSet& set) { return set.key == key; });
    if (found != k.sets.end()) {
        k.sets.splice(k.sets.begin(), k.sets, found);
        return &k.sets.front();
    }
    if (!make)
        return nullptr;
    k.sets.push_front(KeptSet{key, {}, std::nullopt, nullptr});
    if (k.sets.size() > kKeptSets) {
        k.pairs -= k.sets.back().tallies.size();
        k.sets.pop_back();
    }
    return &k.sets.front();
}

// The kept counts of `pairs`, into `tallies` (made as large as `pairs` when any set is kept) where `found`.
void findPairs(const KeptPairsKey& key, const std::vector<TokenPairKey>& pairs, std::vector<ShowdownTally>& tallies,
               std::vector<bool>& found)
{
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    const KeptSet* set = setOf(k, key, false);
    if (set == nullptr || set->tallies.size() == 0)
        return;
    tallies.resize(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (const ShowdownTally* tally = set->tallies.find(pairs[i])) {
            tallies[i] = *tally;
            found[i] = true;
        }
    }
}

// Keeps the pairs `pairs[cells[i]]` with their counts `tallies[cells[i]]`, or every pair when `cells` is empty.
void keepPairs(const KeptPairsKey& key, const std::vector<TokenPairKey>& pairs,
               const std::vector<ShowdownTally>& tallies, const std::vector<std::size_t>& cells)
{
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    KeptSet* set = setOf(k, key, true);
    const std::size_t count = cells.empty() ? pairs.size() : cells.size();
    set->tallies.reserve(std::min(set->tallies.size() + count, kKeptTokenPairs));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t cell = cells.empty() ? i : cells[i];
        // Exact counts: a pair a second caller kept meanwhile holds the same.
        k.pairs += set->tallies.insert(pairs[cell], tallies[cell]) ? 1 : 0;
    }
    // The oldest sets go first; the newest set alone beyond the budget is emptied.
    while (k.pairs > kKeptTokenPairs && k.sets.size() > 1) {
        k.pairs -= k.sets.back().tallies.size();
        k.sets.pop_back();
    }
    if (k.pairs > kKeptTokenPairs) {
        k.pairs -= set->tallies.size();
        set->tallies.clear();
    }
}

// A request is mended from the last one when it touches at most so many times its own pairs and counts at most a
// part of them (one in so many); otherwise it is counted afresh.
constexpr std::size_t kLookUpShare = 4;
constexpr std::size_t kCountingShare = 2;

TokenPairKey pairKey(const RangeToken& row, const RangeToken& column)
{
    return static_cast<TokenPairKey>(tokenNumber(row) * kTokenNumbers + tokenNumber(column));
}

// The distinct tokens of a side that are tokens at all, by token number.
std::vector<RangeToken> distinctTokens(const std::vector<RangeToken>& tokens)
{
    std::vector<RangeToken> distinct;
    for (const RangeToken& t : tokens)
        if (t.kind != RangeToken::Kind::Nothing)
            distinct.push_back(t);
    std::sort(distinct.begin(), distinct.end(),
              [](const RangeToken& a, const RangeToken& b) { return tokenNumber(a) < tokenNumber(b); });
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    return distinct;
}

// Every pair of distinct tokens, by row * columns + column: first the kept ones looked up, then the others counted.
struct PairGrid
{
    std::vector<RangeToken> rows;
    std::vector<RangeToken> columns;
    std::vector<ShowdownTally> tallies;
    std::vector<TokenPairKey> keys;
    std::vector<std::size_t> newRows;  // no pair kept: counted against every column
    std::vector<std::size_t> partRows; // some pairs kept: counted against the columns some of them lack
    std::vector<std::size_t> missingColumns;
    std::size_t cellsToCount = 0;

    static std::size_t placeOf(const std::vector<RangeToken>& tokens, const RangeToken& token)
    {
        return static_cast<std::size_t>(
            std::lower_bound(tokens.begin(), tokens.end(), token,
                             [](const RangeToken& a, const RangeToken& b) { return tokenNumber(a) < tokenNumber(b); }) -
            tokens.begin());
    }
};

// The pairs of `rows` × `columns` (distinct, by token number) kept under `key` (none unless `keep`), and which
// others are to be counted; a given `stop` is polled between rows.
PairGrid lookUpGrid(std::vector<RangeToken> rows, std::vector<RangeToken> columns, const KeptPairsKey& key, bool keep,
                    volatile bool* stop = nullptr)
{
    PairGrid grid{std::move(rows), std::move(columns), {}, {}, {}, {}, {}, 0};
    const std::size_t columnCount = grid.columns.size();
    const std::size_t cells = grid.rows.size() * columnCount;
    grid.keys.reserve(cells);
    for (std::size_t r = 0; r < grid.rows.size(); ++r) {
        if (stop && r != 0)
            checkStop(*stop);
        for (const RangeToken& column : grid.columns)
            grid.keys.push_back(pairKey(grid.rows[r], column));
    }
    std::vector<bool> found(cells);
    if (keep)
        findPairs(key, grid.keys, grid.tallies, found);
    std::vector<bool> columnMissing(columnCount);
    for (std::size_t r = 0; r < grid.rows.size(); ++r) {
        std::size_t missing = 0;
        for (std::size_t c = 0; c < columnCount; ++c)
            missing += found[r * columnCount + c] ? 0 : 1;
        if (missing == columnCount) {
            grid.newRows.push_back(r);
        } else if (missing > 0) {
            grid.partRows.push_back(r);
            for (std::size_t c = 0; c < columnCount; ++c)
                columnMissing[c] = columnMissing[c] || !found[r * columnCount + c];
        }
    }
    for (std::size_t c = 0; c < columnCount; ++c)
        if (columnMissing[c])
            grid.missingColumns.push_back(c);
    grid.cellsToCount = grid.newRows.size() * columnCount + grid.partRows.size() * grid.missingColumns.size();
    if (grid.newRows.size() < grid.rows.size())
        grid.tallies.resize(cells); // some found: the others counted into their cells
    return grid;
}

// Counts the pairs the grid lacks (and keeps them, when `keep`).
void countGrid(PairGrid& grid, const KeptPairsKey& key, bool keep, const CountTokenPairs& count)
{
    const std::size_t columnCount = grid.columns.size();
    if (grid.newRows.size() == grid.rows.size()) {
        // Nothing kept: the count is the grid, and every pair of it is kept (a first request's grid is large).
        if (grid.rows.empty() || columnCount == 0)
            return;
        grid.tallies = count(grid.rows, grid.columns);
        if (keep)
            keepPairs(key, grid.keys, grid.tallies, {});
        return;
    }
    std::vector<std::size_t> allColumns(columnCount);
    for (std::size_t c = 0; c < columnCount; ++c)
        allColumns[c] = c;
    std::vector<std::size_t> counted;
    if (keep)
        counted.reserve(grid.cellsToCount);
    auto countCells = [&](const std::vector<std::size_t>& rowPlaces, const std::vector<std::size_t>& columnPlaces) {
        if (rowPlaces.empty() || columnPlaces.empty())
            return;
        std::vector<RangeToken> someRows;
        std::vector<RangeToken> someColumns;
        for (std::size_t r : rowPlaces)
            someRows.push_back(grid.rows[r]);
        for (std::size_t c : columnPlaces)
            someColumns.push_back(grid.columns[c]);
        const std::vector<ShowdownTally> tallies = count(someRows, someColumns);
        for (std::size_t i = 0; i < rowPlaces.size(); ++i) {
            for (std::size_t j = 0; j < columnPlaces.size(); ++j) {
                const std::size_t cell = rowPlaces[i] * columnCount + columnPlaces[j];
                grid.tallies[cell] = tallies[i * columnPlaces.size() + j];
                if (keep)
                    counted.push_back(cell);
            }
        }
    };
    countCells(grid.newRows, allColumns);
    countCells(grid.partRows, grid.missingColumns);
    if (keep && !counted.empty())
        keepPairs(key, grid.keys, grid.tallies, counted);
}

PairGrid pairGrid(std::vector<RangeToken> rows, std::vector<RangeToken> columns, const KeptPairsKey& key, bool keep,
                  const CountTokenPairs& count, volatile bool* stop)
{
    PairGrid grid = lookUpGrid(std::move(rows), std::move(columns), key, keep, stop);
    countGrid(grid, key, keep, count);
    return grid;
}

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
    const auto found = std::lower_bound(counts.begin(), counts.end(), std::make_pair(number, 0));
    return found != counts.end() && found->first == number ? found->second : 0;
}

RangeToken tokenOfNumber(int number)
{
    if (number < kHandClassCount)
        return {RangeToken::Kind::Class, number, -1};
    const int hand = number - kHandClassCount;
    return {RangeToken::Kind::Combination, handClassOfHand(hand), hand};
}

// The tokens of either multiset (by number), and those listed a different number of times in each.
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

// Adds `times` (modulo 2^64) the pair's counts.
void addTimes(ShowdownTally& to, std::uint64_t times, const ShowdownTally& tally)
{
    to.total += times * tally.total;
    to.wins1 += times * tally.wins1;
    to.wins2 += times * tally.wins2;
    to.ties += times * tally.ties;
}

// A request mended from an earlier one: the earlier total with the changed tokens' terms, and the grids of pairs of
// tokens still to add, each pair of a grid `times[grid](number1, number2)` times.
struct Mending
{
    using Times = std::function<std::uint64_t(int, int)>;

    ShowdownTally total;
    std::vector<PairGrid> grids;
    std::vector<Times> times;

    std::size_t cellsToCount() const
    {
        std::size_t cells = 0;
        for (const PairGrid& grid : grids)
            cells += grid.cellsToCount;
        return cells;
    }
};

// Each pair of tokens counts as often as its tokens are listed: the pairs whose counts changed since the last
// request mend its total. None when they are many more than the request's own pairs.
std::optional<Mending> mendingFromLast(const LastRequest& last, const TokenCounts& counts1, const TokenCounts& counts2,
                                       std::size_t ownPairs, const KeptPairsKey& key)
{
    std::vector<RangeToken> all1, changed1, all2, changed2, unchanged1;
    compare(last.tokens1, counts1, all1, changed1);
    compare(last.tokens2, counts2, all2, changed2);
    for (const RangeToken& t : all1)
        if (std::find(changed1.begin(), changed1.end(), t) == changed1.end())
            unchanged1.push_back(t);
    // Mending costs about the pairs it touches and counts those not kept; counting afresh costs about the request's
    // own pairs. A request far from the last one (a narrow range after a wide one) is counted afresh, so that no
    // request is dearer than alone; looking up the touched pairs is a small share of that.
    if (changed1.size() * all2.size() + unchanged1.size() * changed2.size() > kLookUpShare * ownPairs)
        return std::nullopt;
    Mending mending;
    mending.total = last.total;
    mending.grids.push_back(lookUpGrid(changed1, all2, key, true));
    mending.grids.push_back(lookUpGrid(unchanged1, changed2, key, true));
    const TokenCounts* before1 = &last.tokens1;
    const TokenCounts* before2 = &last.tokens2;
    const TokenCounts* after1 = &counts1;
    const TokenCounts* after2 = &counts2;
    const Mending::Times times = [=](int number1, int number2) {
        return static_cast<std::uint64_t>(countOf(*after1, number1) * countOf(*after2, number2)) -
               static_cast<std::uint64_t>(countOf(*before1, number1) * countOf(*before2, number2));
    };
    mending.times = {times, times};
    return mending;
}

// Since a request counted hand by hand on one side, each token listed more or less often there changes the total
// by its hands against the other side as it was then (a token whose hands neither side listed then, by its pairs
// with the other side's tokens then), and each token listed more or less often on the other side by its hands against
// the counted side as it was then and its pairs with the counted side's changed tokens (a token whose hands were not
// all counted, by its pairs with the counted side's tokens as listed now). None when those pairs are many more than
// the request's own pairs.
std::optional<Mending> mendingFromCounted(const CountedHands& counted, const TokenCounts& counts1,
                                          const TokenCounts& counts2, std::size_t ownPairs, const KeptPairsKey& key)
{
    const bool firstCounted = counted.hands->side == 1;
    const TokenCounts* before = firstCounted ? &counted.tokens1 : &counted.tokens2;
    const TokenCounts* after = firstCounted ? &counts1 : &counts2;
    const TokenCounts* otherBefore = firstCounted ? &counted.tokens2 : &counted.tokens1;
    const TokenCounts* otherAfter = firstCounted ? &counts2 : &counts1;
    std::vector<RangeToken> all, changed, otherAll, otherChanged;
    compare(*before, *after, all, changed);
    compare(*otherBefore, *otherAfter, otherAll, otherChanged);
    Mending mending;
    mending.total = counted.total;
    // A grid of the counted side's tokens against the other side's, each pair `times(own, other)` times.
    auto addGrid = [&](const std::vector<RangeToken>& own, const std::vector<RangeToken>& other,
                       std::function<std::uint64_t(int, int)> times) {
        if (own.empty() || other.empty())
            return;
        mending.grids.push_back(firstCounted ? lookUpGrid(own, other, key, true) : lookUpGrid(other, own, key, true));
        mending.times.push_back(
            [=](int number1, int number2) { return firstCounted ? times(number1, number2) : times(number2, number1); });
    };
    auto listedIn = [](const TokenCounts& counts, const std::vector<RangeToken>& tokens) {
        std::vector<RangeToken> listed;
        for (const RangeToken& t : tokens)
            if (countOf(counts, tokenNumber(t)) != 0)
                listed.push_back(t);
        return listed;
    };
    auto change = [](const TokenCounts* then, const TokenCounts* now, int number) {
        return static_cast<std::uint64_t>(countOf(*now, number) - countOf(*then, number));
    };
    std::vector<RangeToken> unlisted;
    for (const RangeToken& t : changed) {
        if (const std::optional<ShowdownTally> tally = tokenAgainstOtherSide(*counted.hands, t))
            addTimes(mending.total, change(before, after, tokenNumber(t)), *tally);
        else
            unlisted.push_back(t);
    }
    // A token changed on the other side against the counted side as it was then, and against its changes since.
    std::vector<RangeToken> otherCounted;
    std::vector<RangeToken> otherUncounted;
    for (const RangeToken& t : otherChanged) {
        if (const std::optional<ShowdownTally> tally = tokenAgainstCountedSide(*counted.hands, t)) {
            addTimes(mending.total, change(otherBefore, otherAfter, tokenNumber(t)), *tally);
            otherCounted.push_back(t);
        } else {
            otherUncounted.push_back(t);
        }
    }
    const std::vector<RangeToken> otherThen = listedIn(*otherBefore, otherAll);
    const std::vector<RangeToken> listedNow = listedIn(*after, all);
    if (unlisted.size() * otherThen.size() + changed.size() * otherCounted.size() +
            listedNow.size() * otherUncounted.size() >
        kLookUpShare * ownPairs)
        return std::nullopt;
    addGrid(unlisted, otherThen, [=](int own, int other) {
        return change(before, after, own) * static_cast<std::uint64_t>(countOf(*otherBefore, other));
    });
    addGrid(changed, otherCounted,
            [=](int own, int other) { return change(before, after, own) * change(otherBefore, otherAfter, other); });
    addGrid(listedNow, otherUncounted, [=](int own, int other) {
        return static_cast<std::uint64_t>(countOf(*after, own)) * change(otherBefore, otherAfter, other);
    });
    return mending;
}

// The side a player edited since the last request: the only one changed, by a few tokens (a class and its halves);
// 0 for none or both, or a range replaced.
int editedSide(const LastRequest& last, const TokenCounts& counts1, const TokenCounts& counts2)
{
    constexpr std::size_t kEditTokens = 4;
    std::vector<RangeToken> all, changed1, changed2;
    compare(last.tokens1, counts1, all, changed1);
    compare(last.tokens2, counts2, all, changed2);
    if (changed1.empty() == changed2.empty() || changed1.size() + changed2.size() > kEditTokens)
        return 0;
    return changed1.empty() ? 2 : 1;
}

// Keeps the hands' counts of a request counted afresh in the set of `key`, and in no more than the most recent sets.
void keepCountedHands(const KeptPairsKey& key, CountedHands counted)
{
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    setOf(k, key, true)->counted = std::make_shared<const CountedHands>(std::move(counted));
    std::size_t holding = 0;
    for (KeptSet& set : k.sets)
        if (set.counted && ++holding > kKeptHandSets)
            set.counted.reset();
}

} // namespace

std::vector<ShowdownTally> talliesByTokenPairs(const std::vector<RangeToken>& tokens1,
                                               const std::vector<RangeToken>& tokens2, const KeptPairsKey& key,
                                               bool keep, const CountTokenPairs& count, volatile bool* stop)
{
    const PairGrid grid = pairGrid(distinctTokens(tokens1), distinctTokens(tokens2), key, keep, count, stop);
    // Each side-1 row's sum over side 2's tokens as listed, once a row.
    std::vector<ShowdownTally> rowSums(grid.rows.size());
    for (const RangeToken& t2 : tokens2) {
        if (t2.kind == RangeToken::Kind::Nothing)
            continue;
        const std::size_t column = PairGrid::placeOf(grid.columns, t2);
        for (std::size_t r = 0; r < grid.rows.size(); ++r)
            rowSums[r] += grid.tallies[r * grid.columns.size() + column];
    }
    std::vector<ShowdownTally> results(tokens1.size());
    for (std::size_t i = 0; i < tokens1.size(); ++i)
        if (tokens1[i].kind != RangeToken::Kind::Nothing)
            results[i] = rowSums[PairGrid::placeOf(grid.rows, tokens1[i])];
    return results;
}

ShowdownTally totalByMendingLastRequest(const std::vector<RangeToken>& tokens1, const std::vector<RangeToken>& tokens2,
                                        const KeptPairsKey& key, const CountTokenPairs& count,
                                        const std::function<bool(std::size_t pairs)>& cheaperToCount,
                                        const std::function<AfreshCount(int edited)>& countAll)
{
    const TokenCounts counts1 = countsOf(tokens1);
    const TokenCounts counts2 = countsOf(tokens2);
    std::optional<LastRequest> last;
    std::shared_ptr<const CountedHands> counted;
    {
        Kept& k = kept();
        std::lock_guard<std::mutex> lock(k.mutex);
        if (const KeptSet* set = setOf(k, key, false)) {
            last = set->last;
            counted = set->counted;
        }
    }
    const std::size_t ownPairs = counts1.size() * counts2.size();
    std::optional<Mending> fromLast;
    if (last)
        fromLast = mendingFromLast(*last, counts1, counts2, ownPairs, key);
    std::optional<Mending> fromCounted;
    if (counted)
        fromCounted = mendingFromCounted(*counted, counts1, counts2, ownPairs, key);
    // The cheaper mending, if it counts few enough pairs: a part of the request's own pairs, and cheaper than
    // playing the request afresh.
    std::optional<Mending>& cheaper =
        !fromLast || (fromCounted && fromCounted->cellsToCount() <= fromLast->cellsToCount()) ? fromCounted : fromLast;
    ShowdownTally total;
    if (cheaper && cheaper->cellsToCount() * kCountingShare <= ownPairs &&
        (cheaper->cellsToCount() == 0 || cheaperToCount(cheaper->cellsToCount()))) {
        total = cheaper->total;
        for (std::size_t g = 0; g < cheaper->grids.size(); ++g) {
            PairGrid& grid = cheaper->grids[g];
            countGrid(grid, key, true, count);
            for (std::size_t r = 0; r < grid.rows.size(); ++r) {
                for (std::size_t c = 0; c < grid.columns.size(); ++c) {
                    // Unsigned counts: the differences wrap on the way and the total comes out exact.
                    const std::uint64_t times =
                        cheaper->times[g](tokenNumber(grid.rows[r]), tokenNumber(grid.columns[c]));
                    addTimes(total, times, grid.tallies[r * grid.columns.size() + c]);
                }
            }
        }
    } else {
        const AfreshCount afresh = countAll(last ? editedSide(*last, counts1, counts2) : 0);
        total = afresh.total;
        if (afresh.hands)
            keepCountedHands(key, CountedHands{counts1, counts2, total, afresh.hands});
    }
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    setOf(k, key, true)->last = LastRequest{counts1, counts2, total};
    return total;
}

std::size_t keptTokenPairSets()
{
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    return k.sets.size();
}

std::size_t keptHandCountSets()
{
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    return static_cast<std::size_t>(
        std::count_if(k.sets.begin(), k.sets.end(), [](const KeptSet& set) { return set.counted != nullptr; }));
}

std::size_t keptTokenPairCount()
{
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    return k.pairs;
}

} // namespace tallyforge
