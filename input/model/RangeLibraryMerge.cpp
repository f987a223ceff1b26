#include "input/model/RangeLibraryMerge.h"

#include "Range/tree/TreeNode.h"

#include <cstdint>
#include <utility>

namespace {

using Range::TreeNodeRecord;

// A library as nested nodes; the root stands for the invisible top and carries no record of its own.
struct Node
{
    TreeNodeRecord record;
    std::vector<Node> children;
};

Node nodeOf(const std::vector<TreeNodeRecord>& records, std::uint32_t id)
{
    Node node{records[id], {}};
    node.record.childIds.clear();
    for (std::uint32_t child : records[id].childIds)
        node.children.push_back(nodeOf(records, child));
    return node;
}

Node treeOf(const std::vector<TreeNodeRecord>& records)
{
    Node root;
    for (std::uint32_t id = 0; id < records.size(); ++id)
        if (records[id].parentId == Range::topLevelParentId)
            root.children.push_back(nodeOf(records, id));
    return root;
}

bool sameContent(const Node& a, const Node& b)
{
    TreeNodeRecord left = a.record;
    TreeNodeRecord right = b.record;
    left.parentId = right.parentId;
    if (left != right || a.children.size() != b.children.size())
        return false;
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!sameContent(a.children[i], b.children[i]))
            return false;
    return true;
}

bool sameKind(const Node& a, const Node& b)
{
    return a.record.isRange == b.record.isRange && a.record.name == b.record.name;
}

constexpr std::size_t none = ~std::size_t(0);

// The position among the first `count` of `within` that matches `siblings[position]`: same kind and name, and as
// many such siblings before it.
std::size_t matching(const std::vector<Node>& within, std::size_t count, const std::vector<Node>& siblings,
                     std::size_t position)
{
    std::size_t before = 0;
    for (std::size_t i = 0; i < position; ++i)
        before += sameKind(siblings[i], siblings[position]) ? 1 : 0;
    for (std::size_t i = 0; i < count; ++i)
        if (sameKind(within[i], siblings[position]) && before-- == 0)
            return i;
    return none;
}

// Takes out of `node` all it still shares unchanged with `original`; false when nothing is left.
bool keepOwnWork(Node& node, const Node& original)
{
    if (node.record.isRange)
        return !sameContent(node, original);
    std::vector<Node> kept;
    for (std::size_t position = 0; position < node.children.size(); ++position) {
        const std::size_t before =
            matching(original.children, original.children.size(), node.children, position);
        if (before == none || keepOwnWork(node.children[position], original.children[before]))
            kept.push_back(std::move(node.children[position]));
    }
    node.children = std::move(kept);
    return !node.children.empty();
}

void mergeFolder(Node& ours, const Node* base, const Node& theirs)
{
    // Additions go to the end, after every match has been made against the children ours had.
    const std::size_t oursCount = ours.children.size();
    std::vector<Node> added;
    for (std::size_t position = 0; position < theirs.children.size(); ++position) {
        const Node& their = theirs.children[position];
        const std::size_t mine = matching(ours.children, oursCount, theirs.children, position);
        const std::size_t before =
            base ? matching(base->children, base->children.size(), theirs.children, position) : none;
        const Node* original = before == none ? nullptr : &base->children[before];
        if (mine == none && !original) {
            added.push_back(their);
        } else if (mine == none) {
            // Removed here: a folder comes back only to hold what the other copy added inside it.
            if (!their.record.isRange) {
                Node shell{their.record, {}};
                mergeFolder(shell, original, their);
                if (!shell.children.empty())
                    added.push_back(std::move(shell));
            }
        } else if (!ours.children[mine].record.isRange) {
            mergeFolder(ours.children[mine], original, their);
        } else if (!original) {
            // Both copies saved a range of this name: keep both, unless they saved the same.
            if (!sameContent(ours.children[mine], their))
                added.push_back(their);
        } else if (sameContent(ours.children[mine], *original)) {
            ours.children[mine] = their;
        } else if (!sameContent(their, *original) && !sameContent(ours.children[mine], their)) {
            // Both copies changed it, each its own way: both versions stay.
            added.push_back(their);
        }
    }
    // What the other copy removed goes, unless this copy changed it since it read it.
    std::vector<Node> kept;
    for (std::size_t position = 0; position < oursCount; ++position) {
        Node& mine = ours.children[position];
        const std::size_t before =
            base ? matching(base->children, base->children.size(), ours.children, position) : none;
        const bool removed = before != none && matching(theirs.children, theirs.children.size(), ours.children,
                                                        position) == none;
        if (!removed || keepOwnWork(mine, base->children[before]))
            kept.push_back(std::move(mine));
    }
    ours.children = std::move(kept);
    for (Node& node : added)
        ours.children.push_back(std::move(node));
}

std::uint32_t flatten(const Node& node, std::uint32_t parentId, std::vector<TreeNodeRecord>& records)
{
    const auto id = static_cast<std::uint32_t>(records.size());
    records.push_back(node.record);
    records[id].parentId = parentId;
    for (const Node& child : node.children) {
        const std::uint32_t childId = flatten(child, id, records);
        records[id].childIds.push_back(childId);
    }
    return id;
}

} // namespace

std::vector<TreeNodeRecord> mergeLibraryChanges(const std::vector<TreeNodeRecord>& base,
                                                const std::vector<TreeNodeRecord>& ours,
                                                const std::vector<TreeNodeRecord>& theirs)
{
    Node merged = treeOf(ours);
    const Node original = treeOf(base);
    mergeFolder(merged, &original, treeOf(theirs));
    std::vector<TreeNodeRecord> records;
    for (const Node& top : merged.children)
        flatten(top, Range::topLevelParentId, records);
    return records;
}
