/*
 * Reads a range through a pointer it does not own and turns it into text. The plain form is built
 * from the elements, and the sorted form is that text compressed. A random draw counts through the
 * same elements until it reaches the drawn combination.
 */
#include "Range/text/RangeTextReader.h"

#include "Range/HandRangeElementConversion.h"
#include "Range/RandomSeed.h"
#include "Range/text/RangeTextCompression.h"

#include <cstdlib>

HandRangeStringReader::HandRangeStringReader(const Range::HandRange* range) : m_range(range)
{
    Range::seedStandardGeneratorOnce();
}

std::string HandRangeStringReader::ToString() const
{
    std::string text;
    for (const Range::Element& element : m_range->GetElements()) {
        if (element.suitSelection.selectedSuitPairs == 0)
            continue;
        if (!text.empty())
            text += ',';
        text += element.ToString(false);
    }
    return text;
}

std::string HandRangeStringReader::ToSortedString() const
{
    return compressRangeString(ToString());
}

std::string HandRangeStringReader::GetRandomHand() const
{
    const unsigned count = m_range->GetComboCount();
    // An empty range has nothing to draw (and r modulo 0 would be undefined).
    if (count != 0) {
        // The drawn number indexes the combinations of all elements laid end to end. With elements
        // of 6 and 4 combinations and drawn = 7, the first is passed (6 is not above 7), before
        // becomes 6, and the second gives piece = 2 * (7 - 6) = 2, so its suits are characters 2
        // and 3.
        const unsigned drawn = static_cast<unsigned>(std::rand()) % count;
        unsigned before = 0;
        for (const Range::Element& element : m_range->GetElements()) {
            const unsigned inElement = element.GetComboCount();
            if (before + inElement > drawn) {
                const std::string suits = suitMaskToText(element.suitSelection.selectedSuitPairs, true);
                const std::string values = element.GetValueText();
                const std::size_t piece = 2 * (drawn - before);
                return std::string{values[0], suits[piece], values[1], suits[piece + 1]};
            }
            before += inElement;
        }
    }
    return "dummy, so that warning disappears";
}
