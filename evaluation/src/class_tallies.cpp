#include "class_tallies.h"

#include <algorithm>
#include <mutex>

namespace tallyforge {

namespace {

struct KeptTallies
{
    ClassTallyKey key;
    ClassTallies tallies;
};

constexpr std::size_t kKeptEntries = 64; // about 350 KB

std::mutex& keptMutex()
{
    static std::mutex* const mutex = new std::mutex; // alive while calculations run
    return *mutex;
}

std::vector<KeptTallies>& keptEntries()
{
    static std::vector<KeptTallies>* const entries = new std::vector<KeptTallies>;
    return *entries;
}

} // namespace

ClassTallies findClassTallies(const ClassTallyKey& key)
{
    std::lock_guard<std::mutex> lock(keptMutex());
    const std::vector<KeptTallies>& entries = keptEntries();
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const KeptTallies& entry) { return entry.key == key; });
    return found == entries.end() ? ClassTallies{} : found->tallies;
}

void keepClassTallies(const ClassTallyKey& key, const ClassTallies& found)
{
    std::lock_guard<std::mutex> lock(keptMutex());
    std::vector<KeptTallies>& entries = keptEntries();
    auto entry =
        std::find_if(entries.begin(), entries.end(), [&](const KeptTallies& kept) { return kept.key == key; });
    if (entry == entries.end()) {
        if (entries.size() == kKeptEntries)
            entries.pop_back();
        entries.insert(entries.begin(), KeptTallies{key, {}});
        entry = entries.begin();
    }
    // Counts are exact, so a class two callers played at once is the same either way.
    for (int c = 0; c < kHandClassCount; ++c) {
        if (found.known[c] && !entry->tallies.known[c]) {
            entry->tallies.tally[c] = found.tally[c];
            entry->tallies.known[c] = true;
        }
    }
    std::rotate(entries.begin(), entry, entry + 1); // the most recent first
}

} // namespace tallyforge
