#pragma once
// The library's range text: tokens joined by ",", each a class of two or three characters
// ("AA", "AK", "AKs", "AKo") or one combination of four ("AhKd"); other lengths are skipped.

#include "tallyforge/Tallyforge.h"

#include <string>
#include <utility>
#include <vector>

namespace tallyforge {

using CardPair = std::pair<BoardType, BoardType>;

// Cuts at every ","; empty text gives no token, ",," gives an empty one.
std::vector<std::string> splitRangeTokens(const std::string& range);

// Appends the combinations of one token that hold no excluded card, in the library's fixed order
// (pairs: suit pairs dh, ds, dc, hs, hc, sc; others: first card's suit outer, second's inner, d h s c).
// A four-character token naming the same card twice is no hand and gives nothing.
void expandRangeToken(const std::string& token, BoardType excluded, std::vector<CardPair>& out);

// Same as above, each combination as one two-card mask.
void expandRangeToken(const std::string& token, BoardType excluded, std::vector<BoardType>& out);

// Cuts a range into class tokens for the class-by-class calculations: every two-character class of
// different ranks ("AK") is replaced by "AKo" and "AKs", appended after all other tokens in that order.
std::vector<std::string> splitRangeClasses(const std::string& range);

} // namespace tallyforge
