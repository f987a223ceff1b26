#pragma once
// The common part of every node of a range tree: owner, id (its index in the owner's node store),
// parent id and the ordered child ids. Ids change when nodes with lower ids are removed, so nodes
// refer to each other by id and ask the tree for the node.

#include <cstdint>
#include <vector>

namespace Range {

class Tree;

// Parent id of a top-level node.
constexpr std::uint32_t topLevelParentId = 0xFFFFFFFF;
// Id argument of the mementos that stands for the whole tree.
constexpr std::uint32_t wholeTreeId = 0xFFFFFFFF;
// Position argument that appends to a child list.
constexpr std::uint32_t appendPosition = 0xFFFFFFFF;
// Levels a tree may have (top level 0, so the deepest is maxTreeDepth - 1): far beyond real trees, and well within
// what the recursive XML parser and printer can walk on a thread's stack. Readers and inserts keep to it, so every
// tree reads back from its own memento.
constexpr std::uint32_t maxTreeDepth = 1000;

class TreeNode
{
public:
    TreeNode(Tree* owner, std::uint32_t id, std::uint32_t parentId);
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    virtual bool IsFolder() const = 0;
    virtual bool IsRange() const = 0;
    virtual ~TreeNode();

    std::uint32_t GetId() const { return m_id; }
    std::uint32_t GetParentId() const { return m_parentId; }
    std::vector<std::uint32_t>& GetChildIds() { return m_childIds; }
    const std::vector<std::uint32_t>& GetChildIds() const { return m_childIds; }
    Tree& GetTree() { return *m_owner; }
    const Tree& GetTree() const { return *m_owner; }
    // Null at top level.
    TreeNode* GetParent();
    const TreeNode* GetParent() const;
    // The parent's child ids without this node; empty at top level, where nodes are nobody's siblings.
    std::vector<std::uint32_t> GetSiblingIds() const;

    // For the tree's own operations.
    void SetId(std::uint32_t id) { m_id = id; }
    void SetParentId(std::uint32_t parentId) { m_parentId = parentId; }
    // Inserts before the given index; at or past the end appends.
    void InsertChildId(std::uint32_t childId, std::uint32_t position);
    // Removes every occurrence; returns the index of the last one in the list as it was, 0 when absent.
    std::uint32_t RemoveChildId(std::uint32_t childId);

private:
    friend class Tree;

    Tree* m_owner;
    std::uint32_t m_id;
    std::uint32_t m_parentId;
    std::vector<std::uint32_t> m_childIds;
};

} // namespace Range
