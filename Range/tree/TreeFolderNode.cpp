/*
 * Hands the ids to the base node and keeps only the name itself.
 */
#include "Range/tree/TreeFolderNode.h"

#include <utility>

namespace Range {

TreeFolderNode::TreeFolderNode(Tree* owner, std::uint32_t id, std::uint32_t parentId, std::string name)
    : TreeNode(owner, id, parentId), m_name(std::move(name))
{
}

} // namespace Range
