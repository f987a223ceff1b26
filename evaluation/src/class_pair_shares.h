#pragma once
// Preflop showdowns read from the class-pair tables: a class against a class over all boards or over the boards
// holding one dead card, and a single combination against a whole class over the boards holding one dead card.

#include "showdown.h"

namespace tallyforge {

// Class a against class b over all boards, seen from a.
ShowdownTally classPairTally(int a, int b);

// The combinations of classes a and b without `deadCard` (a card index) over the boards holding it, seen from a.
ShowdownTally deadCardClassPairTally(int a, int b, int deadCard);

// The combinations of class a against `hand` over the boards holding `deadCard`, seen from the class. Neither the
// hand nor a counted combination holds the dead card.
ShowdownTally deadCardClassAgainstHand(int a, int hand, int deadCard);

// `hand` against the combinations of class b over the boards holding `deadCard`, seen from the hand.
ShowdownTally deadCardHandAgainstClass(int hand, int b, int deadCard);

} // namespace tallyforge
