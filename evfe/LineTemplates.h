#pragma once

#include "evfe/LineCodes.h"
#include "evfe/LineVariant.h"

#include <string>

// The complete first variant of a new line: both top ranges, then the first action and the reactions in the
// fixed order that the fold equity relies on, each with its own sub-range.

// The check and bet lines, one per shape.
LineVariant makeBaseLineVariant(ActionSequence sequence, const std::string& firstActor, const std::string& name);

// A bet line whose first action is itself a raise: raiseLevel 2 is a raise, 3 a 3-bet, ..., 7 a 7-bet.
// baseSequence is BetFold, BetCall or BetShip.
LineVariant makeRaisedLineVariant(int raiseLevel, ActionSequence baseSequence, const std::string& firstActor,
                                  const std::string& name);

// By the line kind the user picks: "Check/Fold" to "Check/Raise", "Bet/Fold" to "Bet/Ship", "Raise/Fold" to
// "Raise/Ship" and "3-Bet/Fold" to "7-Bet/Ship". Throws std::invalid_argument for any other text.
LineVariant makeLineVariantForKind(const std::string& lineKind, const std::string& firstActor, const std::string& name);
