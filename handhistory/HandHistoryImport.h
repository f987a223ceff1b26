#pragma once
// What the import of a hand history into a new scenario needs beyond the parser: the proposed name, the lines
// of every street, and the texts of its warnings.

#include "handhistory/HandHistory.h"

#include <cstddef>
#include <list>
#include <optional>
#include <string>

class Line;

namespace HandHistoryImport {

// "Board: " and the hand's board.
std::string proposedScenarioName(const HandHistory& hand);

// The lines of the preflop, flop, turn and river, in that order; std::nullopt when the hand has no hero, neither
// dealt in nor found as the first preflop aggressor (nothing is worth importing then).
std::optional<std::list<Line>> linesOfHand(HandHistory& hand);

// The first hand of a paste and how many hands follow it. Hands copied together are told apart by their first
// lines: a later hand begins, after a blank line, with what the first line holds before its first digit ("Hand #",
// "Game#") and a digit. A text without such a line is one hand.
struct PastedHands
{
    std::string firstHand;
    std::size_t othersLeft = 0;
};
PastedHands splitPastedHands(const std::string& text);

// Whether the hand ends before the end its format writes: a hand in the canonical form (with "*** HOLE CARDS ***")
// always closes with "*** SUMMARY ***". The other dialects write no end of the hand, so a hand of theirs is never
// taken for cut short.
bool isCutShort(const std::string& hand);

// A hand longer than this (in UTF-8 bytes) is no hand history; it is refused before it is parsed.
inline constexpr std::size_t largestHandBytes = 256 * 1024;

extern const char* const parseErrorTitle;
extern const char* const tooLongTitle;
extern const char* const othersLeftTitle;
// Names the size, as "5.0 MB" or "300 KB".
std::string tooLongText(std::size_t bytes);
std::string othersLeftText(std::size_t othersLeft);
extern const char* const noLabelTitle;
extern const char* const noLabelText;
extern const char* const noHeroText;
extern const char* const incompleteTitle;
extern const char* const incompleteText;

// Rich text: what to do about a hand that could not be parsed, with a mail link to supportAddress whose
// subject and body are filled in.
std::string parseErrorText(const std::string& supportAddress);

} // namespace HandHistoryImport
