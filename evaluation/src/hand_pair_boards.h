#pragma once
// Two hands against each other over the boards holding one to three given cards (the dead cards of a preflop
// request, in its counting by parts), counted rank by rank. On a board a hand can make no flush on, its value is that
// of its ranks with the board's, so every board is first counted so: each multiset of the missing ranks valued once
// and counted as often as the free cards realise it (binomials). Then the boards with enough cards of one suit for a
// flush of either hand are played one by one, and their count by ranks taken back. One dead card leaves 178,365
// boards for a pair: 1,820 rank multisets and a few thousand boards played. Against every board played card by card,
// random pairs on one core: one held card 593 -> 90 microseconds, two 51 -> 12, three 3.5 -> 1.9.

#include "showdown.h"

namespace tallyforge {

// Hand 1 against hand 2 (sharing no card with each other or with `held`) over the boards holding every card of
// `held`, seen from hand 1.
ShowdownTally handPairOverBoardsHolding(int hand1, int hand2, BoardType held);

} // namespace tallyforge
