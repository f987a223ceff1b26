#pragma once

#include "evfe/Line.h"
#include "evfe/LineCodes.h"

#include <functional>
#include <list>
#include <string>
#include <vector>

// The line commands of the EV/FE tab on a scenario's list of lines, apart from the widgets.

// The line kinds a street offers, in menu order: on the flop, turn and river the three check lines, then "Bet",
// "Raise", "3-Bet" to "7-Bet" each as Fold, Call, Ship (24); preflop the same without check and bet lines (18).
std::vector<std::string> offeredLineNames(Street street);

// Names, in list order, of the lines of this street that have a variant of this first actor.
std::vector<std::string> shownLineNames(const std::list<Line>& lines, Street street, const std::string& firstActor);

// The offered names that `shown` lacks (exact text).
std::vector<std::string> addableLineNames(Street street, const std::vector<std::string>& shown);

// The shape of a line by its reaction word: "Check/..." lines xf, xc, xr; every other bf, bc, bs.
ActionSequence lineShapeForName(const std::string& name);

// The first line of this name on this street, or null.
Line* findLine(std::list<Line>& lines, const std::string& name, Street street);

// Adds a "Main Variant" of the first actor, built from the line kind `name`: to the line of that name on the street
// when there is one (it belongs to the other player so far), else to a new line at its place in the street's order.
// Throws std::invalid_argument for a name no template knows; the list is unchanged then.
Line& addLineVariant(std::list<Line>& lines, const std::string& name, Street street, const std::string& firstActor);

// Removes a line of one variant, or the first actor's variants of a line that has more. `beforeRemoval` sees each
// variant about to go. False, and nothing changed, when there is no such line.
bool deleteLineFor(std::list<Line>& lines, const std::string& name, Street street, const std::string& firstActor,
                   const std::function<void(const LineVariant&)>& beforeRemoval = {});

// Whether a variant of this line has the name for this first actor.
bool hasVariant(const Line& line, const std::string& name, const std::string& firstActor);
