#pragma once
// A tree of folders and named ranges. It holds a player's range with its groups (a top-level
// "Full Range" whose exclusive sub-ranges are the groups), the ranges of a line variant's actions, and
// the library of saved ranges.
//
// Nodes live in one store and a node's id is its index there; removing nodes renumbers every node above
// them, while pointers to the surviving nodes stay valid. The tree binds every range's selection filter
// and change callback to the node (not the id), so that
//   - a sub-range never holds what its parent range lacks, and loses what the parent loses;
//   - an exclusive range in block mode refuses what its sibling ranges hold;
//   - an exclusive range in overwrite mode takes what it gains away from its sibling ranges.
// Folders hold nothing and restrict nothing. Top-level nodes are nobody's siblings.
//
// Not copyable: copy a tree through CreateInternalMemento and RestoreInternalMemento.

#include "Range/HandRange.h"
#include "Range/RangeColor.h"
#include "Range/tree/TreeFolderNode.h"
#include "Range/tree/TreeNode.h"
#include "Range/tree/TreeNodeRecord.h"
#include "Range/tree/TreeRangeNode.h"

#include "tallyforge/Tallyforge.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Range {

class Tree
{
public:
    Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;
    ~Tree();

    // Exchanges the nodes of two trees; no node is copied and every binding follows its node.
    void Swap(Tree& other) noexcept;

    void AddFolder(std::uint32_t parentId, std::string name, std::uint32_t position);
    // A sub-range: filtered by its parent range. autoColor takes the first palette pair free in its colour scope
    // (std::logic_error "All colors in use." when there is none; nothing is added then).
    TreeRangeNode* AddRange(std::uint32_t parentId, std::string name, bool autoColor, RangeColor color,
                            std::uint32_t position);
    // An exclusive range: insert mode 1 blocks, every other value overwrites (and is stored as 0).
    TreeRangeNode* AddExclusiveRange(std::uint32_t parentId, std::string name, std::uint32_t insertMode, bool autoColor,
                                     RangeColor color, std::uint32_t position);
    // Moves a node (not a top-level one) under another node or elsewhere among its siblings; the position counts
    // in the child list as it was before the move. A moved range is filtered again in its new place.
    void MoveNode(std::uint32_t id, std::uint32_t newParentId, std::uint32_t position);
    // Removes the node with its whole subtree and renumbers the rest.
    void RemoveNode(std::uint32_t id);
    // Removes several nodes (ids as they are before the call) with their subtrees in one renumbering.
    void RemoveNodes(const std::vector<std::uint32_t>& ids);
    void RenameNode(std::uint32_t id, std::string name);
    void Clear();

    // No bounds checks: ids come from the tree itself.
    TreeNode* GetNode(std::uint32_t id) { return m_nodes[id].get(); }
    const TreeNode* GetNode(std::uint32_t id) const { return m_nodes[id].get(); }
    std::uint32_t GetNodeCount() const { return static_cast<std::uint32_t>(m_nodes.size()); }
    // The id must name a range node.
    HandRange& GetRange(std::uint32_t id);
    const HandRange& GetRange(std::uint32_t id) const;
    // Ascending.
    std::vector<std::uint32_t> GetTopLevelIds() const;
    // start and its descendants in pre-order as (id, depth below start), children in child order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> GetSubtreeWithDepths(const TreeNode* start) const;

    // Selection filters: the mask that node may hold of the requested class.
    std::uint32_t FilterByParent(const TreeRangeNode& node, const Element& request) const;
    std::uint32_t FilterBySiblings(const TreeRangeNode& node, const Element& request) const;
    std::uint32_t FilterBlock(const TreeRangeNode& node, const Element& request) const;
    // Change callbacks.
    void RefilterChildren(TreeRangeNode& node);
    void TakeFromSiblings(TreeRangeNode& node);
    void OnOverwriteRangeChanged(TreeRangeNode& node);

    // XML mementos (see TreeXml.h). id wholeTreeId stands for the whole tree. A failed read throws
    // Exception::RangeSerializeError and leaves the tree as it was.
    std::string CreateMemento(std::uint32_t id) const;
    void RestoreFromMemento(const std::string& memento, std::uint32_t id);
    // Adds the memento's node elements under parentId (not the top level) at position.
    void InsertFromMemento(const std::string& memento, std::uint32_t parentId, std::uint32_t position);

    // Internal mementos: exact snapshots of the whole tree, restored without re-filtering.
    std::vector<TreeNodeRecord> CreateInternalMemento(std::uint32_t id) const;
    void RestoreInternalMemento(const std::vector<TreeNodeRecord>& records, std::uint32_t id);
    TreeNodeRecord CreateNodeRecord(std::uint32_t id) const;

private:
    TreeRangeNode* addRangeNode(std::uint32_t parentId, std::string name, bool exclusive, std::uint32_t insertMode,
                                bool autoColor, const RangeColor& color, std::uint32_t position);
    RangeColor chooseAutoColor(std::uint32_t parentId, const RangeColor& provisional) const;
    void bindRange(TreeRangeNode& node);
    void appendNode(std::unique_ptr<TreeNode> node, std::uint32_t position);

    std::vector<std::unique_ptr<TreeNode>> m_nodes;
};

// Reads one player's range in the older line form into an empty tree: the range text of "Full Range", the
// group count, then per group its name, its range text and an integer. Items end at a line feed or NUL (a
// carriage return before it is dropped); texts may be any range text.
std::istream& readRangeTreeFromLines(std::istream& in, Tree& tree);

} // namespace Range
