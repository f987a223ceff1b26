#pragma once
// The suit part of a hand class: which two-card combinations of the class are selected.
//
// Suit-pair bit = 4 * suit of the higher card + suit of the lower card, suits d 0, h 1, s 2, c 3.
// A pair's first suit is the lower one. The texts of bits 0..15 are "dddhdsdchdhhhshcsdshsssccdchcscc".

#include <string>

namespace Range {

constexpr unsigned suitClassOffsuit = 0;
constexpr unsigned suitClassSuited = 1;
constexpr unsigned suitClassPair = 2;

constexpr unsigned offsuitSuitPairs = 0x7BDE; // 12 combinations
constexpr unsigned suitedSuitPairs = 0x8421;  // dd, hh, ss, cc
constexpr unsigned pairSuitPairs = 0x08CE;    // dh, ds, dc, hs, hc, sc

struct SuitSelection
{
    explicit SuitSelection(unsigned suitClass);
    SuitSelection(const std::string& suitText, unsigned suitClass);
    SuitSelection(unsigned selected, unsigned suitClass);

    void SelectAll() { selectedSuitPairs = possibleSuitPairs; }
    // "o", "s", "" for a whole class, else the list of selected suit pairs ("dhhd").
    std::string ToString() const;
    // Always the list of selected suit pairs.
    std::string ToPairList() const;

    unsigned selectedSuitPairs = 0;
    unsigned possibleSuitPairs = 0;
    unsigned suitClass = 0;
};

} // namespace Range
