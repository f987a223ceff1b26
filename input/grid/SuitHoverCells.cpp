/*
 * Works out the popup's cells with 16-bit masks, one bit for each suit pair. The class's possible
 * pairs, less the blocked ones, limit what can count as selected. The plain form follows from
 * these masks alone; the group form also reads the parent and sibling ranges from the tree and
 * gives each pair to its first holder. The cells point at tree nodes without owning them, so they
 * must not be used after the tree changes.
 */
#include "input/grid/SuitHoverCells.h"

#include "Range/HandRangeElementConversion.h"
#include "Range/tree/Tree.h"
#include "Range/tree/TreeRangeNode.h"

unsigned availableSuitPairs(const Range::Element& element, const std::vector<BoardType>& blockedCards)
{
    // The blocked pairs are asked of a copy with every pair selected, so the element's own
    // selection has no influence on the answer.
    Range::Element everything = element;
    everything.suitSelection.SelectAll();
    unsigned blocked = 0;
    for (BoardType card : blockedCards)
        blocked |= blockedSuitPairs(everything, card);
    // Possible pairs 0x000F with 0x0011 blocked leave 0x000E.
    return element.suitSelection.possibleSuitPairs & ~blocked;
}

SuitHoverCells suitHoverCells(const Range::Element& element, const Range::TreeRangeNode* node, bool groupForm,
                              const std::vector<BoardType>& blockedCards)
{
    const unsigned available = availableSuitPairs(element, blockedCards);
    // A selected pair that is blocked drops out here, so in the plain form no cell is both
    // selected and disabled.
    const unsigned selected = element.suitSelection.selectedSuitPairs & available;
    SuitHoverCells cells;
    if (!groupForm || !node) {
        for (unsigned bit = 0; bit < 16; ++bit) {
            cells[bit].selected = selected & (1u << bit);
            cells[bit].disabled = !(available & (1u << bit));
        }
        return cells;
    }

    const Range::Tree& tree = node->GetTree();
    const Range::TreeNode* parent = node->GetParent();
    // The sibling ranges' elements of the class, in the parent's child order.
    std::vector<std::pair<const Range::TreeRangeNode*, unsigned>> siblings;
    if (parent) {
        for (std::uint32_t id : parent->GetChildIds()) {
            const Range::TreeNode* sibling = tree.GetNode(id);
            // The shown node is left out because its own pairs come from `element`; the cast below
            // holds only for ranges, so folders are skipped first.
            if (id == node->GetId() || !sibling->IsRange())
                continue;
            const auto* range = static_cast<const Range::TreeRangeNode*>(sibling);
            const Range::Element* siblingElement = range->GetRange().Find(element.valueMask, element.suited);
            siblings.emplace_back(range, siblingElement ? siblingElement->suitSelection.selectedSuitPairs : 0u);
        }
    }
    // All 16 bits, so a missing parent or a folder sets no limit. A parent range without this
    // class gives 0, which disables every pair that no group holds.
    unsigned parentPairs = 0xFFFF;
    if (parent && parent->IsRange()) {
        const Range::Element* parentElement =
            static_cast<const Range::TreeRangeNode*>(parent)->GetRange().Find(element.valueMask, element.suited);
        parentPairs = parentElement ? parentElement->suitSelection.selectedSuitPairs : 0u;
    }

    for (unsigned bit = 0; bit < 16; ++bit) {
        const unsigned pair = 1u << bit;
        SuitHoverCell& cell = cells[bit];
        // The shown node goes before its siblings, and among those the first in child order wins,
        // so a pair held twice still gets one group.
        if (selected & pair) {
            cell.group = node;
        } else if (available & pair) {
            for (const auto& sibling : siblings)
                if (sibling.second & pair) {
                    cell.group = sibling.first;
                    break;
                }
        }
        cell.selected = cell.group != nullptr;
        // A pair with a group stays enabled even if the parent range lacks it. An available pair
        // without a group is merely off under a folder, but disabled under a range that lacks it.
        cell.disabled = !cell.group && (!(available & pair) || !(parentPairs & pair));
    }
    return cells;
}
