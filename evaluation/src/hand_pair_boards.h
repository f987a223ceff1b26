#pragma once
// Two hands against each other over the boards holding one to three given cards (the dead cards of a preflop
// request, in its counting by parts), counted rank by rank. A board on which neither hand can make a flush values
// both hands by the ranks alone, so each multiset of the missing ranks is evaluated once for all the boards that
// realise it, counted by binomials; only the boards with enough cards of one suit for a flush are played one by
// one. One dead card leaves 178,365 boards for a pair: 1,820 rank multisets and a few thousand played boards.
// Measured against playing every board in order with the same evaluator: 4 to 6 times fewer nanoseconds a pair.

#include "showdown.h"

namespace tallyforge {

// Hand 1 against hand 2 (sharing no card with each other or with `held`) over the boards holding every card of
// `held`, seen from hand 1.
ShowdownTally handPairOverBoardsHolding(int hand1, int hand2, BoardType held);

} // namespace tallyforge
