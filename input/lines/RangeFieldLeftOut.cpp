/*
 * Works out which typed tokens a range did not take, given its parent range and the blocked cards,
 * and shows them with their reasons on the field's mark.
 */
#include "input/lines/RangeFieldLeftOut.h"

#include "foundation/InputProblemMark.h"

#include "Range/HandRangeElementConversion.h"
#include "Range/text/RangeTextLeftOut.h"
#include "Range/tree/TreeRangeNode.h"

#include <exception>

void markLeftOutOfRange(InputProblemMark& mark, const std::string& typed, const Range::HandRange& range,
                        const Range::TreeRangeNode* node, const std::string& blockedCards,
                        const RangeFieldNames& names)
{
    const Range::HandRange* parent = nullptr;
    // A parent that is not a range sets no limit, so the pointer stays null. IsRange has to be
    // asked first, because static_cast checks nothing.
    if (node && node->GetParent() && node->GetParent()->IsRange())
        parent = &static_cast<const Range::TreeRangeNode*>(node->GetParent())->GetRange();
    std::vector<BoardType> blocked;
    try {
        blocked = cardTextToMasks(blockedCards);
    } catch (const std::exception&) {
        // The card fields name their own faults.
        blocked.clear();
    }
    const std::vector<DroppedRangeToken> leftOut = leftOutRangeTokens(typed, range, parent, blocked);
    if (!leftOut.empty())
        mark.show(droppedRangeTokensText(leftOut, names), droppedRangeTokensNote(leftOut, names));
}
