/*
 * Replaces the filter and change callback of tree ranges with plain versions and builds or
 * restores nodes from XML through them. A change to a bound range runs its callback, which
 * re-filters siblings where the mode demands it and then the direct child ranges. The reading
 * functions add a node, bind it, set its text and only then go on to its children, so the content
 * of each range meets the rules in document order. The bindings hold the tree by reference and the
 * node by pointer, so both must outlive any use of them.
 */
#pragma once
// The rules between the ranges of a tree as they are stated, applied one range and one class at a time: every
// range asks its filter for each class it changes, and an overwrite range re-filters each sibling with the block
// filter in turn. Slow (each class asks every sibling), but plain, so it is the reference the tree's own
// bookkeeping is held against. Reading applies a document element by element in the same way.

#include "TreeTestSupport.h"

#include "Range/tree/TreeXml.h"

#include <rapidxml/rapidxml.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace TreeTest {

void bindLiterally(Range::Tree& tree, Range::TreeRangeNode& node);

// Works on a copy of the child ids and only on direct children that are ranges. Folders are
// skipped without looking below them, so a range inside a folder is not cut by the range above
// that folder.
inline void refilterChildrenLiterally(Range::Tree& tree, Range::TreeRangeNode& node)
{
    const std::vector<std::uint32_t> childIds = node.GetChildIds();
    for (std::uint32_t childId : childIds) {
        if (tree.GetNode(childId)->IsRange()) {
            tree.GetRange(childId).Refilter();
        }
    }
}

// Makes each sibling range give up what the block filter denies it, by lending it that filter for
// a single Refilter. Sibling folders are left alone.
inline void takeFromSiblingsLiterally(Range::Tree& tree, Range::TreeRangeNode& node)
{
    for (std::uint32_t siblingId : node.GetSiblingIds()) {
        if (!tree.GetNode(siblingId)->IsRange()) {
            continue;
        }
        auto* sibling = static_cast<Range::TreeRangeNode*>(tree.GetNode(siblingId));
        Range::HandRange& range = sibling->GetRange();
        // Both are copied out first, because the range is about to lose them and must get exactly
        // these back.
        const Range::SelectionFilter filter = range.GetSelectionFilter();
        const Range::ChangeCallback callback = range.GetChangeCallback();
        range.SetSelectionFilter(
            [&tree, sibling](const Range::Element& request) { return tree.FilterBlock(*sibling, request); });
        // The sibling's usual callback may itself take from siblings, which would lead back to the
        // node that started this. The temporary one passes the change on to the sibling's children
        // only.
        range.SetChangeCallback([&tree, sibling] { refilterChildrenLiterally(tree, *sibling); });
        range.Refilter();
        range.SetSelectionFilter(filter);
        range.SetChangeCallback(callback);
    }
}

// Chooses between three cases. An exclusive block range is limited by FilterBlock and updates its
// children. An exclusive overwrite range is limited by its parent only, then takes from its
// siblings and updates its children. A non-exclusive range is limited by its parent and leaves its
// siblings alone.
inline void bindLiterally(Range::Tree& tree, Range::TreeRangeNode& node)
{
    Range::TreeRangeNode* bound = &node;
    Range::HandRange& range = node.GetRange();
    const bool block = node.IsExclusive() && node.GetInsertMode() == Range::insertModeBlock;
    if (block) {
        range.SetSelectionFilter(
            [&tree, bound](const Range::Element& request) { return tree.FilterBlock(*bound, request); });
    } else {
        range.SetSelectionFilter(
            [&tree, bound](const Range::Element& request) { return tree.FilterByParent(*bound, request); });
    }
    if (node.IsExclusive() && !block) {
        range.SetChangeCallback([&tree, bound] {
            takeFromSiblingsLiterally(tree, *bound);
            refilterChildrenLiterally(tree, *bound);
        });
    } else {
        range.SetChangeCallback([&tree, bound] { refilterChildrenLiterally(tree, *bound); });
    }
}

// Rebinding changes only the filters and callbacks; the stored selections stay as they are until
// the next change or Refilter.
inline void bindAllLiterally(Range::Tree& tree)
{
    for (std::uint32_t id = 0; id < tree.GetNodeCount(); ++id) {
        if (tree.GetNode(id)->IsRange()) {
            bindLiterally(tree, rangeNode(tree, id));
        }
    }
}

// Skips text, comments and other nodes that are not elements. The pointers lead into the parsed
// document, so they are valid only while that document lives.
inline std::vector<const Range::XmlElement*> childElements(const Range::XmlElement& element)
{
    std::vector<const Range::XmlElement*> children;
    for (const Range::XmlElement* child = element.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element) {
            children.push_back(child);
        }
    }
    return children;
}

// One element and its descendants, range by range through the literal rules.
inline void readElementLiterally(const Range::XmlElement& element, Range::Tree& tree, std::uint32_t parentId,
                                 std::uint32_t position)
{
    const Range::TreeXmlNodeData data = Range::readRangeAttributes(element);
    // The count before the insertion is the id of the node about to be added, whatever its
    // position among its siblings. The children below are attached through it.
    const std::uint32_t id = tree.GetNodeCount();
    if (data.isFolder) {
        tree.AddFolder(parentId, data.folderName, position);
    } else {
        // The top-level marker is tested first because it is not the id of a node and must not be
        // looked up.
        const bool parentIsFolder = parentId == Range::topLevelParentId || tree.GetNode(parentId)->IsFolder();
        // Without the attribute a range is exclusive under another range, and not exclusive at the
        // top level or in a folder.
        const bool exclusive = data.hasExclusive ? data.exclusive : !parentIsFolder;
        const RangeColor color(data.colorFrom[0], data.colorFrom[1], data.colorFrom[2], data.colorTo[0],
                               data.colorTo[1], data.colorTo[2], data.usesColor);
        Range::TreeRangeNode* node =
            exclusive ? tree.AddExclusiveRange(parentId, data.rangeName, data.insertMode, false, color, position)
                      : tree.AddRange(parentId, data.rangeName, false, color, position);
        // Binding comes before the text, so that setting the text already obeys the parent and
        // siblings and notifies them.
        bindLiterally(tree, *node);
        setText(node->GetRange(), data.text);
    }
    // The children come after this range has its content, since they are filtered by it; read
    // earlier, they would be cut against an empty parent.
    for (const Range::XmlElement* child : childElements(element)) {
        readElementLiterally(*child, tree, id, Range::appendPosition);
    }
}

// What InsertFromMemento (or, at the top level, reading a whole tree) does, literally.
inline void insertLiterally(const std::string& document, Range::Tree& tree, std::uint32_t parentId,
                            std::uint32_t position)
{
    std::istringstream in(document);
    const Range::TreeXmlText parsed(in);
    for (const Range::XmlElement* element : childElements(parsed.root())) {
        readElementLiterally(*element, tree, parentId, position);
    }
}

// What RestoreFromMemento of one node does, literally.
inline void restoreNodeLiterally(const std::string& document, Range::Tree& tree, std::uint32_t id)
{
    std::istringstream in(document);
    const Range::TreeXmlText parsed(in);
    // The document must hold at least one element, and only the first is used.
    const Range::XmlElement& source = *childElements(parsed.root()).front();
    Range::TreeNode* node = tree.GetNode(id);
    // The id list is copied because removing the children changes the list the node itself holds.
    tree.RemoveNodes(std::vector<std::uint32_t>(node->GetChildIds()));
    const Range::TreeXmlNodeData data = Range::readRangeAttributes(source);
    // The element must be of the same kind as the node, as the casts below depend on it.
    if (data.isFolder) {
        static_cast<Range::TreeFolderNode*>(node)->SetName(data.folderName);
    } else {
        auto* range = static_cast<Range::TreeRangeNode*>(node);
        range->SetColor(RangeColor(data.colorFrom[0], data.colorFrom[1], data.colorFrom[2], data.colorTo[0],
                                   data.colorTo[1], data.colorTo[2], data.usesColor));
        range->SetName(data.rangeName);
        // The exclusive flag and insert mode of the element are not applied; the text goes through
        // the filter the range already has.
        setText(range->GetRange(), data.text);
    }
    for (const Range::XmlElement* child : childElements(source)) {
        // The id is asked from the node again, so this does not depend on the removal above
        // leaving ids unchanged.
        readElementLiterally(*child, tree, node->GetId(), Range::appendPosition);
    }
}

} // namespace TreeTest
