/*
 * Converts between short path lists and the node records of a range tree, so a test can write a
 * library as text and compare it as text. One direction reads the list once from front to back and
 * turns parent paths into record numbers as it goes; the other checks the records and walks them
 * depth first. A list therefore comes back in its own order if each node is directly followed by
 * its descendants.
 */
#pragma once
// Libraries written as lists of paths: "C/" a folder, "C/A" a range, "C/A:3" the range with hand class 3 selected,
// "C/A/g" a group of that range. Records are numbered in the order of the list.

#include "input/model/HandSelectionTreeStateFormat.h"

#include "Range/HandRange.h"
#include "Range/tree/TreeNode.h"
#include "Range/tree/TreeNodeRecord.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace LibraryPaths {

using Paths = std::vector<std::string>;
using Range::TreeNodeRecord;

// Returns one suit mask per hand class, all zero but the chosen one, which gets its possible suit
// pairs. Class 0 means no selection; handClass must be below handClassCount.
inline std::vector<std::uint32_t> selectionOf(int handClass)
{
    std::vector<std::uint32_t> masks(Range::handClassCount, 0);
    if (handClass > 0) {
        const Range::HandRange empty;
        auto element = empty.GetElements().begin();
        std::advance(element, handClass);
        masks[std::size_t(handClass)] = element->suitSelection.possibleSuitPairs;
    }
    return masks;
}

inline std::vector<TreeNodeRecord> recordsOf(const Paths& paths)
{
    std::vector<TreeNodeRecord> records;
    std::map<std::string, std::uint32_t> ids;
    for (std::string path : paths) {
        const bool folder = path.back() == '/';
        if (folder)
            path.pop_back();
        const std::size_t slash = path.rfind('/');
        // A parent must stand earlier in the list, or at() throws std::out_of_range.
        const std::uint32_t parent =
            slash == std::string::npos ? Range::topLevelParentId : ids.at(path.substr(0, slash));
        std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
        const std::size_t colon = name.find(':');
        const int handClass = colon == std::string::npos ? 0 : std::stoi(name.substr(colon + 1));
        const auto id = std::uint32_t(records.size());
        // The key leaves out the selection: in "C/A:3" the name has 3 characters with the colon at
        // 1, so 2 of the 5 are cut and "C/A" is stored, which "C/A/g" then looks up.
        ids[path.substr(0, path.size() - (name.size() - std::min(colon, name.size())))] = id;
        if (folder)
            records.emplace_back(parent, std::vector<std::uint32_t>{}, name);
        else
            records.emplace_back(parent, std::vector<std::uint32_t>{}, name.substr(0, colon), selectionOf(handClass),
                                 RangeColor(), false, 0);
        if (parent != Range::topLevelParentId)
            records[parent].childIds.push_back(id);
    }
    return records;
}

inline void describe(const std::vector<TreeNodeRecord>& records, std::uint32_t id, const std::string& prefix,
                     Paths& paths)
{
    const TreeNodeRecord& record = records[id];
    std::string path = prefix + record.name;
    if (record.isRange) {
        for (std::size_t k = 0; k < record.selections.size(); ++k)
            if (record.selections[k] != 0)
                path += ':' + std::to_string(k);
    }
    paths.push_back(record.isRange ? path : path + '/');
    // The children's prefix drops the selection suffix, so "C/A:3" gives "C/A/".
    for (std::uint32_t child : record.childIds)
        describe(records, child, path.substr(0, path.find(':', prefix.size())) + '/', paths);
}

inline Paths pathsOf(const std::vector<TreeNodeRecord>& records)
{
    // Has to come first, because describe follows child ids without checking them.
    Range::checkTreeNodeRecords(records);
    Paths paths;
    for (std::uint32_t id = 0; id < records.size(); ++id)
        if (records[id].parentId == Range::topLevelParentId)
            describe(records, id, "", paths);
    return paths;
}

// A stored state of the library holding these paths.
inline HandSelectionTreeState stateOf(const Paths& paths)
{
    HandSelectionTreeState state;
    state.nodes = recordsOf(paths);
    return state;
}

} // namespace LibraryPaths
