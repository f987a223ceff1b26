/*
 * Two process-wide lists, one of tallies per class and one of tallies per hand, share a single
 * mutex and keep the entry stored last at the front. Finding copies entries or a shared pointer
 * out under the lock, so callers go on without holding it. Keeping merges or replaces under the
 * lock, and a full list drops its last entry to make room. Finding does not reorder, so an entry's
 * age runs from when it was last kept, not last read.
 */
#include "class_tallies.h"

#include <algorithm>
#include <mutex>

namespace tallyforge {

namespace {

constexpr std::size_t kKeptEntries = 64;    // about 350 KB
constexpr std::size_t kKeptHandEntries = 16; // about 680 KB

struct KeptHandTallies
{
    ClassTallyKey key;
    std::shared_ptr<const HandTallies> tallies;
};

std::mutex& keptMutex()
{
    static std::mutex* const mutex = new std::mutex; // alive while calculations run
    return *mutex;
}

std::vector<KeptClassTallies>& keptEntries()
{
    static std::vector<KeptClassTallies>* const entries = new std::vector<KeptClassTallies>;
    return *entries;
}

std::vector<KeptHandTallies>& keptHandEntries()
{
    static std::vector<KeptHandTallies>* const entries = new std::vector<KeptHandTallies>;
    return *entries;
}

} // namespace

std::vector<KeptClassTallies> findClassTallies(BoardType dead)
{
    std::lock_guard<std::mutex> lock(keptMutex());
    std::vector<KeptClassTallies> found;
    for (const KeptClassTallies& entry : keptEntries())
        if (entry.key.dead == dead)
            found.push_back(entry);
    return found;
}

void keepClassTallies(const ClassTallyKey& key, const ClassTallies& found)
{
    std::lock_guard<std::mutex> lock(keptMutex());
    std::vector<KeptClassTallies>& entries = keptEntries();
    auto entry =
        std::find_if(entries.begin(), entries.end(), [&](const KeptClassTallies& kept) { return kept.key == key; });
    if (entry == entries.end()) {
        if (entries.size() == kKeptEntries)
            entries.pop_back();
        // Inserting can move the elements, so the iterator is taken afresh.
        entries.insert(entries.begin(), KeptClassTallies{key, {}});
        entry = entries.begin();
    }
    // Counts are exact, so a class two callers played at once is the same either way.
    for (int c = 0; c < kHandClassCount; ++c) {
        // Tallies are merged, not replaced: an entry knowing classes 0 to 9, given 5 to 14, ends
        // up knowing 0 to 14.
        if (found.known[c] && !entry->tallies.known[c]) {
            entry->tallies.tally[c] = found.tally[c];
            entry->tallies.known[c] = true;
        }
    }
    std::rotate(entries.begin(), entry, entry + 1); // the most recent first
}

std::shared_ptr<const HandTallies> findHandTallies(const ClassTallyKey& key)
{
    std::lock_guard<std::mutex> lock(keptMutex());
    for (const KeptHandTallies& entry : keptHandEntries())
        if (entry.key == key)
            return entry.tallies;
    return nullptr;
}

void keepHandTallies(const ClassTallyKey& key, std::shared_ptr<const HandTallies> tallies)
{
    std::lock_guard<std::mutex> lock(keptMutex());
    std::vector<KeptHandTallies>& entries = keptHandEntries();
    // With the key's old entry gone first, a key is listed at most once and replacing it in a full
    // list pushes out no other.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const KeptHandTallies& kept) { return kept.key == key; }),
                  entries.end());
    if (entries.size() == kKeptHandEntries)
        entries.pop_back();
    entries.insert(entries.begin(), KeptHandTallies{key, std::move(tallies)});
}

} // namespace tallyforge
