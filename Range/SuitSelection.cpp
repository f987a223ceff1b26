#include "Range/SuitSelection.h"

#include "Range/HandRangeElementConversion.h"

namespace Range {

SuitSelection::SuitSelection(unsigned suitClass)
    : selectedSuitPairs(0), possibleSuitPairs(::possibleSuitPairs(suitClass)), suitClass(suitClass)
{
}

SuitSelection::SuitSelection(const std::string& suitText, unsigned suitClass)
    : selectedSuitPairs(suitPairsOfText(suitText)), possibleSuitPairs(::possibleSuitPairs(suitClass)),
      suitClass(suitClass)
{
}

SuitSelection::SuitSelection(unsigned selected, unsigned suitClass)
    : selectedSuitPairs(selected), possibleSuitPairs(::possibleSuitPairs(suitClass)), suitClass(suitClass)
{
}

std::string SuitSelection::ToString() const
{
    return selectionSuitText(selectedSuitPairs, possibleSuitPairs, suitClass);
}

std::string SuitSelection::ToPairList() const
{
    return suitMaskToText(selectedSuitPairs, true);
}

} // namespace Range
