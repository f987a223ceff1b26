#pragma once
// Card helpers shared inside the library.

#include "tallyforge/Tallyforge.h"

#include <array>
#include <string>
#include <vector>

namespace tallyforge {

constexpr int kCardCount = 52;
constexpr BoardType kAllCards = (BoardType{1} << kCardCount) - 1;

extern const std::array<const char*, kCardCount> kCardTexts;

// Cuts run-together card text into two-character pieces (the last one short for an odd length).
std::vector<std::string> splitCardText(const std::string& cards);

// All cards of a mask in ascending index, run together.
std::string handToText(BoardType mask);

inline int cardIndexOfMask(BoardType singleCard) { return __builtin_ctzll(singleCard); }

inline bool haveNoCommonCard(BoardType a, BoardType b) { return (a & b) == 0; }

inline int cardCount(BoardType mask) { return __builtin_popcountll(mask); }

} // namespace tallyforge
