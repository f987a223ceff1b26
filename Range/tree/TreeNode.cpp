/*
 * Finds a node's relatives through the owning tree and edits its ordered child list. Links are
 * ids, so lookups hold only while each id matches its index in the owner's store. The list edits
 * change the parent's side only; the child's parent id is set separately.
 */
#include "Range/tree/TreeNode.h"

#include "Range/tree/Tree.h"

#include <algorithm>

namespace Range {

TreeNode::TreeNode(Tree* owner, std::uint32_t id, std::uint32_t parentId)
    : m_owner(owner), m_id(id), m_parentId(parentId)
{
}

TreeNode::~TreeNode() = default;

TreeNode* TreeNode::GetParent()
{
    return m_parentId == topLevelParentId ? nullptr : m_owner->GetNode(m_parentId);
}

const TreeNode* TreeNode::GetParent() const
{
    return m_parentId == topLevelParentId ? nullptr : m_owner->GetNode(m_parentId);
}

std::vector<std::uint32_t> TreeNode::GetSiblingIds() const
{
    const TreeNode* parent = GetParent();
    if (!parent) {
        return {};
    }
    // A copy, so that erasing this node leaves the parent's own list intact.
    std::vector<std::uint32_t> siblings = parent->GetChildIds();
    const auto self = std::find(siblings.begin(), siblings.end(), m_id);
    if (self != siblings.end()) {
        siblings.erase(self);
    }
    return siblings;
}

void TreeNode::InsertChildId(std::uint32_t childId, std::uint32_t position)
{
    // appendPosition is the largest 32-bit value, so it lands here without a special case.
    if (position >= m_childIds.size()) {
        m_childIds.push_back(childId);
    } else {
        m_childIds.insert(m_childIds.begin() + position, childId);
    }
}

std::uint32_t TreeNode::RemoveChildId(std::uint32_t childId)
{
    // Removing 5 from [3, 5, 8] returns 1.
    std::uint32_t index = 0;
    for (std::uint32_t i = 0; i < m_childIds.size(); ++i) {
        if (m_childIds[i] == childId) {
            index = i;
        }
    }
    m_childIds.erase(std::remove(m_childIds.begin(), m_childIds.end(), childId), m_childIds.end());
    return index;
}

} // namespace Range
