#pragma once
// One rule for every range field: what setting its range from typed text left out, marked on the field with why.

#include "input/cards/InputProblemTexts.h"

#include <string>

class InputProblemMark;
namespace Range {
class HandRange;
class TreeRangeNode;
} // namespace Range

// `range` has just been set from `typed`; `node` is the tree node it belongs to, or null; `blockedCards` the board and
// dead cards as card text (text that is not cards blocks nothing). A mark shown before stays when nothing was left
// out: the field then shows what it took, and confirming that again changes nothing.
void markLeftOutOfRange(InputProblemMark& mark, const std::string& typed, const Range::HandRange& range,
                        const Range::TreeRangeNode* node, const std::string& blockedCards,
                        const RangeFieldNames& names);
