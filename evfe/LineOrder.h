#pragma once

#include "evfe/Line.h"
#include "evfe/LineCodes.h"

#include <list>
#include <string>

// The order of a street's lines: check lines first, then "Bet", "Raise", "3-Bet" to "7-Bet", each as Fold,
// Call, Ship. Lines built elsewhere (hand-history import, older files) may have any name.

// Compares the first characters of two line names only.
bool lineNameBefore(const std::string& a, const std::string& b);
// Compares two reaction words ("Fold", "Call", "Ship", ...) by their first characters.
bool reactionBefore(const std::string& x, const std::string& y);

// Where a new line of this name and street belongs in a scenario's list: before the first line of the same
// street that it sorts before, or at the end.
std::list<Line>::iterator findLineInsertPosition(std::list<Line>& lines, const std::string& name, Street street);
