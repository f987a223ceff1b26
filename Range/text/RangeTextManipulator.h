#pragma once
// Writes range text into a range, through the range's own filter and change callback.

#include "Range/text/RangeTextReader.h"

#include "tallyforge/Tallyforge.h"

#include <string>
#include <vector>

class HandRangeStringManipulator : public HandRangeStringReader
{
public:
    explicit HandRangeStringManipulator(Range::HandRange* range);

    // Plain text (classes and four-character combinations): replaces or adds to the selection.
    void Insert(const std::string& plainText, bool replace);
    void Set(const std::string& plainText) { Insert(plainText, true); }
    // Any range text: corrected and expanded first.
    void SetChecked(const std::string& text);
    void AddChecked(const std::string& text);
    // Adds each two-card mask as one selected combination.
    void InsertCombos(const std::vector<BoardType>& combinations);

private:
    Range::HandRange* m_target;
};
