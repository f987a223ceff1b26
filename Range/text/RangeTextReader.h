#pragma once
// Prints a range as plain or compressed text and draws a random combination of it.

#include "Range/HandRange.h"

#include <string>

class HandRangeStringReader
{
public:
    explicit HandRangeStringReader(const Range::HandRange* range);

    // Every selected class or combination in element order, the form the evaluation library reads.
    std::string ToString() const;
    // The plain text compressed into spans and "+" forms.
    std::string ToSortedString() const;
    // Four-character text of one combination drawn with the standard generator;
    // "dummy, so that warning disappears" for an empty range.
    std::string GetRandomHand() const;

private:
    const Range::HandRange* m_range;
};
