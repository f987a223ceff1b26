#pragma once
// One hand class of a range (AA, AKs, AKo) with the selection of its combinations.
// Its identity is (valueMask, suited); offsuit and suited classes of two values share the value mask.

#include "Range/SuitSelection.h"

#include "tallyforge/Tallyforge.h"

#include <string>
#include <vector>

namespace Range {

struct Element
{
    Element(char value1, char value2, unsigned suitClass);
    // Pair when the values are equal, suited when the text's first two letters are equal, else offsuit;
    // the text's suit pairs are selected as given ("hd" selects bit 4).
    Element(char value1, char value2, const std::string& suitText);
    // The class of one two-card combination, with that combination selected.
    explicit Element(BoardType combination);

    std::string GetValueText() const;
    bool IsPair() const;
    unsigned GetComboCount() const;

    // The class text (AA, AKs, AKo) when wholly selected or when wholeClass is set, otherwise the
    // selected combinations ("AdKh,AhKd"); empty when nothing is selected and wholeClass is not set.
    std::string ToString(bool wholeClass = false) const;
    void ToString(std::string& text, bool wholeClass) const;
    // "AKo (12)" or "AhKd (1), AsKc (1)".
    std::string ToStringWithCounts() const;

    // Appends one two-card mask per selected combination, in ascending suit-pair bit order.
    void GetComboMasks(std::vector<BoardType>& combinations) const;
    // Selected combinations that hold none of the given single-card masks.
    unsigned CountUnblockedCombos(std::vector<BoardType> cards) const;
    // The combinations of the class that are not selected.
    Element Complement() const;

    bool operator==(const Element& other) const { return valueMask == other.valueMask && suited == other.suited; }
    bool operator!=(const Element& other) const { return !(*this == other); }
    // Element order: value mask ascending, suited before offsuit.
    bool operator<(const Element& other) const;

    unsigned valueMask = 0; // bit 0 deuce ... bit 12 ace
    SuitSelection suitSelection;
    bool suited = false;
};

} // namespace Range
