/*
 * Fills the groups of a schema with hit counts and win shares for one or two ranges on a board.
 * Hit counts are worked out within the call: the old numbers are zeroed, the library fills a
 * group's categories, and setHits and updateShares pass the outcome on to the group. Win shares
 * arrive later: startWinEvaluation starts one request per group on the thread pool and notes it in
 * pending, and reactToFinishedWinEvaluation uses that note to find the group again. The custom sum
 * is a separate list of categories, changed by ticks on rows and folded into the group whose first
 * category is the marker.
 */
#include "handstrength/HandGroupSchema.h"

#include "calculation/ThreadPool.h"
#include "handstrength/HandStrengthBits.h"
#include "handstrength/StandardSchema.h"

#include <algorithm>
#include <limits>

namespace {

// The library is asked only with a flop or more and something to evaluate.
bool hasFlop(const std::string& board) { return board.size() > 4; }

// Runs before each hit evaluation, so a call that asks the library nothing ends with zeros instead
// of the previous numbers.
void zeroCounts(DetailHandEvaluations& evaluations)
{
    evaluations.total = 0;
    for (auto& detail : evaluations.categories) {
        detail.hits1 = 0;
        detail.hits2 = 0;
    }
}

// The custom-sum group shows one row: the sums and the joined hand lists of the custom-sum categories.
void foldCustomSumIntoMarker(HandStrengthGroup& group, const DetailHandEvaluations& customSum, bool twoPlayers)
{
    // Summed in 64 bits and narrowed only when stored in the marker. Two categories with hits1 of
    // 3 and 5 give the marker 8.
    std::uint64_t sum1 = 0;
    std::uint64_t sum2 = 0;
    std::vector<std::uint64_t> hands1;
    std::vector<std::uint64_t> hands2;
    for (const auto& detail : customSum.categories) {
        sum1 += detail.hits1;
        hands1.insert(hands1.end(), detail.hands1.begin(), detail.hands1.end());
        if (twoPlayers) {
            sum2 += detail.hits2;
            hands2.insert(hands2.end(), detail.hands2.begin(), detail.hands2.end());
        }
    }
    group.evaluations.total = customSum.total;
    // front() needs at least one category; both callers have checked that through
    // isCustomSumGroup.
    auto& marker = group.evaluations.categories.front();
    marker.hits1 = static_cast<std::uint32_t>(sum1);
    marker.hands1 = std::move(hands1);
    if (twoPlayers) {
        marker.hits2 = static_cast<std::uint32_t>(sum2);
        marker.hands2 = std::move(hands2);
    }
    // With one player hits2 is still the zero that zeroCounts put there.
    group.setHits(marker.key, marker.hits1, marker.hits2);
}

} // namespace

HandGroupSchema::HandGroupSchema(QObject* parent)
    : QObject(parent), name(kStandardSchemaName), groups(buildStandardSchemaGroups())
{
}

HandGroupSchema::HandGroupSchema(QObject* parent, const HandGroupSchemaData& data)
    : QObject(parent), name(data.name), groups(data.groups)
{
    // Adds one category per row, in row order. The data must come without categories of its own,
    // or the keys would be there twice; the schema pool empties them in its built-in schema for
    // this reason.
    for (auto& group : groups)
        for (const auto& entry : group.entries)
            group.evaluations.categories.emplace_back(entry.key);
}

HandGroupSchema::~HandGroupSchema() { terminatePending(); }

void HandGroupSchema::setThreadPool(ThreadPool* pool)
{
    // The QPointer turns null when the pool is destroyed, which startWinEvaluation checks.
    // Qt::UniqueConnection keeps a second call with the same pool from connecting the slot twice.
    threadPool = pool;
    if (pool)
        connect(pool, &ThreadPool::WinEvaluationFinished, this, &HandGroupSchema::reactToFinishedWinEvaluation,
                Qt::UniqueConnection);
}

bool HandGroupSchema::isCustomSumGroup(const HandStrengthGroup& group)
{
    // Only the first category decides. The test for empty comes first because front() on an empty
    // vector is undefined.
    return !group.evaluations.categories.empty() &&
           group.evaluations.categories.front().key.required == handstrength::kCustomSumMarker;
}

bool HandGroupSchema::hasCustomSumGroup() const
{
    return std::any_of(groups.begin(), groups.end(), isCustomSumGroup);
}

void HandGroupSchema::evaluateHitsForOnePlayer(const std::string& range, const std::string& board,
                                               const std::string& dead, bool absolute)
{
    const bool evaluate = hasFlop(board) && !range.empty();
    for (auto& group : groups) {
        zeroCounts(group.evaluations);
        if (group.evaluations.categories.empty())
            continue;
        if (isCustomSumGroup(group)) {
            zeroCounts(customSum);
            if (evaluate)
                getHitEvaluationForOnePlayerUsingOr(range, board, dead, customSum);
            // Called even when nothing was evaluated, so the marker drops back to zero hits. The
            // shares of this group are never asked for as absolute, whatever the caller passed.
            foldCustomSumIntoMarker(group, customSum, false);
            group.updateShares(group.evaluations, false);
            continue;
        }
        if (evaluate)
            getHitEvaluationForOnePlayer(range, board, dead, group.evaluations);
        // Also runs without an evaluation, so that the zeros reach the group's setHits.
        for (const auto& detail : group.evaluations.categories)
            group.setHits(detail.key, detail.hits1, 0);
        group.updateShares(group.evaluations, absolute);
    }
}

void HandGroupSchema::evaluateHitsForTwoPlayers(const std::string& range1, const std::string& range2,
                                                const std::string& board, const std::string& dead, bool absolute)
{
    const bool evaluate = hasFlop(board) && !range1.empty() && !range2.empty();
    for (auto& group : groups) {
        zeroCounts(group.evaluations);
        if (isCustomSumGroup(group)) {
            zeroCounts(customSum);
            if (evaluate)
                getHitEvaluationUsingOr(range1, range2, board, dead, customSum);
            foldCustomSumIntoMarker(group, customSum, true);
            group.updateShares(group.evaluations, false);
            continue;
        }
        if (evaluate)
            getHitEvaluationClassical(range1, range2, board, dead, group.evaluations);
        for (const auto& detail : group.evaluations.categories)
            group.setHits(detail.key, detail.hits1, detail.hits2);
        group.updateShares(group.evaluations, absolute);
    }
}

void HandGroupSchema::terminatePending()
{
    // Clearing the map matters as much as terminating: a result that still arrives for an old
    // handle finds no entry and is ignored.
    for (const auto& request : pending)
        request.first.terminate();
    pending.clear();
}

void HandGroupSchema::startWinEvaluation(const std::string& range1, const std::string& range2,
                                         const std::string& board, const std::string& dead)
{
    if (!threadPool)
        return;
    // The old requests have to go before the shares are reset, or a late result could write
    // figures for the previous ranges into them.
    terminatePending();
    const bool evaluate = !range1.empty() && !range2.empty() && hasFlop(board);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        DetailWinEvaluations requests;
        for (auto& detail : groups[g].evaluations.categories) {
            detail.hits1 = 0;
            detail.hits2 = 0;
            // NaN marks a share that is not known yet, which keeps it apart from a real share of
            // 0.
            detail.share1 = std::numeric_limits<float>::quiet_NaN();
            detail.share2 = std::numeric_limits<float>::quiet_NaN();
            requests.emplace_back(detail.key);
        }
        if (!evaluate) {
            // No request is started here, so the signal is sent directly and a listener is not
            // left waiting for a result.
            emit WinEvaluationFinished();
            continue;
        }
        const WinEvaluationHandle handle = threadPool->createWinEvaluationHandle();
        // Entered before start, so the result finds its group however soon it comes.
        pending.emplace(handle, g);
        handle.start(range1, range2, board, dead, requests);
    }
}

void HandGroupSchema::reactToFinishedWinEvaluation(const ThreadHandle& handle,
                                                   const DetailWinEvaluations& detailWinEvaluations)
{
    // An unknown handle belongs to a request that was terminated, or to somebody else using the
    // same pool.
    const auto request = pending.find(handle);
    if (request == pending.end())
        return;
    // The index was taken when the request started, so groups must not be removed or reordered
    // while requests are pending.
    auto& details = groups[request->second].evaluations.categories;
    // Results are matched to categories by position, because the requests were built in category
    // order. The smaller size keeps both accesses in range if the lengths differ.
    const std::size_t n = std::min(details.size(), detailWinEvaluations.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto& result = detailWinEvaluations[i];
        // Ties count in the total but in neither share: 6 wins, 3 losses and 1 tie give 0.6 and
        // 0.3. A total of 0 gives NaN rather than a division by zero.
        const std::uint32_t total = result.wins + result.losses + result.ties;
        const float nan = std::numeric_limits<float>::quiet_NaN();
        details[i].share1 = total == 0 ? nan : static_cast<float>(result.wins) / static_cast<float>(total);
        details[i].share2 = total == 0 ? nan : static_cast<float>(result.losses) / static_cast<float>(total);
    }
    // Erased before the test, so the signal goes out once, after the last group has its result.
    pending.erase(request);
    if (pending.empty())
        emit WinEvaluationFinished();
}

void HandGroupSchema::setCustomSum(const std::vector<HandStrengthKey>& keys)
{
    // Keys without a category in this schema are dropped silently. The new categories have no
    // results until the next hit evaluation.
    customSum.categories.clear();
    for (const auto& key : keys)
        if (findDetail(key))
            customSum.categories.emplace_back(key);
}

bool HandGroupSchema::isInCustomSum(const HandStrengthKey& key) const
{
    return std::any_of(customSum.categories.begin(), customSum.categories.end(),
                       [&](const HandStrengthDetail& d) { return d.key == key; });
}

std::set<HandStrengthKey> HandGroupSchema::tickedKeys(const HandStrengthKey& key) const
{
    // Starts with the key itself and replaces each parent by its children in a single pass, which
    // needs parents to stand before their children. For rows A, B (parent 0), C (parent 1) and D
    // (parent 0), a tick on A goes from {A} to {B}, then {C}, then {C, D}.
    std::set<HandStrengthKey> keys{key};
    for (const auto& group : groups) {
        // Row indices count within one group, so the list starts afresh for each.
        std::vector<int> below;
        for (int i = 0; i < static_cast<int>(group.entries.size()); ++i) {
            const auto& entry = group.entries[static_cast<std::size_t>(i)];
            if (entry.key == key) {
                below.push_back(i);
            } else if (std::find(below.begin(), below.end(), entry.parentIndex) != below.end()) {
                below.push_back(i);
                keys.insert(entry.key);
                // parentIndex was found in below, so it is a valid row index here. Erasing a
                // parent that an earlier child already removed does nothing.
                keys.erase(group.entries[static_cast<std::size_t>(entry.parentIndex)].key);
            }
        }
    }
    return keys;
}

void HandGroupSchema::addToCustomSum(const HandStrengthKey& key)
{
    for (const auto& ticked : tickedKeys(key))
        customSum.categories.emplace_back(ticked);
}

void HandGroupSchema::removeFromCustomSum(const HandStrengthKey& key)
{
    // The same expansion as in addToCustomSum, so unticking a parent row takes out the leaves that
    // its tick put in.
    const auto ticked = tickedKeys(key);
    auto& details = customSum.categories;
    details.erase(std::remove_if(details.begin(), details.end(),
                                 [&](const HandStrengthDetail& d) { return ticked.count(d.key) > 0; }),
                  details.end());
}

bool HandGroupSchema::hasDescendantInCustomSum(HandStrengthGroup group, int index) const
{
    // Collects the rows below index while walking forward; a grandchild is found because its
    // parent is already in the list. The row at index itself does not count.
    std::vector<int> below;
    for (int i = 0; i < static_cast<int>(group.entries.size()); ++i) {
        const int parent = group.entries[static_cast<std::size_t>(i)].parentIndex;
        if (parent != index && std::find(below.begin(), below.end(), parent) == below.end())
            continue;
        if (isInCustomSum(group.entries[static_cast<std::size_t>(i)].key))
            return true;
        below.push_back(i);
    }
    return false;
}

bool HandGroupSchema::areAllDescendantsInCustomSum(HandStrengthGroup group, int index) const
{
    return allDescendantsInCustomSum(group, index);
}

bool HandGroupSchema::hasDescendantInCustomSum(int group, int index) const
{
    // The group index is not checked and must be in range.
    return hasDescendantInCustomSum(groups[static_cast<std::size_t>(group)], index);
}

bool HandGroupSchema::areAllDescendantsInCustomSum(int group, int index) const
{
    return allDescendantsInCustomSum(groups[static_cast<std::size_t>(group)], index);
}

bool HandGroupSchema::allDescendantsInCustomSum(const HandStrengthGroup& group, int index) const
{
    bool hasChild = false;
    for (int i = index + 1; i < static_cast<int>(group.entries.size()); ++i) {
        const auto& entry = group.entries[static_cast<std::size_t>(i)];
        // Only later rows are children, so stored rows pointing forward can never make this recurse forever.
        if (entry.parentIndex != index)
            continue;
        hasChild = true;
        // A child passes if it is in the sum itself or if everything below it passes. With B under
        // A and C under B, having only C in the sum is enough for A.
        if (!isInCustomSum(entry.key) && !allDescendantsInCustomSum(group, i))
            return false;
    }
    // A row without children gives false, and this is what makes an unticked leaf fail the rows
    // above it.
    return hasChild;
}

std::optional<std::pair<int, int>> HandGroupSchema::findEntry(const HandStrengthKey& key) const
{
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& entries = groups[g].entries;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].key == key)
                return std::make_pair(static_cast<int>(g), static_cast<int>(i));
    }
    return std::nullopt;
}

// Searches the evaluated categories, not the rows as findEntry does. The pointer goes into a
// group's vector and is lost when that vector or the groups change.
const HandStrengthDetail* HandGroupSchema::findDetail(const HandStrengthKey& key) const
{
    for (const auto& group : groups)
        for (const auto& detail : group.evaluations.categories)
            if (detail.key == key)
                return &detail;
    return nullptr;
}

void HandGroupSchema::toggleChildren(int group, int index)
{
    groups[static_cast<std::size_t>(group)].toggleChildren(index);
}
