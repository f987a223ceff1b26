#include "Range/TreeNodeRecord.h"

#include "Range/HandRange.h"
#include "Range/RangeSerializeError.h"
#include "Range/TreeNode.h"
#include "Range/TreeRangeNode.h"

#include <utility>

namespace Range {

TreeNodeRecord::TreeNodeRecord(std::uint32_t parentId, std::vector<std::uint32_t> childIds, std::string name)
    : parentId(parentId), childIds(std::move(childIds)), name(std::move(name))
{
}

TreeNodeRecord::TreeNodeRecord(std::uint32_t parentId, std::vector<std::uint32_t> childIds, std::string name,
                               std::vector<std::uint32_t> selections, const RangeColor& color, bool exclusive,
                               std::uint32_t insertMode)
    : isRange(true), parentId(parentId), childIds(std::move(childIds)), name(std::move(name)),
      selections(std::move(selections)), color(color), exclusive(exclusive),
      insertMode(exclusive ? normalizedInsertMode(insertMode) : insertModeOverwrite)
{
}

bool TreeNodeRecord::operator==(const TreeNodeRecord& other) const
{
    return isRange == other.isRange && parentId == other.parentId && childIds == other.childIds && name == other.name &&
           selections == other.selections && color == other.color && exclusive == other.exclusive &&
           insertMode == other.insertMode;
}

namespace {

std::vector<std::uint32_t> possibleMasksInElementOrder()
{
    const HandRange empty;
    std::vector<std::uint32_t> masks;
    for (const Element& element : empty.GetElements()) {
        masks.push_back(element.suitSelection.possibleSuitPairs);
    }
    return masks;
}

void refuse(const char* message)
{
    throw Exception::RangeSerializeError(message);
}

} // namespace

void checkTreeNodeRecords(const std::vector<TreeNodeRecord>& records)
{
    static const std::vector<std::uint32_t> possibleMasks = possibleMasksInElementOrder();
    const std::size_t count = records.size();

    for (std::size_t id = 0; id < count; ++id) {
        const TreeNodeRecord& record = records[id];
        if (record.parentId != topLevelParentId) {
            if (record.parentId >= count || record.parentId == id) {
                refuse("The tree snapshot names a parent that does not exist.");
            }
            std::size_t listed = 0;
            for (std::uint32_t siblingId : records[record.parentId].childIds) {
                listed += siblingId == id ? 1 : 0;
            }
            if (listed != 1) {
                refuse("The tree snapshot's parents and children do not agree.");
            }
        }
        for (std::uint32_t childId : record.childIds) {
            if (childId >= count) {
                refuse("The tree snapshot names a child that does not exist.");
            }
            if (records[childId].parentId != id) {
                refuse("The tree snapshot's parents and children do not agree.");
            }
        }
        if (record.isRange) {
            if (record.selections.size() != handClassCount) {
                refuse("A range of the tree snapshot does not hold 169 hand classes.");
            }
            for (std::size_t position = 0; position < handClassCount; ++position) {
                if ((record.selections[position] & ~possibleMasks[position]) != 0) {
                    refuse("A range of the tree snapshot selects combinations that do not exist.");
                }
            }
        }
    }

    // Parent links that agree with the child lists can still form a loop without any top-level node.
    std::vector<char> state(count, 0); // 0 unvisited, 1 on the current path, 2 reaches the top level
    for (std::size_t start = 0; start < count; ++start) {
        std::vector<std::size_t> path;
        std::size_t current = start;
        while (state[current] == 0) {
            state[current] = 1;
            path.push_back(current);
            if (records[current].parentId == topLevelParentId) {
                break;
            }
            current = records[current].parentId;
        }
        if (state[current] == 1 && records[current].parentId != topLevelParentId) {
            refuse("The tree snapshot contains a cycle.");
        }
        for (std::size_t visited : path) {
            state[visited] = 2;
        }
    }
}

} // namespace Range
