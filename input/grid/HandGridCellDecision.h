#pragma once
// How the hand grid shows one hand class: plainly selected or not, not in the parent range, taken by the other
// groups, or in the colours of the groups that hold it; and the stripes of a class that several groups share.

#include "Range/Element.h"

#include "tallyforge/Tallyforge.h"

#include <cstdint>
#include <vector>

namespace Range {
class TreeRangeNode;
}

namespace HandGrid {
enum class CellForm {
    Selected,            // the selected square
    Unselected,          // the square of the class's kind: pair, suited or offsuit
    GroupModeUnselected, // no group holds the class: the group-mode square
    Unavailable,         // no square, no frame, no count: the parent range lacks the class
    Taken,               // the other groups hold all of the parent's combinations of the class
    GroupSquare,         // one group holds the class: its colour
    Stripes,             // several groups hold it: one stripe each
};

struct GroupShare
{
    std::uint32_t id = 0;
    unsigned liveCount = 0;
};

struct CellDecision
{
    CellForm form = CellForm::Unselected;
    // The shown range's live count of the class, drawn in the corner unless the cell is unavailable or taken.
    unsigned count = 0;
    // The groups holding the class, in stripe order (one for a group square), and the sum of their live counts.
    std::vector<GroupShare> groups;
    unsigned total = 0;
};

// `element` is the shown range's element of the class; `node` the shown node or null for a bare range. Live counts are
// the selected combinations that hold none of the blocked cards.
CellDecision decideCell(const Range::Element& element, const Range::TreeRangeNode* node, bool groupMode,
                        const std::vector<BoardType>& blockedCards);

// The shown node's id comes first in a list of otherwise ascending sibling ids: one pass of adjacent swaps, stopping at
// the first pair in order, moves it to its place.
void moveFirstGroupIntoOrder(std::vector<GroupShare>& groups);

// Where each stripe of a square of `rows` rows (32 unless the grid grew) ends, the last at the bottom: a group's stripe
// runs from the previous end p to min(rows, ⌊p + rows·n / total + 0.5⌋) in single precision. A total of 0 (every
// group's combinations blocked) gives each group an equal stripe.
std::vector<int> stripeEnds(const std::vector<GroupShare>& groups, unsigned total, int rows = 32);
} // namespace HandGrid
