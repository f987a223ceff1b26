#include "Range/tree/Tree.h"

#include <stdexcept>
#include <utility>

namespace Range {

TreeNodeRecord Tree::CreateNodeRecord(std::uint32_t id) const
{
    const TreeNode* node = GetNode(id);
    if (node->IsFolder()) {
        return TreeNodeRecord(node->GetParentId(), node->GetChildIds(),
                              static_cast<const TreeFolderNode*>(node)->GetName());
    }
    const auto* rangeNode = static_cast<const TreeRangeNode*>(node);
    return TreeNodeRecord(node->GetParentId(), node->GetChildIds(), rangeNode->GetName(),
                          rangeNode->GetRange().GetSelections(), rangeNode->GetColor(), rangeNode->IsExclusive(),
                          rangeNode->IsExclusive() ? rangeNode->GetInsertMode() : insertModeOverwrite);
}

std::vector<TreeNodeRecord> Tree::CreateInternalMemento(std::uint32_t id) const
{
    if (id != wholeTreeId) {
        throw std::runtime_error("Subtrees cannot be created internally yet.");
    }
    std::vector<TreeNodeRecord> records;
    records.reserve(m_nodes.size());
    for (std::uint32_t nodeId = 0; nodeId < GetNodeCount(); ++nodeId) {
        records.push_back(CreateNodeRecord(nodeId));
    }
    return records;
}

void Tree::RestoreInternalMemento(const std::vector<TreeNodeRecord>& records, std::uint32_t id)
{
    if (id != wholeTreeId) {
        throw std::runtime_error("Subtrees cannot be used for restoring yet.");
    }
    // Snapshots may come from stored settings: check them before building anything.
    checkTreeNodeRecords(records);

    Tree restored;
    restored.m_nodes.reserve(records.size());
    for (std::uint32_t nodeId = 0; nodeId < records.size(); ++nodeId) {
        const TreeNodeRecord& record = records[nodeId];
        std::unique_ptr<TreeNode> node;
        if (record.isRange) {
            // Stored before the tree's filter is bound: the snapshot is taken as it stands (its masks were checked
            // above), nothing is re-filtered. The range of the same id in the tree being replaced hands over its 169
            // classes, which are only overwritten: building them anew cost three quarters of an undo step of a
            // library of 1,000 ranges.
            HandRange range = nodeId < m_nodes.size() && m_nodes[nodeId]->IsRange()
                                  ? HandRange(std::move(static_cast<TreeRangeNode&>(*m_nodes[nodeId]).GetRange()))
                                  : HandRange();
            range.StoreSelections(record.selections);
            auto rangeNode =
                std::make_unique<TreeRangeNode>(&restored, nodeId, record.parentId, record.color, record.exclusive,
                                                record.insertMode, record.name, std::move(range));
            restored.bindRange(*rangeNode);
            node = std::move(rangeNode);
        } else {
            node = std::make_unique<TreeFolderNode>(&restored, nodeId, record.parentId, record.name);
        }
        node->GetChildIds() = record.childIds;
        restored.m_nodes.push_back(std::move(node));
    }
    Swap(restored);
}

} // namespace Range
