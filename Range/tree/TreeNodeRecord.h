#pragma once
// One node of a whole-tree snapshot (the internal memento); a record's index in the vector is the node's id.

#include "Range/RangeColor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Range {

struct TreeNodeRecord
{
    TreeNodeRecord() = default;
    // A folder.
    TreeNodeRecord(std::uint32_t parentId, std::vector<std::uint32_t> childIds, std::string name);
    // A range; selections are the 169 selected suit-pair masks in element order.
    TreeNodeRecord(std::uint32_t parentId, std::vector<std::uint32_t> childIds, std::string name,
                   std::vector<std::uint32_t> selections, const RangeColor& color, bool exclusive,
                   std::uint32_t insertMode);

    bool operator==(const TreeNodeRecord& other) const;
    bool operator!=(const TreeNodeRecord& other) const { return !(*this == other); }

    bool isRange = false;
    std::uint32_t parentId = 0;
    std::vector<std::uint32_t> childIds;
    std::string name;
    std::vector<std::uint32_t> selections;
    RangeColor color;
    bool exclusive = false;
    std::uint32_t insertMode = 0;
};

// Throws Exception::RangeSerializeError when the records do not describe one consistent tree: ids in range,
// parents and children agreeing, no cycles, and 169 masks within their classes for every range.
void checkTreeNodeRecords(const std::vector<TreeNodeRecord>& records);

} // namespace Range
