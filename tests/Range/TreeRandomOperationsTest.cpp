#include "TreeTestSupport.h"

#include <iterator>
#include <random>

using namespace Range;
using namespace TreeTest;

namespace {

const char* const rangeTokens[] = {"AA",  "KK",  "QQ",   "JJ",   "AKs", "AKo",  "AQs",   "KQs",
                                   "72o", "T9s", "AhKd", "KsQs", "QQ+", "ATs+", "22-55", "A2s-A5s"};

// The tree's shape and every node's kind, name and colour, without the selections.
std::string describeShapeWithoutSelections(const Tree& tree)
{
    std::string text;
    for (std::uint32_t topId : tree.GetTopLevelIds()) {
        for (const auto& [id, depth] : tree.GetSubtreeWithDepths(tree.GetNode(topId))) {
            const TreeNode& node = *tree.GetNode(id);
            text += std::to_string(depth) + " " + nameOf(node) + ":" + kindText(node);
            if (node.IsRange()) {
                text += ":" + colorText(static_cast<const TreeRangeNode&>(node).GetColor());
            }
            text += "; ";
        }
    }
    return text;
}

bool siblingRangesOverlap(const Tree& tree)
{
    for (std::uint32_t id = 0; id < tree.GetNodeCount(); ++id) {
        const TreeNode* node = tree.GetNode(id);
        if (!node->IsRange()) {
            continue;
        }
        const auto selections = static_cast<const TreeRangeNode*>(node)->GetRange().GetSelections();
        for (std::uint32_t siblingId : node->GetSiblingIds()) {
            const TreeNode* sibling = tree.GetNode(siblingId);
            if (!sibling->IsRange()) {
                continue;
            }
            const auto other = static_cast<const TreeRangeNode*>(sibling)->GetRange().GetSelections();
            for (std::size_t k = 0; k < selections.size(); ++k) {
                if (selections[k] & other[k]) {
                    return true;
                }
            }
        }
    }
    return false;
}

class RandomTreeWalk
{
public:
    explicit RandomTreeWalk(unsigned seed) : m_random(seed) {}

    void step()
    {
        const std::uint32_t count = m_tree.GetNodeCount();
        if (count == 0) {
            addNode();
            return;
        }
        const int choice = count > 30 ? 9 : pick(0, 9);
        switch (choice) {
        case 0:
        case 1:
            addNode();
            break;
        case 2:
        case 3:
        case 4:
            editRange();
            break;
        case 5:
            moveNode();
            break;
        case 6:
            copySubtree();
            break;
        case 7:
            restoreNode();
            break;
        case 8:
            m_tree.RenameNode(pickNode(), "renamed " + std::to_string(pick(0, 99)));
            break;
        default:
            removeNodes();
            break;
        }
    }

    const Tree& tree() const { return m_tree; }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    std::uint32_t pickNode()
    {
        return static_cast<std::uint32_t>(pick(0, static_cast<int>(m_tree.GetNodeCount()) - 1));
    }
    std::uint32_t pickPosition(std::uint32_t parentId)
    {
        if (pick(0, 3) == 0) {
            return appendPosition;
        }
        return static_cast<std::uint32_t>(
            pick(0, static_cast<int>(m_tree.GetNode(parentId)->GetChildIds().size()) + 1));
    }

    std::string randomText()
    {
        std::string text;
        for (int token = pick(0, 3); token >= 0; --token) {
            text += (text.empty() ? "" : ",") +
                    std::string(rangeTokens[pick(0, static_cast<int>(std::size(rangeTokens)) - 1)]);
        }
        return text;
    }

    bool inSubtree(std::uint32_t candidate, std::uint32_t root) const
    {
        for (const auto& entry : m_tree.GetSubtreeWithDepths(m_tree.GetNode(root))) {
            if (entry.first == candidate) {
                return true;
            }
        }
        return false;
    }

    void addNode()
    {
        const bool topLevel = m_tree.GetNodeCount() == 0 || pick(0, 4) == 0;
        const std::uint32_t parentId = topLevel ? topLevelParentId : pickNode();
        const std::uint32_t position = topLevel ? appendPosition : pickPosition(parentId);
        const RangeColor color = pick(0, 1) ? RangeColorPalette[static_cast<std::size_t>(pick(0, 15))] : RangeColor();
        const bool autoColor = pick(0, 1) == 0;
        try {
            switch (pick(0, 4)) {
            case 0:
                m_tree.AddFolder(parentId, "folder", position);
                break;
            case 1:
                m_tree.AddRange(parentId, "range", autoColor, color, position);
                break;
            default:
                m_tree.AddExclusiveRange(parentId, "group", static_cast<std::uint32_t>(pick(0, 2)), autoColor, color,
                                         position);
                break;
            }
        } catch (const std::logic_error&) {
            // All colours of the scope in use: nothing was added.
        }
    }

    void editRange()
    {
        const std::uint32_t id = pickNode();
        if (!m_tree.GetNode(id)->IsRange()) {
            return;
        }
        HandRange& range = m_tree.GetRange(id);
        switch (pick(0, 4)) {
        case 0:
        case 1:
            setText(range, randomText());
            break;
        case 2: {
            std::vector<unsigned> selections;
            for (const Element& element : range.GetElements()) {
                const unsigned bits = static_cast<unsigned>(pick(0, 0xFFFF));
                selections.push_back(pick(0, 7) == 0 ? bits & element.suitSelection.possibleSuitPairs : 0);
            }
            range.SetSelections(selections);
            break;
        }
        case 3: {
            HandRange other;
            setText(other, randomText());
            if (pick(0, 1)) {
                range.Add(other);
            } else {
                range.Remove(other);
            }
            break;
        }
        default: {
            HandRange other;
            setText(other, randomText());
            range = other;
            break;
        }
        }
    }

    void moveNode()
    {
        const std::uint32_t id = pickNode();
        if (m_tree.GetNode(id)->GetParentId() == topLevelParentId) {
            return;
        }
        const std::uint32_t newParentId = pickNode();
        if (inSubtree(newParentId, id)) {
            return;
        }
        m_tree.MoveNode(id, newParentId, pickPosition(newParentId));
    }

    void copySubtree()
    {
        const std::uint32_t id = pickNode();
        if (m_tree.GetSubtreeWithDepths(m_tree.GetNode(id)).size() > 6) {
            return;
        }
        const std::uint32_t parentId = pickNode();
        m_tree.InsertFromMemento(m_tree.CreateMemento(id), parentId, pickPosition(parentId));
    }

    void restoreNode()
    {
        const std::uint32_t target = pickNode();
        const std::uint32_t source = pickNode();
        if (m_tree.GetNode(target)->IsFolder() != m_tree.GetNode(source)->IsFolder() ||
            m_tree.GetSubtreeWithDepths(m_tree.GetNode(source)).size() > 6) {
            return;
        }
        m_tree.RestoreFromMemento(m_tree.CreateMemento(source), target);
    }

    void removeNodes()
    {
        std::vector<std::uint32_t> ids;
        for (int i = pick(0, 2); i >= 0; --i) {
            const std::uint32_t candidate = pickNode();
            bool nested = false;
            for (std::uint32_t chosen : ids) {
                nested = nested || inSubtree(candidate, chosen) || inSubtree(chosen, candidate);
            }
            if (!nested) {
                ids.push_back(candidate);
            }
        }
        m_tree.RemoveNodes(ids);
    }

    std::mt19937 m_random;
    Tree m_tree;
};

class RandomTreeOperations : public ::testing::TestWithParam<unsigned>
{
};

TEST_P(RandomTreeOperations, KeepInvariantsAndRoundTrip)
{
    RandomTreeWalk walk(GetParam());
    int exactXmlChecks = 0;
    for (int step = 0; step < 300; ++step) {
        walk.step();
        const Tree& tree = walk.tree();
        ASSERT_NO_FATAL_FAILURE(expectTreeInvariants(tree)) << "after step " << step;
        if (step % 5 != 0) {
            continue;
        }

        const std::vector<TreeNodeRecord> records = tree.CreateInternalMemento(wholeTreeId);
        Tree fromSnapshot;
        fromSnapshot.RestoreInternalMemento(records, wholeTreeId);
        ASSERT_EQ(fromSnapshot.CreateInternalMemento(wholeTreeId), records) << "after step " << step;
        ASSERT_EQ(describeById(fromSnapshot), describeById(tree));

        Tree fromXml;
        fromXml.RestoreFromMemento(tree.CreateMemento(wholeTreeId), wholeTreeId);
        ASSERT_NO_FATAL_FAILURE(expectTreeInvariants(fromXml));
        ASSERT_EQ(describeShapeWithoutSelections(fromXml), describeShapeWithoutSelections(tree));
        // Reading applies every range through its filter in document order; where sibling ranges overlap a later
        // exclusive sibling may legitimately end up with less, otherwise the selections come back unchanged.
        if (!siblingRangesOverlap(tree)) {
            ++exactXmlChecks;
            ASSERT_EQ(describeShape(fromXml), describeShape(tree)) << "after step " << step;
        }
    }
    EXPECT_GT(exactXmlChecks, 5);
}

INSTANTIATE_TEST_SUITE_P(RangeTree, RandomTreeOperations, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

} // namespace
