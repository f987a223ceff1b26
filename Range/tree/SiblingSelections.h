#pragma once
// The selections of the range children of one parent as plain per-class masks, so that the rules between sibling
// ranges cost time in what changes, not in the number of siblings: a block range refuses what its siblings hold,
// an overwrite range takes what it gains from them, and every range follows its parent. The rules, their order and
// their results are the tree's own (Tree.h); only the bookkeeping is new:
//   - per class and suit-pair bit, how many siblings hold it, so "what the others hold" is one lookup instead of a
//     walk over all siblings;
//   - a class is settled when no two siblings share a combination and none holds one its parent lacks. Taking from
//     siblings changes nothing in a settled class, so only the unsettled ones are walked.
// Lives while one operation runs (re-filtering the children, taking from siblings, reading many children from a
// document). It writes every change into the tree's ranges as it goes, and runs the subtrees' propagation in the
// tree's order; nothing else may change the siblings meanwhile.

#include "Range/tree/TreeNode.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Range {

class Tree;
class TreeRangeNode;

class SiblingSelections
{
public:
    // The range children of parent as they stand; null stands for the top level, where nodes are nobody's siblings.
    SiblingSelections(Tree& tree, TreeNode* parent);
    SiblingSelections(const SiblingSelections&) = delete;
    SiblingSelections& operator=(const SiblingSelections&) = delete;
    ~SiblingSelections();

    // A range that the tree has just added under the parent at position, asked to hold requested (169 masks in
    // element order): stored through its filter, then its change callback runs, as HandRange::Assign does. Every
    // range added through one object must use the same position, as a document's elements do.
    void assignNew(TreeRangeNode& range, std::uint32_t position, const std::vector<unsigned>& requested);
    // Tree::RefilterChildren of the parent.
    void refilterAll();
    // Tree::TakeFromSiblings of one of the parent's ranges.
    void takeFromSiblings(const TreeRangeNode& range);

private:
    enum class Kind { sub, block, overwrite };
    struct Member;
    struct ClassState;

    Member& addMember(TreeRangeNode& range, std::int64_t rank, const std::vector<unsigned>& masks);
    Member& memberOf(const TreeRangeNode& range);
    unsigned heldByOthers(const Member& member, std::size_t position) const;
    unsigned filtered(const Member& member, std::size_t position, unsigned requested) const;
    bool isSettled(std::size_t position) const;
    void setMask(Member& member, std::size_t position, unsigned mask);
    void take(Member& taker);
    // Writes the member's masks into its range and runs what its change callback runs.
    void changed(Member& member);

    Tree& m_tree;
    TreeNode* m_parent;
    std::vector<unsigned> m_parentMasks;
    std::vector<std::unique_ptr<Member>> m_members;
    std::unordered_map<const TreeRangeNode*, Member*> m_memberOfRange;
    std::vector<ClassState> m_classes;
    std::uint32_t m_middleInserts = 0;
};

} // namespace Range
