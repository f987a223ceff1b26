#pragma once
// Preflop showdowns read from the tables, no board played: over all boards, a class or a hand against a class or a
// hand; over the boards holding one dead card, a class against a class or a hand.

#include "evaluator/showdown.h"

#include <cstddef>

namespace tallyforge {

// Class a against class b over all boards, seen from a.
ShowdownTally classPairTally(int a, int b);

// Class a against `hand` over all boards, seen from the class: renaming suits maps a class onto itself and any of
// its hands onto any other, so each hand of a class holds an equal share of a class-pair entry.
ShowdownTally classAgainstHandTally(int a, int hand);

// `hand` against class b over all boards, seen from the hand.
ShowdownTally handAgainstClassTally(int hand, int b);

// Hand 1 against hand 2 over all boards, seen from hand 1 (nothing when they share a card).
ShowdownTally handPairTally(int hand1, int hand2);

// The combinations of classes a and b without `deadCard` (a card index) over the boards holding it, seen from a.
ShowdownTally deadCardClassPairTally(int a, int b, int deadCard);

// The combinations of class a against `hand` over the boards holding `deadCard`, seen from the class. Neither the
// hand nor a counted combination holds the dead card.
ShowdownTally deadCardClassAgainstHand(int a, int hand, int deadCard);

// `hand` against the combinations of class b over the boards holding `deadCard`, seen from the hand.
ShowdownTally deadCardHandAgainstClass(int hand, int b, int deadCard);

// Maps in at once, the first time in the process, the tables' entries for the rank of `deadCard` where about
// `lookUps` reads of them follow: read for many pairs their pages are mostly all touched, and faulted in one by
// one they cost several times more.
void mapInDeadCardTables(int deadCard, std::size_t lookUps);

} // namespace tallyforge
