/*
 * Sets up a range node and answers questions about its insert mode and its share of the parent
 * range. The share is computed from the current combo counts on each call, so it needs no updating
 * when either range changes.
 */
#include "Range/tree/TreeRangeNode.h"

#include "Range/RangeAssert.h"
#include "Range/tree/Tree.h"

#include <limits>

namespace Range {

TreeRangeNode::TreeRangeNode(Tree* owner, std::uint32_t id, std::uint32_t parentId, const RangeColor& color,
                             bool exclusive, std::uint32_t insertMode, std::string name, HandRange range)
    : TreeNode(owner, id, parentId), m_name(std::move(name)), m_range(std::move(range)), m_color(color),
      m_exclusive(exclusive), m_insertMode(exclusive ? normalizedInsertMode(insertMode) : insertModeOverwrite)
{
}

std::uint32_t TreeRangeNode::GetInsertMode() const
{
    // Non-exclusive ranges store overwrite merely as a filler, so their value carries no meaning.
    RANGE_ASSERT(m_exclusive && "Range not exclusive.");
    return m_insertMode;
}

float TreeRangeNode::GetShareOfParent() const
{
    const TreeNode* parent = GetParent();
    if (!parent || !parent->IsRange()) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    const auto& parentRange = static_cast<const TreeRangeNode*>(parent)->GetRange();
    // Converted before dividing, as integer division would lose the fraction: 3 of 12 combinations
    // give 0.25.
    return static_cast<float>(m_range.GetComboCount()) / static_cast<float>(parentRange.GetComboCount());
}

} // namespace Range
