/*
 * Keeps the rows of a hand group as a tree stored in a flat vector, where each row names its
 * parent by index. addEntry appends rows, setHits stores their counts, updateShares derives the
 * shares, and toggleChildren opens or closes a branch. The one-pass walks rely on parents standing
 * before their children, so moving or removing a row would also mean renumbering parentIndex. The
 * comparisons at the end look only at what a stored schema keeps.
 */
#include "handstrength/HandStrengthGroup.h"

#include <algorithm>

namespace {

// Tests the masks alone, so a parent key that has a name but empty masks still means top level.
bool isTopLevelKey(const HandStrengthKey& key) { return key.required == 0 && key.excluded == 0; }

// A count over a base that is 0 is no share at all.
float shareOf(float count, float base) { return base == 0 ? 0.0f : count / base; }

} // namespace

HandStrengthGroup::HandStrengthGroup(std::vector<HandGroupSchemaEntry> entries_, DetailHandEvaluations evaluations_,
                                     std::string name_)
    : entries(std::move(entries_)), evaluations(std::move(evaluations_)), name(std::move(name_))
{
}

// Appending keeps the parent before its child. If several rows carry the parent key, the first one
// becomes the parent.
void HandStrengthGroup::addEntry(const HandStrengthDetailDefinition& definition)
{
    HandGroupSchemaEntry entry;
    entry.key = definition.key;
    entry.hits1 = definition.hits1;
    entry.hits2 = definition.hits2;
    if (!isTopLevelKey(definition.parentKey)) {
        const auto parent = std::find_if(entries.begin(), entries.end(),
                                         [&](const HandGroupSchemaEntry& e) { return e.key == definition.parentKey; });
        // Thrown before the push, so a failed call leaves the rows as they were.
        if (parent == entries.end())
            throw std::string("Group does not contain parental hand.");
        entry.parentIndex = static_cast<std::int32_t>(parent - entries.begin());
        // A child starts hidden until toggleChildren opens its parent.
        entry.shown = false;
    }
    entries.push_back(entry);
}

void HandStrengthGroup::setHits(const HandStrengthKey& key, std::uint32_t hits1, std::uint32_t hits2)
{
    // Does not stop at the first match: the same key may hang under several parents, and each such
    // row gets the counts.
    for (auto& entry : entries)
        if (entry.key == key) {
            entry.hits1 = hits1;
            entry.hits2 = hits2;
        }
}

// Takes the counts from result but a parent's base from that parent row's own hits, so setHits
// must have brought those up to date before relative shares are asked for. With 20 hits, 80 in the
// parent and a total of 200, the share is 0.25, or 0.1 when absolute.
void HandStrengthGroup::updateShares(const DetailHandEvaluations& result, bool absolute)
{
    const float total = static_cast<float>(result.total);
    for (auto& entry : entries) {
        const auto detail = std::find_if(result.categories.begin(), result.categories.end(),
                                         [&](const HandStrengthDetail& d) { return d.key == entry.key; });
        // A row that the result does not mention keeps its earlier shares.
        if (detail == result.categories.end())
            continue;
        const float count1 = static_cast<float>(detail->hits1);
        const float count2 = static_cast<float>(detail->hits2);
        if (entry.parentIndex >= 0 && !absolute) {
            const HandGroupSchemaEntry& parent = entries[static_cast<std::size_t>(entry.parentIndex)];
            entry.share1 = shareOf(count1, static_cast<float>(parent.hits1));
            entry.share2 = shareOf(count2, static_cast<float>(parent.hits2));
        } else {
            entry.share1 = shareOf(count1, total);
            entry.share2 = shareOf(count2, total);
        }
    }
}

// Flips the direct children and hides everything below a child that closes. One pass is enough
// because parents come first. With rows 0, 1 under 0 and 2 under 1, all shown, closing row 0 hides
// 1 and then 2; opening it again shows only 1.
void HandStrengthGroup::toggleChildren(int index)
{
    std::vector<int> hidden;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        auto& entry = entries[static_cast<std::size_t>(i)];
        if (entry.parentIndex == index) {
            entry.shown = !entry.shown;
            if (!entry.shown)
                hidden.push_back(i);
        } else if (std::find(hidden.begin(), hidden.end(), entry.parentIndex) != hidden.end()) {
            entry.shown = false;
            hidden.push_back(i);
        }
    }
}

// Counts the steps up to a top-level row: a child of a child gives 2. An index outside the rows
// gives 0.
int HandStrengthGroup::getDepth(int index) const
{
    // Only steps to an earlier row count, so stored rows with a bad parent can never make this loop.
    int depth = 0;
    for (int i = index; i >= 0 && i < static_cast<int>(entries.size()); ++depth) {
        const int parent = entries[static_cast<std::size_t>(i)].parentIndex;
        if (parent < 0 || parent >= i)
            break;
        i = parent;
    }
    return depth;
}

bool HandStrengthGroup::hasChildren(int index) const
{
    return std::any_of(entries.begin(), entries.end(),
                       [index](const HandGroupSchemaEntry& e) { return e.parentIndex == index; });
}

bool HandStrengthGroup::areChildrenShown(int index) const
{
    // The first child answers for its siblings; a row without children counts as closed.
    const auto child = std::find_if(entries.begin(), entries.end(),
                                    [index](const HandGroupSchemaEntry& e) { return e.parentIndex == index; });
    return child != entries.end() && child->shown;
}

// The index must be that of an existing row.
bool HandStrengthGroup::isShown(int index) const { return entries[static_cast<std::size_t>(index)].shown; }

void HandStrengthGroup::repairParentIndices()
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto& parent = entries[i].parentIndex;
        // A row naming itself is caught as well, and row 0 always ends up top level. Afterwards
        // each parentIndex is -1 or a valid earlier index, as updateShares needs.
        if (parent < -1 || parent >= static_cast<std::int32_t>(i))
            parent = -1;
    }
}

void HandGroupSchemaData::renameGroup(const std::string& oldName, const std::string& newName)
{
    for (auto& group : groups)
        if (group.name == oldName) {
            group.name = newName;
            // Only the first group with the old name is renamed; without a match nothing changes.
            return;
        }
}

namespace {

bool sameStoredRow(const HandGroupSchemaEntry& a, const HandGroupSchemaEntry& b)
{
    return a.key == b.key && a.key.name == b.key.name && a.parentIndex == b.parentIndex && a.shown == b.shown;
}

bool sameStoredGroup(const HandStrengthGroup& a, const HandStrengthGroup& b)
{
    // The four-iterator form of std::equal also compares the lengths, so a group with extra rows
    // at its end is different.
    return a.name == b.name &&
           std::equal(a.entries.begin(), a.entries.end(), b.entries.begin(), b.entries.end(), sameStoredRow);
}

} // namespace

bool operator==(const HandGroupSchemaData& a, const HandGroupSchemaData& b)
{
    return a.name == b.name &&
           std::equal(a.groups.begin(), a.groups.end(), b.groups.begin(), b.groups.end(), sameStoredGroup);
}

bool operator!=(const HandGroupSchemaData& a, const HandGroupSchemaData& b) { return !(a == b); }
