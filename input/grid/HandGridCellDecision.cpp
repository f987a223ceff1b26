/*
 * Decides how one hand class is drawn by comparing the shown range with its parent range and the
 * sibling ranges under the same parent. decideCell settles the cases that need no siblings first,
 * then walks the siblings once, both to strike out the suit pairs they hold and to collect their
 * shares. Shares of several groups are put into id order, and stripeEnds turns such shares into
 * pixel rows. Selection is judged by suit pairs and counts by unblocked combinations, so a class
 * can be held and still count 0.
 */
#include "input/grid/HandGridCellDecision.h"

#include "Range/tree/Tree.h"
#include "Range/tree/TreeRangeNode.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace HandGrid {
namespace {
CellDecision plain(const Range::Element& element, const std::vector<BoardType>& blockedCards)
{
    CellDecision decision;
    decision.count = element.CountUnblockedCombos(blockedCards);
    decision.form = element.suitSelection.selectedSuitPairs ? CellForm::Selected : CellForm::Unselected;
    return decision;
}
} // namespace

CellDecision decideCell(const Range::Element& element, const Range::TreeRangeNode* node, bool groupMode,
                        const std::vector<BoardType>& blockedCards)
{
    const Range::TreeNode* parent = node ? node->GetParent() : nullptr;
    // Without a parent range there are no siblings to compare with, so even group mode gets the
    // plain look.
    if (!parent || !parent->IsRange())
        return plain(element, blockedCards);

    const Range::Tree& tree = node->GetTree();
    const auto& parentRange = static_cast<const Range::TreeRangeNode*>(parent)->GetRange();
    const Range::Element* parentElement = parentRange.Find(element.valueMask, element.suited);
    // Tested before the class's own selection, so a class the parent lacks is unavailable even if
    // this range still has it selected.
    if (!parentElement || parentElement->suitSelection.selectedSuitPairs == 0) {
        CellDecision unavailable;
        unavailable.form = CellForm::Unavailable;
        return unavailable;
    }
    const bool selected = element.suitSelection.selectedSuitPairs != 0;
    if (selected && !groupMode)
        return plain(element, blockedCards);

    CellDecision decision;
    decision.count = element.CountUnblockedCombos(blockedCards);
    // The shown group goes in ahead of its siblings, whatever its id; moveFirstGroupIntoOrder puts
    // that right later.
    if (selected) {
        decision.groups.push_back({node->GetId(), decision.count});
        decision.total = decision.count;
    }
    // A bit mask of the parent's suit pairs that no sibling holds. Parent pairs 1110 with siblings
    // 0110 and 1000 leave 0000, which is Taken outside group mode.
    unsigned left = parentElement->suitSelection.selectedSuitPairs;
    for (std::uint32_t siblingId : parent->GetChildIds()) {
        const Range::TreeNode* sibling = tree.GetNode(siblingId);
        if (siblingId == node->GetId() || !sibling->IsRange())
            continue;
        const Range::Element* siblingElement =
            static_cast<const Range::TreeRangeNode*>(sibling)->GetRange().Find(element.valueMask, element.suited);
        if (!siblingElement)
            continue;
        const unsigned siblingPairs = siblingElement->suitSelection.selectedSuitPairs;
        left &= ~siblingPairs;
        // Tests the pairs held, not the live count, so a group whose combinations are all blocked
        // still joins with a count of 0.
        if (groupMode && siblingPairs) {
            const unsigned liveCount = siblingElement->CountUnblockedCombos(blockedCards);
            decision.groups.push_back({siblingId, liveCount});
            decision.total += liveCount;
        }
    }

    if (!groupMode) {
        decision.form = left ? CellForm::Unselected : CellForm::Taken;
        return decision;
    }
    if (decision.groups.empty()) {
        decision.form = CellForm::GroupModeUnselected;
    } else if (decision.groups.size() == 1) {
        decision.form = CellForm::GroupSquare;
    } else {
        decision.form = CellForm::Stripes;
        moveFirstGroupIntoOrder(decision.groups);
    }
    return decision;
}

void moveFirstGroupIntoOrder(std::vector<GroupShare>& groups)
{
    // Ids 7, 3, 5, 9 become 3, 5, 7, 9. Writing the bound as i + 1 keeps an empty list from
    // wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < groups.size() && groups[i].id > groups[i + 1].id; ++i)
        std::swap(groups[i], groups[i + 1]);
}

std::vector<int> stripeEnds(const std::vector<GroupShare>& groups, unsigned total, int rows)
{
    std::vector<int> ends;
    ends.reserve(groups.size());
    // With nothing live to share out, every group counts as one.
    const bool equal = total == 0;
    const float sum = equal ? float(groups.size()) : float(total);
    int previous = 0;
    for (const GroupShare& group : groups) {
        const float share = float(rows) * float(equal ? 1u : group.liveCount) / sum;
        // Each end builds on the rounded previous one, so errors can add up. Three equal groups on
        // 32 rows end at 11, 22 and 33, and the last is capped to 32.
        const int end = std::min(rows, int(std::floor(float(previous) + share + 0.5f)));
        ends.push_back(end);
        previous = end;
    }
    // Rounding can also fall short, so the last stripe is stretched to the bottom.
    if (!ends.empty())
        ends.back() = rows;
    return ends;
}
} // namespace HandGrid
