#pragma once
// What the suit popup shows for one hand class: for each of the 16 suit pairs whether it is selected or not available
// (a blocked card holds it, or the class does not have it), and in group form which group holds it.

#include "Range/Element.h"

#include "tallyforge/Tallyforge.h"

#include <array>
#include <vector>

namespace Range {
class TreeRangeNode;
}

struct SuitHoverCell
{
    bool selected = false;
    bool disabled = false;
    // Group form: the group holding the pair (the shown node or a sibling range); null otherwise.
    const Range::TreeRangeNode* group = nullptr;
};

// Indexed by the suit-pair bit 4·first + second.
using SuitHoverCells = std::array<SuitHoverCell, 16>;

// The class's possible suit pairs that hold none of the blocked cards.
unsigned availableSuitPairs(const Range::Element& element, const std::vector<BoardType>& blockedCards);

// `element` is the shown range's element of the class. Group form needs a node; a pair left to no group is disabled
// when it is not available or the parent range (when the parent is a range) lacks it.
SuitHoverCells suitHoverCells(const Range::Element& element, const Range::TreeRangeNode* node, bool groupForm,
                              const std::vector<BoardType>& blockedCards);
