/*
 * Builds and compares the flat records of a tree snapshot, and checks a whole set of them before a
 * tree is made from it. The check first goes record by record: links must agree in both
 * directions, and a range's masks must fit their hand classes. Only then does it follow parent
 * links upward to find loops and measure depth, since that walk indexes by parent id without
 * bounds checks. The first violation throws, and the records are never changed.
 */
#include "Range/tree/TreeNodeRecord.h"

#include "Range/HandRange.h"
#include "Range/tree/RangeSerializeError.h"
#include "Range/tree/TreeNode.h"
#include "Range/tree/TreeRangeNode.h"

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

// Takes the possible suit pairs of each class from a default range, so the order matches that of
// the stored selections.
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
    // Built on the first call and reused, because the possible masks do not depend on the records.
    static const std::vector<std::uint32_t> possibleMasks = possibleMasksInElementOrder();
    const std::size_t count = records.size();

    for (std::size_t id = 0; id < count; ++id) {
        const TreeNodeRecord& record = records[id];
        // The top-level marker is not an index, so it must be ruled out before the bounds check.
        if (record.parentId != topLevelParentId) {
            if (record.parentId >= count) {
                refuse("The tree snapshot names a parent that does not exist.");
            }
            if (record.parentId == id) {
                refuse("The tree snapshot contains a cycle.");
            }
            // Counted rather than searched: a parent that lists the child twice is as wrong as one
            // that omits it.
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
            // The reverse direction. It also catches a top-level node that appears in some child
            // list.
            if (records[childId].parentId != id) {
                refuse("The tree snapshot's parents and children do not agree.");
            }
        }
        if (record.isRange) {
            if (record.selections.size() != handClassCount) {
                refuse("A range of the tree snapshot does not hold 169 hand classes.");
            }
            for (std::size_t position = 0; position < handClassCount; ++position) {
                // Any bit left after masking is a suit pair the class lacks: selection 0b0101
                // against possible 0b0011 leaves 0b0100 and is refused.
                if ((record.selections[position] & ~possibleMasks[position]) != 0) {
                    refuse("A range of the tree snapshot selects combinations that do not exist.");
                }
            }
        }
    }

    // Parent links that agree with the child lists can still form a loop without any top-level node. Depths are
    // bounded as well: the XML writer and reader walk a tree recursively.
    constexpr std::size_t unknownDepth = ~std::size_t(0);
    // Both markers lie at the top of the value range, far above any depth that is accepted.
    constexpr std::size_t onPath = unknownDepth - 1;
    std::vector<std::size_t> depths(count, unknownDepth);
    std::vector<std::size_t> path;
    for (std::size_t start = 0; start < count; ++start) {
        path.clear();
        std::size_t current = start;
        // Climbs until it meets a top-level node, a node with a known depth or one already on this
        // path. Known depths end the climb early, so each node is put on a path only once.
        while (depths[current] == unknownDepth && records[current].parentId != topLevelParentId) {
            depths[current] = onPath;
            path.push_back(current);
            current = records[current].parentId;
        }
        // Earlier paths have had their markers replaced by depths, so this one can only come from
        // the current climb, which has returned to itself.
        if (depths[current] == onPath) {
            refuse("The tree snapshot contains a cycle.");
        }
        if (depths[current] == unknownDepth) {
            depths[current] = 0; // a top-level node
        }
        std::size_t depth = depths[current];
        // Unwinds from the node nearest the top. With parents 2 -> 1 -> 0 and start 2, the path is
        // [2, 1] and node 0 has depth 0, so 1 gets 1 and 2 gets 2.
        for (auto node = path.rbegin(); node != path.rend(); ++node) {
            depths[*node] = ++depth;
        }
        // Depth is now that of start. Levels count from 0, so 999 passes and 1000 is refused.
        if (depth >= maxTreeDepth) {
            refuse("The tree snapshot is nested too deeply.");
        }
    }
}

} // namespace Range
