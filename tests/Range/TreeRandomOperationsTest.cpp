/*
 * Drives two trees through the same stream of random edits and checks after each step that they
 * still describe alike. RandomTreeWalk draws its choices from a seeded generator and reads the
 * tree's state from m_tree alone, so an id it picks is usable in m_literal only while both trees
 * agree. The parameterised test therefore stops at the first failure. On every fifth step it also
 * rebuilds the tree from internal records and from XML and compares the copies with the source.
 */
#include "LiteralTreeRules.h"

#include <iterator>
#include <random>

using namespace Range;
using namespace TreeTest;

namespace {

// Many tokens overlap, for example QQ+ covers AA, KK and QQ, so randomly drawn texts often compete
// between siblings and between parent and child.
const char* const rangeTokens[] = {"AA",  "KK",  "QQ",   "JJ",   "AKs", "AKo",  "AQs",   "KQs",
                                   "72o", "T9s", "AhKd", "KsQs", "QQ+", "ATs+", "22-55", "A2s-A5s"};

// The tree's shape and every node's kind, name and colour, without the selections.
std::string describeShapeWithoutSelections(const Tree& tree)
{
    std::string text;
    for (std::uint32_t topId : tree.GetTopLevelIds()) {
        // Depth counts from the top-level node, and ids are left out of the text, so two trees
        // numbered differently can still compare equal.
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

// Compares the selection masks of sibling ranges class by class; one common bit is one shared
// combo. Top-level nodes report no siblings, so overlap between them does not count. Indexing
// other with k relies on both lists having the same length.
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

// Random operations on a tree, each also applied to a twin bound to the literal rules (LiteralTreeRules.h).
class RandomTreeWalk
{
public:
    // The seed fixes the walk, so a failing seed and step can be replayed. The distribution's
    // algorithm is left to the standard library, so another library may produce a different walk.
    explicit RandomTreeWalk(unsigned seed) : m_random(seed) {}

    void step()
    {
        // The node count steers the walk: an empty tree can only grow, up to 30 nodes all
        // operations are possible, from 31 to 60 only removeNodes runs, and above 60 a whole
        // top-level tree goes. One paste can add up to 80 nodes, which is why the upper step
        // exists besides the forced choice 9.
        const std::uint32_t count = m_tree.GetNodeCount();
        if (count == 0) {
            addNode();
            return;
        }
        if (count > 60) {
            removeTopLevelTree();
            return;
        }
        const int choice = count > 30 ? 9 : pick(0, 11);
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
        case 8: {
            // Id and name are drawn once, before either tree changes, so both get the same rename.
            const std::uint32_t id = pickNode();
            const std::string name = "renamed " + std::to_string(pick(0, 99));
            m_tree.RenameNode(id, name);
            m_literal.RenameNode(id, name);
            break;
        }
        case 10:
            pasteGroups();
            break;
        case 11:
            insertChain();
            break;
        // Reached by 9, whether it was drawn or forced by the node count.
        default:
            removeNodes();
            break;
        }
    }

    const Tree& tree() const { return m_tree; }
    const Tree& literalTwin() const { return m_literal; }

private:
    // Both ends are inclusive, and low must not exceed high. Adding, dropping or reordering a call
    // changes the rest of the walk for a seed.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    // Needs a tree with at least one node, otherwise the upper bound would be -1; step() sends an
    // empty tree to addNode() before anything can call this.
    std::uint32_t pickNode()
    {
        return static_cast<std::uint32_t>(pick(0, static_cast<int>(m_tree.GetNodeCount()) - 1));
    }
    // One draw in four appends. The others range from 0 to one past the end position: with three
    // children that is 0 to 4, so a position beyond the list is exercised too.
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
        // Counts down to and including 0, so a draw of 0 gives one token and 3 gives four. The
        // text is never empty, and the same token may appear twice.
        for (int token = pick(0, 3); token >= 0; --token) {
            text += (text.empty() ? "" : ",") +
                    std::string(rangeTokens[pick(0, static_cast<int>(std::size(rangeTokens)) - 1)]);
        }
        return text;
    }

    // The root counts as part of its own subtree. moveNode() needs that to refuse a node as its
    // own parent, and removeNodes() to drop an id drawn twice.
    bool inSubtree(std::uint32_t candidate, std::uint32_t root) const
    {
        for (const auto& entry : m_tree.GetSubtreeWithDepths(m_tree.GetNode(root))) {
            if (entry.first == candidate) {
                return true;
            }
        }
        return false;
    }

    // Counts the ancestors, so a top-level node is at level 0 and the deepest level allowed is
    // maxTreeDepth - 1.
    std::uint32_t levelOf(std::uint32_t id) const
    {
        std::uint32_t level = 0;
        for (const TreeNode* parent = m_tree.GetNode(id)->GetParent(); parent; parent = parent->GetParent()) {
            ++level;
        }
        return level;
    }

    // The same memento into both trees; the twin reads it range by range.
    void insert(const std::string& memento, std::uint32_t parentId, std::uint32_t position)
    {
        // The real tree goes first: when it refuses the memento, the exception leaves before the
        // twin is touched, and both stay equal.
        m_tree.InsertFromMemento(memento, parentId, position);
        insertLiterally(memento, m_literal, parentId, position);
    }

    void addNode()
    {
        // An empty tree has no node to pick as parent, so the first node must go to the top level;
        // later ones do in one draw of five.
        const bool topLevel = m_tree.GetNodeCount() == 0 || pick(0, 4) == 0;
        const std::uint32_t parentId = topLevel ? topLevelParentId : pickNode();
        const std::uint32_t position = topLevel ? appendPosition : pickPosition(parentId);
        const RangeColor color = pick(0, 1) ? RangeColorPalette[static_cast<std::size_t>(pick(0, 15))] : RangeColor();
        const bool autoColor = pick(0, 1) == 0;
        // 0 is a folder, 1 a plain range and 2 to 4 an exclusive range, so groups, which restrict
        // their siblings, make up three fifths of the additions.
        const int kind = pick(0, 4);
        const std::uint32_t insertMode = static_cast<std::uint32_t>(pick(0, 2));
        for (Tree* tree : {&m_tree, &m_literal}) {
            // The try block sits inside the loop so that a refusal by the first tree does not skip
            // the second. If only one of them refuses, the comparison after the step shows it.
            try {
                TreeRangeNode* added = nullptr;
                switch (kind) {
                case 0:
                    tree->AddFolder(parentId, "folder", position);
                    break;
                case 1:
                    added = tree->AddRange(parentId, "range", autoColor, color, position);
                    break;
                default:
                    added = tree->AddExclusiveRange(parentId, "group", insertMode, autoColor, color, position);
                    break;
                }
                // A folder leaves added null and has nothing to bind. Only the twin's new range
                // gets the literal rules; the real tree keeps its own binding.
                if (added && tree == &m_literal) {
                    bindLiterally(m_literal, *added);
                }
            } catch (const std::logic_error&) {
                // All colours of the scope in use: nothing was added.
            }
        }
    }

    void editRange()
    {
        const std::uint32_t id = pickNode();
        if (!m_tree.GetNode(id)->IsRange()) {
            return;
        }
        const int choice = pick(0, 4);
        const std::string text = randomText();
        std::vector<unsigned> selections;
        for (const Element& element : m_tree.GetRange(id).GetElements()) {
            // About one class in eight gets a random mask, the rest 0. Masking with
            // possibleSuitPairs keeps out bits that do not belong to the class: for a suited class
            // with the four bits 0x8421, a draw of 0x00FF leaves 0x0021.
            const unsigned bits = static_cast<unsigned>(pick(0, 0xFFFF));
            selections.push_back(pick(0, 7) == 0 ? bits & element.suitSelection.possibleSuitPairs : 0);
        }
        const bool add = pick(0, 1) == 1;
        for (Tree* tree : {&m_tree, &m_literal}) {
            HandRange& range = tree->GetRange(id);
            // Built anew for each tree and filled outside of it, so no parent or sibling has
            // trimmed it before it is added, removed or assigned.
            HandRange other;
            setText(other, text);
            switch (choice) {
            case 0:
            case 1:
                setText(range, text);
                break;
            case 2:
                range.SetSelections(selections);
                break;
            case 3:
                if (add) {
                    range.Add(other);
                } else {
                    range.Remove(other);
                }
                break;
            default:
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
        // The sum is the level the deepest moved node would reach: under a parent at level 3, a
        // node with two levels below it ends at 3 + 1 + 2 = 6. A move that is too deep, or that
        // would put a node inside its own subtree, is skipped here rather than expected to throw.
        if (inSubtree(newParentId, id) || levelOf(newParentId) + 1 + depthBelow(id) >= maxTreeDepth) {
            return;
        }
        const std::uint32_t position = pickPosition(newParentId);
        m_tree.MoveNode(id, newParentId, position);
        m_literal.MoveNode(id, newParentId, position);
    }

    // Depths are relative to the given node, so a leaf yields 0.
    std::uint32_t depthBelow(std::uint32_t id) const
    {
        std::uint32_t deepest = 0;
        for (const auto& entry : m_tree.GetSubtreeWithDepths(m_tree.GetNode(id))) {
            deepest = std::max(deepest, entry.second);
        }
        return deepest;
    }

    // Refused without a change when the copy would lie too deep.
    template <typename Change> void changeOrRefuseTooDeep(bool tooDeep, Change change)
    {
        if (!tooDeep) {
            change();
            return;
        }
        // The description is taken before the attempt, so a partly applied insert or restore would
        // show up as a difference.
        const std::string before = describeById(m_tree);
        EXPECT_THROW(change(), Exception::RangeSerializeError);
        EXPECT_EQ(describeById(m_tree), before);
    }

    void copySubtree()
    {
        const std::uint32_t id = pickNode();
        // The limit of six nodes keeps repeated copying from multiplying the tree.
        if (m_tree.GetSubtreeWithDepths(m_tree.GetNode(id)).size() > 6) {
            return;
        }
        const std::uint32_t parentId = pickNode();
        const std::uint32_t position = pickPosition(parentId);
        // The memento is text taken before the insert, so the new parent may even lie inside the
        // copied subtree without creating a cycle.
        const std::string memento = m_tree.CreateMemento(id);
        changeOrRefuseTooDeep(levelOf(parentId) + 1 + depthBelow(id) >= maxTreeDepth,
                              [&] { insert(memento, parentId, position); });
    }

    void restoreNode()
    {
        const std::uint32_t target = pickNode();
        const std::uint32_t source = pickNode();
        // Source and target must both be folders or both be ranges.
        if (m_tree.GetNode(target)->IsFolder() != m_tree.GetNode(source)->IsFolder() ||
            m_tree.GetSubtreeWithDepths(m_tree.GetNode(source)).size() > 6) {
            return;
        }
        const std::string memento = m_tree.CreateMemento(source);
        // No level is added here, unlike in copySubtree(), because the source's root takes the
        // target's own place: a target at level 4 and a source with two levels below it reach
        // level 6.
        changeOrRefuseTooDeep(levelOf(target) + depthBelow(source) >= maxTreeDepth, [&] {
            m_tree.RestoreFromMemento(memento, target);
            restoreNodeLiterally(memento, m_literal, target);
        });
    }

    // Many sibling ranges at once, mostly groups as older documents hold them (no "exclusive"), some with a group of
    // their own.
    void pasteGroups()
    {
        const std::uint32_t parentId = pickNode();
        std::string memento = "<VelmarquintTree>";
        // Up to 40 siblings are more than the sixteen groups that the line import can colour. The
        // memento names no colours, and the insert is still expected to succeed.
        for (int group = pick(2, 40); group > 0; --group) {
            const std::string text = randomText();
            memento += "<range name=\"g\" text=\"" + text + "\"";
            switch (pick(0, 5)) {
            case 0:
                memento += " exclusive=\"true\" insertMode=\"block\"";
                break;
            case 1:
                memento += " exclusive=\"true\" insertMode=\"overwrite\"";
                break;
            case 2:
                memento += " exclusive=\"false\"";
                break;
            default:
                break;
            }
            // A group's own group holds no more than it does.
            memento += pick(0, 5) == 0 ? "><range name=\"sub\" text=\"" + text + "\"/></range>" : "/>";
        }
        memento += "</VelmarquintTree>";
        const std::uint32_t position = pickPosition(parentId);
        changeOrRefuseTooDeep(levelOf(parentId) + 2 >= maxTreeDepth, [&] { insert(memento, parentId, position); });
    }

    // A chain of folders and ranges: mostly short, sometimes exactly as deep as the tree may grow, sometimes one
    // level deeper, which is refused.
    void insertChain()
    {
        const std::uint32_t parentId = pickNode();
        // The levels left below the parent: one at level 0 has room for maxTreeDepth - 1 more, and
        // a chain of that length ends on the deepest level allowed.
        const std::uint32_t room = maxTreeDepth - 1 - levelOf(parentId);
        const int shape = pick(0, 5);
        // One draw in six overshoots by one level. The chain that fills the room is built only
        // while the tree has fewer than 20 nodes; otherwise the length is 1 to 4, which may still
        // exceed the room near the bottom.
        const std::uint32_t length =
            shape == 0 ? room + 1
                       : (shape == 1 && m_tree.GetNodeCount() < 20 ? room : static_cast<std::uint32_t>(pick(1, 4)));
        std::string open;
        std::string close;
        for (std::uint32_t level = 0; level < length; ++level) {
            // Two folders, then a range, repeating. Closing tags are put in front of the earlier
            // ones so that the innermost element closes first.
            if (level % 3 == 2) {
                open += "<range name=\"c\" text=\"" + randomText() + "\">";
                close = "</range>" + close;
            } else {
                open += "<folder name=\"c\">";
                close = "</folder>" + close;
            }
        }
        const std::string memento = "<VelmarquintTree>" + open + close + "</VelmarquintTree>";
        const std::uint32_t position = pickPosition(parentId);
        changeOrRefuseTooDeep(length > room, [&] { insert(memento, parentId, position); });
    }

    void removeNodes()
    {
        std::vector<std::uint32_t> ids;
        for (int i = pick(0, 2); i >= 0; --i) {
            const std::uint32_t candidate = pickNode();
            bool nested = false;
            // Checks both directions, since a candidate may lie below a chosen node or above it.
            // The list thus holds separate subtrees only, and the first candidate is always
            // accepted, so it is not empty.
            for (std::uint32_t chosen : ids) {
                nested = nested || inSubtree(candidate, chosen) || inSubtree(chosen, candidate);
            }
            if (!nested) {
                ids.push_back(candidate);
            }
        }
        m_tree.RemoveNodes(ids);
        m_literal.RemoveNodes(ids);
    }

    // Called only above 60 nodes, so there is a top-level node to pick.
    void removeTopLevelTree()
    {
        const std::vector<std::uint32_t> topLevel = m_tree.GetTopLevelIds();
        const std::vector<std::uint32_t> ids{topLevel[static_cast<std::size_t>(pick(0, int(topLevel.size()) - 1))]};
        m_tree.RemoveNodes(ids);
        m_literal.RemoveNodes(ids);
    }

    std::mt19937 m_random;
    // The tree under test, and the only one the random choices look at.
    Tree m_tree;
    // The reference, whose ranges follow the literal rules.
    Tree m_literal;
};

class RandomTreeOperations : public ::testing::TestWithParam<unsigned>
{
};

TEST_P(RandomTreeOperations, KeepInvariantsAndRoundTrip)
{
    RandomTreeWalk walk(GetParam());
    // Counts how often the strict XML comparison really ran, since overlapping siblings skip it.
    int exactXmlChecks = 0;
    for (int step = 0; step < 300; ++step) {
        walk.step();
        const Tree& tree = walk.tree();
        // Expectations inside step() do not end the test by themselves; stopping here keeps later
        // steps from running on trees that already differ.
        ASSERT_FALSE(HasFailure()) << "after step " << step;
        ASSERT_NO_FATAL_FAILURE(expectTreeInvariants(tree)) << "after step " << step;
        ASSERT_EQ(describeById(tree), describeById(walk.literalTwin())) << "after step " << step;
        if (step % 5 != 0) {
            continue;
        }

        // The record form must be exact: the same records again and the same description by id,
        // with no exception for overlapping siblings.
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
    // Of the 60 round trips in a walk, more than five must have compared the selections too, or
    // the test would prove little about them.
    EXPECT_GT(exactXmlChecks, 5);
}

INSTANTIATE_TEST_SUITE_P(RangeTree, RandomTreeOperations, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

} // namespace
