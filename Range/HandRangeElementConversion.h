#pragma once
// Conversions between characters, texts, card masks and hand classes.
// Arguments outside a function's table fail a RANGE_ASSERT; callers only pass checked characters.

#include "tallyforge/Tallyforge.h"

#include <string>
#include <utility>
#include <vector>

namespace Range {
struct Element;
class HandRange;
} // namespace Range

// "2".."A" -> 1, 2, 4, ... 4096.
unsigned valueCharToMask(char value);
// Suit class -> possible suit pairs (0 -> 0x7BDE, 1 -> 0x8421, 2 -> 0x08CE).
unsigned possibleSuitPairs(unsigned suitClass);
// "o" -> 0, "s" -> 1, "p" -> 2.
unsigned suitClassFromChar(char suitClass);
// "dd" .. "cc" -> its suit-pair bit (as a mask).
unsigned suitPairTextToMask(const std::string& suitPair);
// The OR of the bits of the two-letter pieces of the text.
unsigned suitPairsOfText(const std::string& suitText);
// Values from the highest to the lowest; a pair gives its character twice.
std::string valueMaskToText(unsigned valueMask);
// Unless listAlways: a whole offsuit class "o", a whole suited class "s", a whole pair "".
// Otherwise the two-letter texts of the set bits in ascending order.
std::string suitMaskToText(unsigned suitPairs, bool listAlways);
std::string selectionSuitText(unsigned selected, unsigned possible, unsigned suitClass);

// One suit-pair bit -> (all cards of the first suit, all cards of the second suit).
std::pair<BoardType, BoardType> suitToBinaryMask(unsigned suitPairBit);
// Value mask -> (cards of the higher value, cards of the lower value).
std::pair<BoardType, BoardType> valuesToBinaryMasks(unsigned valueMask);
void comboMasks(unsigned valueMask, unsigned selected, std::vector<BoardType>& combinations);
unsigned cardMaskValues(BoardType cards);
unsigned comboSuitPair(BoardType combination);
// 2 (pair) when both cards have one value, otherwise 0 (offsuit).
unsigned comboSuitClass(BoardType combination);
// The element's selected suit pairs that contain the one card of the mask.
unsigned blockedSuitPairs(const Range::Element& element, BoardType card);

// One single-card mask per card of the text, then one per card that every combination of the range
// holds. Throws std::runtime_error "Invalid card." for text that is not cards.
std::vector<BoardType> cardTextToMasks(const std::string& cards, const Range::HandRange* range = nullptr);
BoardType cardTextToMask(const std::string& cards, const Range::HandRange* range = nullptr);
