#pragma once
// The 16 colour pairs offered for ranges, and which of them are still free in a node's colour scope.
//
// The colour scope of a node: climb from it through range parents; the node where the climb stops (its
// parent is a folder, or it is at top level) is the scope root, and the scope is that root's whole subtree.

#include "Range/RangeColor.h"

#include <vector>

namespace Range {
class Tree;
class TreeNode;
} // namespace Range

// Built during static initialisation and never changed.
extern const std::vector<RangeColor> RangeColorPalette;

// The lowest palette index whose pair equals the colour, or -1.
int rangeColorPaletteIndex(const RangeColor& color);
// The unmarked pair with the lowest index; std::logic_error "All colors in use." when all are marked.
RangeColor firstUnmarkedRangeColor(const std::vector<bool>& marks);

// One mark per palette pair: true when a range of the node's colour scope uses it.
std::vector<bool> markUsedRangeColors(const Range::Tree& tree, const Range::TreeNode& node);
RangeColor getFirstUnusedRangeColor(const Range::Tree& tree, const Range::TreeNode& node);
// Every unused pair in palette order; empty when all are used.
std::vector<RangeColor> getUnusedRangeColors(const Range::Tree& tree, const Range::TreeNode& node);
