/*
 * Converts between a hand class with its selected suit pairs, its text and its two-card masks. The
 * constructors reduce values, suit text or one combination to a value mask and a suit selection,
 * and the methods work from those. Each set bit of selectedSuitPairs is one combination, so
 * counting, blocking and complementing are bit operations on that mask. Text output joins the
 * value text with the suit text of the selection.
 */
#include "Range/Element.h"

#include "Range/HandRangeElementConversion.h"

namespace Range {

namespace {

unsigned classOfValuesAndSuits(char value1, char value2, const std::string& suitText)
{
    if (value1 == value2)
        return suitClassPair;
    if (suitText.size() >= 2 && suitText[0] == suitText[1])
        return suitClassSuited;
    return suitClassOffsuit;
}

unsigned classOfCombination(BoardType combination)
{
    // Two cards of equal value cannot have the same suit, so the suited test needs no check for a
    // pair first.
    return (comboSuitPair(combination) & suitedSuitPairs) ? suitClassSuited : comboSuitClass(combination);
}

std::string combinationText(const std::string& values, const std::string& suitPair)
{
    return std::string{values[0], suitPair[0], values[1], suitPair[1]};
}

} // namespace

Element::Element(char value1, char value2, unsigned suitClass)
    : valueMask(valueCharToMask(value1) | valueCharToMask(value2)), suitSelection(suitClass),
      suited(suitClass == suitClassSuited)
{
}

// The flag suited is read back from suitSelection, so that member must stay declared before it.
Element::Element(char value1, char value2, const std::string& suitText)
    : valueMask(valueCharToMask(value1) | valueCharToMask(value2)),
      suitSelection(suitText, classOfValuesAndSuits(value1, value2, suitText)),
      suited(suitSelection.suitClass == suitClassSuited)
{
}

Element::Element(BoardType combination)
    : valueMask(cardMaskValues(combination)),
      suitSelection(comboSuitPair(combination), classOfCombination(combination)),
      suited(suitSelection.suitClass == suitClassSuited)
{
}

std::string Element::GetValueText() const
{
    return valueMaskToText(valueMask);
}

bool Element::IsPair() const
{
    // Equal values set the same bit: AA leaves one bit, AK two.
    return __builtin_popcount(valueMask) == 1;
}

unsigned Element::GetComboCount() const
{
    return static_cast<unsigned>(__builtin_popcount(suitSelection.selectedSuitPairs));
}

std::string Element::ToString(bool wholeClass) const
{
    const unsigned selected = suitSelection.selectedSuitPairs;
    if (!wholeClass && selected == 0)
        return std::string();
    const std::string values = GetValueText();
    // The selection's text depends on the class: six offsuit combinations can have the bits of a whole pair
    // (0x08CE), and must not print as the two-character class.
    const std::string suits =
        wholeClass ? suitMaskToText(suitSelection.possibleSuitPairs, false) : suitSelection.ToString();
    // One character or none is a class suffix, as in AKs or AA; longer text is pairs of suit
    // letters.
    if (suits.size() <= 1)
        return values + suits;
    std::string text;
    // With values "AK", the suits "dhhd" split into "dh" and "hd" and give "AdKh,AhKd".
    for (std::size_t i = 0; i + 1 < suits.size(); i += 2) {
        if (!text.empty())
            text += ',';
        text += combinationText(values, suits.substr(i, 2));
    }
    return text;
}

void Element::ToString(std::string& text, bool wholeClass) const
{
    text = ToString(wholeClass);
}

std::string Element::ToStringWithCounts() const
{
    const unsigned selected = suitSelection.selectedSuitPairs;
    if (selected == 0)
        return std::string();
    const std::string values = GetValueText();
    const std::string suits = suitSelection.ToString();
    if (suits.size() <= 1)
        return values + suits + " (" + std::to_string(GetComboCount()) + ")";
    std::string text;
    for (std::size_t i = 0; i + 1 < suits.size(); i += 2) {
        if (!text.empty())
            text += ", ";
        text += combinationText(values, suits.substr(i, 2)) + " (1)";
    }
    return text;
}

void Element::GetComboMasks(std::vector<BoardType>& combinations) const
{
    comboMasks(valueMask, suitSelection.selectedSuitPairs, combinations);
}

unsigned Element::CountUnblockedCombos(std::vector<BoardType> cards) const
{
    const unsigned selected = suitSelection.selectedSuitPairs;
    const unsigned count = GetComboCount();
    if (count == 0)
        return 0;
    unsigned blocked = 0;
    // Blocked bits are merged before counting, so a combination hit twice is subtracted once: with
    // all of AKo selected, Ah and Kd block 3 each, share AhKd, and leave 12 - 5 = 7.
    for (BoardType card : cards)
        blocked |= blockedSuitPairs(*this, card) & selected;
    return count - static_cast<unsigned>(__builtin_popcount(blocked));
}

Element Element::Complement() const
{
    Element complement = *this;
    // The XOR yields the unselected combinations as long as the selection holds no bit outside
    // possibleSuitPairs.
    complement.suitSelection.selectedSuitPairs = suitSelection.selectedSuitPairs ^ suitSelection.possibleSuitPairs;
    return complement;
}

bool Element::operator<(const Element& other) const
{
    // The same order as the key of ElementContainer, so the two must change together.
    if (valueMask != other.valueMask)
        return valueMask < other.valueMask;
    return suited && !other.suited;
}

} // namespace Range
