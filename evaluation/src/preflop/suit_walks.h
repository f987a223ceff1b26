#pragma once
// A suit holding three dead cards or more corrects its flushes once for all the parts of a preflop count holding them
// (played_parts.h), instead of once a part.

#include "preflop/played_parts.h"

#include <vector>

namespace tallyforge {

// The parts holding dead cards of one suit count that suit's flushes in one walk over every board, each board as often
// as the parts it falls in (correctMarkedFlushBoards): a set of the suit's cards holding several dead cards is walked
// once instead of once a part. The parts holding one dead card play the same hands but for those holding it, which no
// board holding it deals anyway: a board counts once for each of them it holds. The parts holding several dead cards,
// all of the suit, play the live hands, signed by their number: a board holding k of them counts k - 1 times (the
// pairs, less the threes, and so on). Parts played pair by pair keep theirs.
struct SuitWalk
{
    int suit;
    BoardType marked;                   // the dead cards of the suit
    std::vector<std::uint32_t> weights; // by subset of them on the board
    bool besideClasses;                 // the parts holding one card (the hands besides classes), or several
    int sign;
};

// Whether some suit holds enough of the dead cards for a walk.
bool suitWalksMayRun(BoardType dead);

// The walks of the suits holding enough dead cards, each part they stand for marked to skip that suit.
std::vector<SuitWalk> suitWalks(BoardType dead, std::vector<PlayedPart>& single, std::vector<PlayedPart>& several);

// Adds a walk's corrections over the hands of the parts it stands for (`rows` and `columns`: those besides whole
// classes, or the live ones) to the cells asked for.
void addSuitWalk(const SuitWalk& walk, const PlayedHands& rows, const PlayedHands& columns,
                 const std::vector<bool>& asked, std::vector<ShowdownTally>& tallies, volatile bool& stop);

} // namespace tallyforge
