/*
 * Keeps folders and ranges in one vector in which a node's id is its index, and links parents and
 * children by id. Adding appends a node, while removing closes the gaps and renumbers the rest.
 * Each range's filter and change callback lead back into the tree: a new selection is cut to what
 * the parent and, for block ranges, the siblings allow, and the change then passes down to child
 * ranges. Overwrite ranges take from their siblings before that. SiblingSelections does the work
 * on whole groups of siblings.
 */
#include "Range/tree/Tree.h"

#include "Range/RangeAssert.h"
#include "Range/tree/RangeColorPalette.h"
#include "Range/tree/SiblingSelections.h"

#include <algorithm>
#include <utility>

namespace Range {

namespace {

// A class the range has no element for counts as holding nothing, so a child asking for it is left
// with 0.
std::uint32_t selectionOfClass(const HandRange& range, const Element& request)
{
    const Element* element = range.Find(request.valueMask, request.suited);
    return element ? element->suitSelection.selectedSuitPairs : 0;
}

// Null means that no range limits the node: it is at top level or lies in a folder.
const TreeRangeNode* parentRange(const TreeRangeNode& node)
{
    const TreeNode* parent = node.GetParent();
    return parent && parent->IsRange() ? static_cast<const TreeRangeNode*>(parent) : nullptr;
}

} // namespace

Tree::Tree() = default;

Tree::~Tree() = default;

// The nodes stay at their addresses and only change stores, so the callbacks bound to them remain
// valid. They find their tree through the owner, however, which has to be rewritten on both sides,
// or a change would be worked out with the other tree's nodes.
void Tree::Swap(Tree& other) noexcept
{
    m_nodes.swap(other.m_nodes);
    for (auto& node : m_nodes) {
        node->m_owner = this;
    }
    for (auto& node : other.m_nodes) {
        node->m_owner = &other;
    }
}

void Tree::appendNode(std::unique_ptr<TreeNode> node, std::uint32_t position)
{
    // Reserve first, so that once the node is in the store nothing can throw before its parent lists it.
    m_nodes.reserve(m_nodes.size() + 1);
    TreeNode* parent = node->GetParentId() == topLevelParentId ? nullptr : GetNode(node->GetParentId());
    if (parent) {
        parent->m_childIds.reserve(parent->m_childIds.size() + 1);
    }
    // Read before the move below, which leaves node null. The parent pointer survives push_back,
    // because the vector holds pointers and the nodes themselves do not move.
    const std::uint32_t id = node->GetId();
    m_nodes.push_back(std::move(node));
    if (parent) {
        parent->InsertChildId(id, position);
    }
}

void Tree::AddFolder(std::uint32_t parentId, std::string name, std::uint32_t position)
{
    // The current count is the index the node gets when it is appended, which keeps id and index
    // equal.
    appendNode(std::make_unique<TreeFolderNode>(this, GetNodeCount(), parentId, std::move(name)), position);
}

TreeRangeNode* Tree::AddRange(std::uint32_t parentId, std::string name, bool autoColor, RangeColor color,
                              std::uint32_t position)
{
    // The insert mode has no effect here, since bindRange looks at it only for exclusive ranges.
    return addRangeNode(parentId, std::move(name), false, insertModeOverwrite, autoColor, color, position);
}

TreeRangeNode* Tree::AddExclusiveRange(std::uint32_t parentId, std::string name, std::uint32_t insertMode,
                                       bool autoColor, RangeColor color, std::uint32_t position)
{
    return addRangeNode(parentId, std::move(name), true, insertMode, autoColor, color, position);
}

TreeRangeNode* Tree::addRangeNode(std::uint32_t parentId, std::string name, bool exclusive, std::uint32_t insertMode,
                                  bool autoColor, const RangeColor& color, std::uint32_t position)
{
    // The colour is chosen before the node enters the store, so "All colors in use." leaves the tree untouched.
    const RangeColor provisional = exclusive ? RangeColor() : color;
    const RangeColor chosen = autoColor ? chooseAutoColor(parentId, provisional) : color;
    auto node = std::make_unique<TreeRangeNode>(this, GetNodeCount(), parentId, chosen, exclusive, insertMode,
                                                std::move(name), HandRange());
    TreeRangeNode* added = node.get();
    bindRange(*added);
    appendNode(std::move(node), position);
    return added;
}

RangeColor Tree::chooseAutoColor(std::uint32_t parentId, const RangeColor& provisional) const
{
    // Under a range the new node joins the parent's colour scope. Otherwise it is the root of a scope of its
    // own, which so far holds nothing but its provisional colour.
    if (parentId != topLevelParentId && GetNode(parentId)->IsRange()) {
        return getFirstUnusedRangeColor(*this, *GetNode(parentId));
    }
    // Marking the provisional colour makes the result differ from it: if it equals pair 0, pair 1
    // is chosen, otherwise pair 0. With a single mark at most, a free pair is always left.
    std::vector<bool> marks(RangeColorPalette.size(), false);
    const int index = rangeColorPaletteIndex(provisional);
    if (index >= 0) {
        marks[static_cast<std::size_t>(index)] = true;
    }
    return firstUnmarkedRangeColor(marks);
}

void Tree::bindRange(TreeRangeNode& node)
{
    // Bound to the node, not its id: ids change on removal, the node object does not.
    TreeRangeNode* bound = &node;
    HandRange& range = node.GetRange();
    // A sub range is limited by its parent alone. A block range also refuses what its siblings
    // hold. An overwrite range is filtered like a sub range, but its callback then removes the
    // gained combinations from the siblings.
    if (!node.IsExclusive()) {
        range.SetSelectionFilter(
            [bound](const Element& request) { return bound->GetTree().FilterByParent(*bound, request); });
        range.SetChangeCallback([bound] { bound->GetTree().RefilterChildren(*bound); });
    } else if (node.GetInsertMode() == insertModeBlock) {
        range.SetSelectionFilter(
            [bound](const Element& request) { return bound->GetTree().FilterBlock(*bound, request); });
        range.SetChangeCallback([bound] { bound->GetTree().RefilterChildren(*bound); });
    } else {
        range.SetSelectionFilter(
            [bound](const Element& request) { return bound->GetTree().FilterByParent(*bound, request); });
        range.SetChangeCallback([bound] { bound->GetTree().OnOverwriteRangeChanged(*bound); });
    }
}

std::uint32_t Tree::FilterByParent(const TreeRangeNode& node, const Element& request) const
{
    const std::uint32_t requested = request.suitSelection.selectedSuitPairs;
    const TreeRangeNode* parent = parentRange(node);
    // Masks are cut bit by bit: a request of 0110 under a parent holding 0011 leaves 0010.
    return parent ? requested & selectionOfClass(parent->GetRange(), request) : requested;
}

std::uint32_t Tree::FilterBySiblings(const TreeRangeNode& node, const Element& request) const
{
    const TreeNode* parent = node.GetParent();
    if (!parent) {
        return request.suitSelection.selectedSuitPairs;
    }
    std::uint32_t heldBySiblings = 0;
    bool selfSkipped = false;
    for (std::uint32_t siblingId : parent->GetChildIds()) {
        // The node's own selection must not count, or a block range would refuse the combinations
        // it already holds.
        if (!selfSkipped && siblingId == node.GetId()) {
            selfSkipped = true;
            continue;
        }
        const TreeNode* sibling = GetNode(siblingId);
        // A folder holds nothing itself, and ranges inside it are not siblings of this node, so
        // they are not asked.
        if (sibling->IsRange()) {
            heldBySiblings |= selectionOfClass(static_cast<const TreeRangeNode*>(sibling)->GetRange(), request);
        }
    }
    return request.suitSelection.selectedSuitPairs & ~heldBySiblings;
}

std::uint32_t Tree::FilterBlock(const TreeRangeNode& node, const Element& request) const
{
    const std::uint32_t allowed = FilterBySiblings(node, request);
    const TreeRangeNode* parent = parentRange(node);
    return parent ? allowed & selectionOfClass(parent->GetRange(), request) : allowed;
}

void Tree::RefilterChildren(TreeRangeNode& node)
{
    const auto& childIds = node.GetChildIds();
    // This also ends the descent: refilterAll calls back here for each child it changed, down to
    // nodes without range children. A folder stops it as well, since ranges inside one have no
    // parent range to follow.
    if (std::none_of(childIds.begin(), childIds.end(), [this](std::uint32_t id) { return GetNode(id)->IsRange(); })) {
        return;
    }
    SiblingSelections(*this, &node).refilterAll();
}

void Tree::TakeFromSiblings(TreeRangeNode& node)
{
    // Each sibling range loses what the others hold as if it were a block range, without running its own callback.
    if (TreeNode* parent = node.GetParent()) {
        SiblingSelections(*this, parent).takeFromSiblings(node);
    }
}

void Tree::OnOverwriteRangeChanged(TreeRangeNode& node)
{
    // The new selection must already be stored in the range, because SiblingSelections reads the
    // taker's masks from there. SiblingSelections::changed keeps the same order, siblings first
    // and then children.
    TakeFromSiblings(node);
    RefilterChildren(node);
}

void Tree::MoveNode(std::uint32_t id, std::uint32_t newParentId, std::uint32_t position)
{
    TreeNode* node = GetNode(id);
    RANGE_ASSERT(node->GetParentId() != topLevelParentId && "Top-level nodes are not moved.");
    RANGE_ASSERT(newParentId < GetNodeCount() && "Nodes are not moved to the top level.");
    // The walk starts at the new parent itself, so moving a node into itself is refused too. A
    // cycle would keep every climb through the parents from ending.
    for (const TreeNode* ancestor = GetNode(newParentId); ancestor; ancestor = ancestor->GetParent()) {
        RANGE_ASSERT(ancestor != node && "A node cannot move into its own subtree.");
    }

    const std::uint32_t oldParentId = node->GetParentId();
    const std::uint32_t oldIndex = GetNode(oldParentId)->RemoveChildId(id);
    // The position refers to the list before the node was taken out. Moving b in a, b, c, d from
    // index 1 to 3 leaves a, c, d; position 3 becomes 2, and the result is a, c, b, d, with b
    // still in front of d.
    if (oldParentId == newParentId && position > oldIndex) {
        --position;
    }
    GetNode(newParentId)->InsertChildId(id, position);
    node->SetParentId(newParentId);

    if (node->IsRange()) {
        HandRange& range = static_cast<TreeRangeNode*>(node)->GetRange();
        // Assigning the range its own elements runs the filter and callback against the new parent
        // and siblings, so it has to follow SetParentId. A moved folder needs none of this: the
        // ranges inside keep the same direct parent.
        range.Assign(range.GetElements());
    }
}

void Tree::RemoveNode(std::uint32_t id)
{
    RemoveNodes({id});
}

void Tree::RemoveNodes(const std::vector<std::uint32_t>& ids)
{
    // Everything that can fail (allocation) happens before the tree changes.
    const std::size_t count = m_nodes.size();
    std::vector<bool> removed(count, false);
    std::vector<std::uint32_t> pending(ids.begin(), ids.end());
    // Collects whole subtrees with a stack of its own. The mark skips ids reached twice, as when
    // both a node and its descendant are given.
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        if (removed[id]) {
            continue;
        }
        removed[id] = true;
        const auto& childIds = m_nodes[id]->GetChildIds();
        pending.insert(pending.end(), childIds.begin(), childIds.end());
    }
    std::vector<std::uint32_t> newIds(count, topLevelParentId);
    std::uint32_t nextId = 0;
    // Survivors keep their order and close the gaps: with nodes 1 and 3 of five removed, ids 0, 2
    // and 4 become 0, 1 and 2.
    for (std::size_t i = 0; i < count; ++i) {
        if (!removed[i]) {
            newIds[i] = nextId++;
        }
    }
    std::vector<std::unique_ptr<TreeNode>> survivors;
    survivors.reserve(nextId);
    std::vector<std::unique_ptr<TreeNode>> doomed;
    doomed.reserve(count - nextId);

    // Only the given nodes are unlinked, as their descendants vanish along with their own parents.
    // This needs the old ids and the full store, so it comes before the nodes are moved out.
    for (std::uint32_t id : ids) {
        const std::uint32_t parentId = m_nodes[id]->GetParentId();
        if (parentId != topLevelParentId) {
            m_nodes[parentId]->RemoveChildId(id);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        (removed[i] ? doomed : survivors).push_back(std::move(m_nodes[i]));
    }
    // The removed nodes live on in doomed until the function returns, so they are destroyed only
    // after the remaining ids are consistent again.
    m_nodes.swap(survivors);
    for (auto& node : m_nodes) {
        // Each old id serves as the index of its replacement. The lookups for parents and children
        // cannot hit a removed node: a survivor's parent survives too, and removed children have
        // been unlinked above.
        node->SetId(newIds[node->GetId()]);
        if (node->GetParentId() != topLevelParentId) {
            node->SetParentId(newIds[node->GetParentId()]);
        }
        for (std::uint32_t& childId : node->GetChildIds()) {
            childId = newIds[childId];
        }
    }
}

void Tree::RenameNode(std::uint32_t id, std::string name)
{
    TreeNode* node = GetNode(id);
    if (node->IsRange()) {
        static_cast<TreeRangeNode*>(node)->SetName(std::move(name));
    } else {
        static_cast<TreeFolderNode*>(node)->SetName(std::move(name));
    }
}

void Tree::Clear()
{
    // Numbering starts again at 0, so an id kept from before may later name a different node.
    m_nodes.clear();
}

HandRange& Tree::GetRange(std::uint32_t id)
{
    TreeNode* node = GetNode(id);
    RANGE_ASSERT(node->IsRange() && "Node is not a range.");
    return static_cast<TreeRangeNode*>(node)->GetRange();
}

const HandRange& Tree::GetRange(std::uint32_t id) const
{
    const TreeNode* node = GetNode(id);
    RANGE_ASSERT(node->IsRange() && "Node is not a range.");
    return static_cast<const TreeRangeNode*>(node)->GetRange();
}

std::vector<std::uint32_t> Tree::GetTopLevelIds() const
{
    std::vector<std::uint32_t> ids;
    // No child list holds the top-level nodes, so the whole store is scanned, and their order is
    // that of ascending ids.
    for (const auto& node : m_nodes) {
        if (node->GetParentId() == topLevelParentId) {
            ids.push_back(node->GetId());
        }
    }
    return ids;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> Tree::GetSubtreeWithDepths(const TreeNode* start) const
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> subtree;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pending{{start->GetId(), 0}};
    while (!pending.empty()) {
        // Copied, because pop_back and the insertions below would invalidate a reference into the
        // vector.
        const auto entry = pending.back();
        pending.pop_back();
        subtree.push_back(entry);
        const auto& childIds = GetNode(entry.first)->GetChildIds();
        // Pushed in reverse so that the first child is popped first, which gives each node before
        // its children and in child order. For S with children A and B, and C under A, the result
        // is S 0, A 1, C 2, B 1.
        for (auto child = childIds.rbegin(); child != childIds.rend(); ++child) {
            pending.emplace_back(*child, entry.second + 1);
        }
    }
    return subtree;
}

} // namespace Range
