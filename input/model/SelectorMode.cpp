/*
 * Turns the combinations into a range of their own, complements it when the mode asks for that,
 * and then replaces, extends or reduces the target with it.
 */
#include "input/model/SelectorMode.h"

#include "Range/HandRange.h"
#include "Range/text/RangeTextManipulator.h"

void applySelectorMode(Range::HandRange& target, const std::vector<BoardType>& combinations, SelectorMode mode)
{
    Range::HandRange result;
    HandRangeStringManipulator(&result).InsertCombos(combinations);
    int plainMode = mode;
    if (mode >= SelectorOverwriteInverted) {
        Range::HandRange inverted = Range::HandRange::CreateFull();
        inverted.Remove(result);
        result = inverted;
        // Shifts an inverted mode onto its plain one: SelectorAddInverted, 4, becomes 4 - 3 = 1,
        // SelectorAdd.
        plainMode -= SelectorOverwriteInverted;
    }
    switch (plainMode) {
    case SelectorOverwrite:
        target.Assign(result.GetElements());
        break;
    case SelectorAdd:
        // Elements that select no suit pair never reach SetHand.
        for (const Range::Element& element : result.GetElements())
            if (element.suitSelection.selectedSuitPairs)
                target.SetHand(element, true);
        break;
    default:
        target.Remove(result);
        break;
    }
}
