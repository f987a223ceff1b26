#pragma once
// The rewrites that turn every known hand-history dialect into the canonical one, in the order
// HandHistoryParser::normalize runs them. Each works on the whole text and knows nothing of the others; later
// steps match what earlier ones produce.

#include "handhistory/HandHistory.h"

#include <string>

namespace HandHistoryNormalizer {

// Windows line ends become "\n" first, so no carriage return ends up inside a card bracket.
void unifyLineEnds(std::wstring& text);

// 1: tabs out, past tense and tracking-tool verbs to the present tense, "** Dealing ...: cards" to bracketed cards.
void unifyVerbsAndDealing(std::wstring& text);
// 2: "K of h" and "10 of d" to "Kh" and "Td".
void convertWordCards(std::wstring& text);
// 3: the stakes from "($0.50/$1.00)" on the first line, when the big blind is not below the small blind.
void readStakes(const std::wstring& text, HandHistory& record);
// 4: "$1,234" to "$1234"; a currency amount with one or two digits after its comma ("€1,50") gets a decimal point.
void removeThousandsSeparators(std::wstring& text);
// 5: commas outside brackets and parentheses end the line.
void splitCommaLists(std::wstring& text);
// 6: "posts SB"/"posts BB" to the canonical words, and then amounts in big blinds ("3 BB") to "$3".
void convertBlindPosts(std::wstring& text);
// 7: the street markers of other dialects to the canonical section headers.
void unifyStreetHeaders(std::wstring& text);
// 8: suit-first cards ("[SA, D10]") to the canonical form ("[AsTd]").
void convertSuitFirstCards(std::wstring& text);
// 9: seat lines for dialects without them, and the record's seat list for dialects that name players by position.
// Throws HandHistoryParser::ParseError when the text holds no seat information at all.
void createSeatLines(std::wstring& text, HandHistory& record);
// 10: "Hero is BTN with Ah Kd" and "Hero has Ah Kd" to "Dealt to Hero [...]".
void convertHeroLines(std::wstring& text);
// 11: brackets around the cards of "*** FLOP *** ($3) Ah Kd 2c (3 players)".
void bracketStreetCards(std::wstring& text);
// 12: "[$2]" to "$2".
void unbracketAmounts(std::wstring& text);
// 13: a line "3 folds" to three lines "fold".
void expandCountedFolds(std::wstring& text);

// The seat number of a position label ("UTG" 3, "BTN" 10, "Hero (CO)" 9); 0 for an unknown label.
int seatOfPosition(const std::wstring& label);

} // namespace HandHistoryNormalizer
