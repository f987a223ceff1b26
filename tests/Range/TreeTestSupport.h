/*
 * Turns range trees into short strings, so that a test can compare a whole tree in one
 * expectation, and checks the rules that tie nodes together. describeNode joins the name, kind,
 * colour and hands of one node; describeById lists these by id and so shows renumbering, while
 * describeShape nests them and leaves the ids out. expectTreeInvariants first proves the links
 * between nodes and only then follows them to compare selections. Its ASSERT macros leave the
 * helper at the first failure, but the calling test runs on.
 */
#pragma once
// Small helpers for the range tree tests: ranges from text, trees described as text, and the tree invariants.

#include "Range/tree/RangeColorPalette.h"
#include "Range/text/RangeText.h"
#include "Range/tree/Tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace TreeTest {

// The result is the reader's sorted short form, not the text that was set: hands set as "AA,KK"
// are expected as "KK+" in the tests.
inline std::string textOf(const Range::HandRange& range)
{
    return HandRangeStringReader(&range).ToSortedString();
}

inline void setText(Range::HandRange& range, const std::string& text)
{
    HandRangeStringManipulator(&range).SetChecked(text);
}

// GetName is called on the derived types, so IsFolder has to pick the cast; static_cast itself
// checks nothing.
inline std::string nameOf(const Range::TreeNode& node)
{
    return node.IsFolder() ? static_cast<const Range::TreeFolderNode&>(node).GetName()
                           : static_cast<const Range::TreeRangeNode&>(node).GetName();
}

// The id must be that of a range: the cast is unchecked, and a folder behind it would be undefined
// behaviour.
inline Range::TreeRangeNode& rangeNode(Range::Tree& tree, std::uint32_t id)
{
    return *static_cast<Range::TreeRangeNode*>(tree.GetNode(id));
}

// "p3" for palette pair 3, "-" without colour, "r,g,b/r,g,b" for another colour.
inline std::string colorText(const RangeColor& color)
{
    if (!color.usesColor) {
        return "-";
    }
    // A negative index means that the colour is no palette pair. 252,112,91/232,112,101 comes out
    // as "p0", but 0,255,7/10,20,30 in full.
    const int index = rangeColorPaletteIndex(color);
    if (index >= 0) {
        return "p" + std::to_string(index);
    }
    std::ostringstream text;
    text << color.fromRed << ',' << color.fromGreen << ',' << color.fromBlue << '/' << color.toRed << ','
         << color.toGreen << ',' << color.toBlue;
    return text.str();
}

// A range that is not exclusive is "sub" even at top level, and its insert mode is not looked at.
inline std::string kindText(const Range::TreeNode& node)
{
    if (node.IsFolder()) {
        return "folder";
    }
    const auto& range = static_cast<const Range::TreeRangeNode&>(node);
    if (!range.IsExclusive()) {
        return "sub";
    }
    return range.GetInsertMode() == Range::insertModeBlock ? "block" : "overwrite";
}

// One node: "name:kind" for a folder, "name:kind:colour:text" for a range.
inline std::string describeNode(const Range::TreeNode& node)
{
    std::string text = nameOf(node) + ":" + kindText(node);
    if (node.IsRange()) {
        const auto& range = static_cast<const Range::TreeRangeNode&>(node);
        text += ":" + colorText(range.GetColor()) + ":" + textOf(range.GetRange());
    }
    return text;
}

// Every node in id order as "id describeNode <parent", joined by "; ".
inline std::string describeById(const Range::Tree& tree)
{
    std::string text;
    for (std::uint32_t id = 0; id < tree.GetNodeCount(); ++id) {
        const Range::TreeNode* node = tree.GetNode(id);
        text += (id ? "; " : "") + std::to_string(id) + " " + describeNode(*node);
        // A node without "<" is at top level; "1 r:sub:-:AA <0" is a child of node 0.
        if (node->GetParentId() != Range::topLevelParentId) {
            text += " <" + std::to_string(node->GetParentId());
        }
    }
    return text;
}

// The tree's shape without ids: top-level nodes in ascending id, each followed by "{...}" of its children.
inline std::string describeShape(const Range::Tree& tree, const Range::TreeNode& node)
{
    std::string text = describeNode(node);
    // A leaf gets no braces. Children stand in the order of the child list, so a wrong insert
    // position shows.
    if (!node.GetChildIds().empty()) {
        text += "{";
        for (std::size_t i = 0; i < node.GetChildIds().size(); ++i) {
            text += (i ? ", " : "") + describeShape(tree, *tree.GetNode(node.GetChildIds()[i]));
        }
        text += "}";
    }
    return text;
}

inline std::string describeShape(const Range::Tree& tree)
{
    std::string text;
    for (std::uint32_t id : tree.GetTopLevelIds()) {
        text += (text.empty() ? "" : "; ") + describeShape(tree, *tree.GetNode(id));
    }
    return text;
}

// Direct children only, in list order, as in "B,A,existing".
inline std::string childNames(const Range::Tree& tree, std::uint32_t id)
{
    std::string text;
    for (std::uint32_t childId : tree.GetNode(id)->GetChildIds()) {
        text += (text.empty() ? "" : ",") + nameOf(*tree.GetNode(childId));
    }
    return text;
}

// The structural invariants every operation keeps, plus the selection rules of sub-ranges and exclusive siblings.
inline void expectTreeInvariants(const Range::Tree& tree)
{
    const std::uint32_t count = tree.GetNodeCount();
    for (std::uint32_t id = 0; id < count; ++id) {
        const Range::TreeNode* node = tree.GetNode(id);
        // The node found under an id has to carry that id itself, so ids run from 0 to count - 1
        // without a gap.
        ASSERT_EQ(node->GetId(), id);
        ASSERT_EQ(&node->GetTree(), &tree);
        const std::uint32_t parentId = node->GetParentId();
        if (parentId != Range::topLevelParentId) {
            ASSERT_LT(parentId, count);
            const auto& siblings = tree.GetNode(parentId)->GetChildIds();
            // Exactly one entry: 0 would be a child its parent does not know, 2 a doubled link.
            ASSERT_EQ(std::count(siblings.begin(), siblings.end(), id), 1) << "node " << id;
        }
        for (std::uint32_t childId : node->GetChildIds()) {
            ASSERT_LT(childId, count);
            ASSERT_EQ(tree.GetNode(childId)->GetParentId(), id);
        }
        std::uint32_t steps = 0;
        // A node has at most count - 1 ancestors, so more than count steps can only come from a
        // cycle, on which this walk would not end without the assertion.
        for (const Range::TreeNode* ancestor = node->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
            ASSERT_LE(++steps, count) << "cycle above node " << id;
        }
    }

    // Starts only once the links of all nodes have passed, since it follows parents and sibling
    // ids.
    for (std::uint32_t id = 0; id < count; ++id) {
        const Range::TreeNode* node = tree.GetNode(id);
        if (!node->IsRange()) {
            continue;
        }
        const auto selections = static_cast<const Range::TreeRangeNode*>(node)->GetRange().GetSelections();
        const Range::TreeNode* parent = node->GetParent();
        if (parent && parent->IsRange()) {
            const auto parentSelections = static_cast<const Range::TreeRangeNode*>(parent)->GetRange().GetSelections();
            for (std::size_t k = 0; k < selections.size(); ++k) {
                // Keeps the bits set in the child but not in the parent: child 0110 and parent
                // 0010 leave 0100, which fails.
                ASSERT_EQ(selections[k] & ~parentSelections[k], 0u) << "node " << id << " outside its parent";
            }
        }
        if (!static_cast<const Range::TreeRangeNode*>(node)->IsExclusive()) {
            continue;
        }
        // The sibling ids must leave out the node itself, or a non-empty exclusive range would
        // overlap itself here.
        for (std::uint32_t siblingId : node->GetSiblingIds()) {
            const Range::TreeNode* sibling = tree.GetNode(siblingId);
            if (!sibling->IsRange() || !static_cast<const Range::TreeRangeNode*>(sibling)->IsExclusive()) {
                continue;
            }
            const auto siblingSelections =
                static_cast<const Range::TreeRangeNode*>(sibling)->GetRange().GetSelections();
            for (std::size_t k = 0; k < selections.size(); ++k) {
                ASSERT_EQ(selections[k] & siblingSelections[k], 0u)
                    << "exclusive siblings " << id << " and " << siblingId << " overlap";
            }
        }
    }
}

// The records of a chain of `length` folders named "f", each the only child of the one before: a tree as deep as its
// length.
inline std::vector<Range::TreeNodeRecord> folderChain(std::uint32_t length)
{
    std::vector<Range::TreeNodeRecord> records;
    for (std::uint32_t id = 0; id < length; ++id) {
        // An id equals its node's depth here. Length 3 gives the parents top level, 0 and 1 and
        // the children {1}, {2} and {}; length 0 gives no records.
        records.emplace_back(id == 0 ? Range::topLevelParentId : id - 1,
                             id + 1 < length ? std::vector<std::uint32_t>{id + 1} : std::vector<std::uint32_t>{}, "f");
    }
    return records;
}

} // namespace TreeTest
