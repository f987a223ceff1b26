// The counts an action keeps of its range: the weight of a reaction, the count a file stores and the shares shown.
#include "evfe/LineAction.h"

#include "Range/HandRange.h"
#include "Range/text/RangeTextReader.h"
#include "Range/tree/TreeRangeNode.h"

#include <exception>

std::uint32_t storedCombinationCount(double combinations)
{
    if (!(combinations > 0.0))
        return 0;
    return combinations < 1.0 ? 1u : static_cast<std::uint32_t>(combinations);
}

void LineAction::countCombinations(const std::string& opposingRange, const std::string& board,
                                   const std::string& deadCards)
{
    volatile bool stop = false;
    float combinations = 0.0f;
    try {
        const std::string own = HandRangeStringReader(&range->GetRange()).ToString();
        combinations = getRangeCombinationsForOneRange(own, opposingRange, board, deadCards, stop).range1Combinations;
    } catch (const std::exception&) {
        // Board texts come checked from the board widget; anything the library still refuses counts nothing.
        combinations = 0.0f;
    }
    effectiveCombinations = combinations;
    rangeCombinations = storedCombinationCount(combinations);
    // The share of all combinations counts a fraction of one as one, as the stored count does.
    const float counted = combinations > 0.0f && combinations < 1.0f ? 1.0f : combinations;
    rangePercentage = counted / static_cast<float>(Range::comboCountAll);
    parentRangePercentage = range->GetShareOfParent();
}
