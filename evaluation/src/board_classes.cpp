/*
 * Filters the boards holding any of the given cards down to one per suit-renaming class and keeps
 * the last few lists for repeated calls. A call looks for its cards and renamings under a lock,
 * filters without the lock if they are not there, then takes it again to store the result. Lists
 * are handed out as shared pointers to constant data, so a caller's list outlives its removal from
 * the cache.
 */
#include "board_classes.h"

#include "boards.h"
#include "suit_symmetry.h"

#include <algorithm>
#include <mutex>

namespace tallyforge {

namespace {

struct CachedList
{
    BoardType cards;
    std::vector<SuitPermutation> symmetries;
    std::shared_ptr<const std::vector<WeightedBoard>> boards;
};

constexpr std::size_t kCachedLists = 4;
constexpr std::size_t kLargestCachedList = 300000; // boards; one dead card without symmetry is 249,900

std::shared_ptr<const std::vector<WeightedBoard>> filterClasses(BoardType cards,
                                                                const std::vector<SuitPermutation>& symmetries)
{
    auto classes = std::make_shared<std::vector<WeightedBoard>>();
    for (const BoardType board : getBoardsHoldingAny(cards))
        if (const std::uint32_t weight = boardClassWeight(board, symmetries))
            classes->push_back({board, weight});
    classes->shrink_to_fit();
    return classes;
}

} // namespace

std::shared_ptr<const std::vector<WeightedBoard>>
boardClassesHoldingAny(BoardType cards, const std::vector<SuitPermutation>& symmetries)
{
    static std::mutex mutex;
    static std::vector<CachedList>* const cache = new std::vector<CachedList>; // alive while calculations run
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = std::find_if(cache->begin(), cache->end(), [&](const CachedList& list) {
            // The renamings are compared in order, so the same ones listed differently count as
            // another list.
            return list.cards == cards && list.symmetries == symmetries;
        });
        if (found != cache->end()) {
            std::rotate(cache->begin(), found, found + 1); // the most recent first
            return cache->front().boards;
        }
    }
    // Filtered outside the lock: two threads asking at once for a new list both build it, which is harmless.
    std::shared_ptr<const std::vector<WeightedBoard>> classes = filterClasses(cards, symmetries);
    // A longer list is still returned, but it is filtered again on the next call.
    if (classes->size() <= kLargestCachedList) {
        std::lock_guard<std::mutex> lock(mutex);
        cache->insert(cache->begin(), CachedList{cards, symmetries, classes});
        if (cache->size() > kCachedLists)
            cache->pop_back();
    }
    return classes;
}

} // namespace tallyforge
