#pragma once
// What the import of a hand history into a new scenario needs beyond the parser: the proposed name, the lines
// of every street, and the texts of its warnings.

#include "handhistory/HandHistory.h"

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

extern const char* const parseErrorTitle;
extern const char* const noLabelTitle;
extern const char* const noLabelText;
extern const char* const noHeroText;

// Rich text: what to do about a hand that could not be parsed, with a mail link to supportAddress whose
// subject and body are filled in.
std::string parseErrorText(const std::string& supportAddress);

} // namespace HandHistoryImport
