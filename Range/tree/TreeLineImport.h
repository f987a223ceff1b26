#pragma once

#include "Range/tree/Tree.h"

#include <functional>
#include <istream>
#include <string>

namespace Range {

// Sees each range's name and text of the older line form as read, before the tree changes; it may throw to refuse
// them.
using RangeTextCheck = std::function<void(const std::string& name, const std::string& text)>;

// readRangeTreeFromLines, with every range text shown to check first.
std::istream& readRangeTreeFromLines(std::istream& in, Tree& tree, const RangeTextCheck& check);

} // namespace Range
