/*
 * Keeps a few board lists for the whole process, most recently used first, behind one mutex. A
 * lookup that hits moves its list to the front, so adding one beyond the limit drops the list
 * unused for longest. Lists are handed out by shared pointer, so a dropped one lives on while a
 * caller still plays it.
 */
#include "boards/board_classes.h"

#include <algorithm>
#include <mutex>

namespace tallyforge {

namespace {

struct KeptList
{
    BoardType required;
    BoardType avoided;
    std::vector<SuitPermutation> symmetries;
    std::shared_ptr<const BoardClassList> boards;
};

constexpr std::size_t kKeptLists = 4;
constexpr std::size_t kLargestKeptList = 300000; // boards; one dead card without symmetry is 249,900

std::mutex& keptMutex()
{
    static std::mutex* const mutex = new std::mutex; // alive while calculations run
    return *mutex;
}

// Hold keptMutex() while using the reference; even a lookup reorders the vector.
std::vector<KeptList>& keptLists()
{
    static std::vector<KeptList>* const lists = new std::vector<KeptList>;
    return *lists;
}

} // namespace

std::shared_ptr<const BoardClassList> findBoardClasses(BoardType required, BoardType avoided,
                                                       const std::vector<SuitPermutation>& symmetries)
{
    std::lock_guard<std::mutex> lock(keptMutex());
    std::vector<KeptList>& lists = keptLists();
    const auto found = std::find_if(lists.begin(), lists.end(), [&](const KeptList& list) {
        // Renamings are compared in order, so the same set listed differently is a miss.
        return list.required == required && list.avoided == avoided && list.symmetries == symmetries;
    });
    if (found == lists.end())
        return nullptr;
    // Finding C in A B C D leaves C A B D; `found` no longer points at C, hence front() below.
    std::rotate(lists.begin(), found, found + 1); // the most recent first
    return lists.front().boards;
}

void keepBoardClasses(BoardType required, BoardType avoided, const std::vector<SuitPermutation>& symmetries,
                      std::shared_ptr<const BoardClassList> boards)
{
    // `boards` must not be null; a list over the limit is dropped and its boards are made again
    // next time.
    if (boards->size() > kLargestKeptList)
        return;
    std::lock_guard<std::mutex> lock(keptMutex());
    std::vector<KeptList>& lists = keptLists();
    lists.insert(lists.begin(), KeptList{required, avoided, symmetries, std::move(boards)});
    if (lists.size() > kKeptLists)
        lists.pop_back();
}

} // namespace tallyforge
