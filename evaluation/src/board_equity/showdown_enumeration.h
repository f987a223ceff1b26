#pragma once
// The parallel board loop shared by the equity and win calculations: every board of a list, played by
// ShowdownSweep on max(1, n - 1) threads, n the parallel runtime's maximum: the caller at its own priority,
// the helpers below it (see chunked_loop.h).

#include "boards/boards_holding_any.h"
#include "boards/hands.h"
#include "evaluator/showdown.h"
#include "dead_cards/token_pair_sweep.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tallyforge {

// Counts of one side-1 hand taken once, against the weighted side 2 (modulo 2^64 with negative weights).
struct HandTally
{
    std::uint64_t wins = 0;
    std::uint64_t ties = 0;
    std::uint64_t losses = 0;

    std::uint64_t total() const { return wins + ties + losses; }
};

struct ShowdownEnumeration
{
    WeightedHands weights;
    BoardType avoidCards = 0;  // boards holding one of these are skipped
    BoardType requireCard = 0; // when not 0, only boards holding one of these are played
    std::vector<SuitPermutation> symmetries = {SuitPermutation{0, 1, 2, 3}}; // boards are weighted by these
    // Per-hand counts are exact only for sets of hands that every renaming in `symmetries` maps onto
    // themselves (a renaming moves a hand's share to its image).
    bool countPerHand = false;
    // With countPerHand: every hand either side lists, not only side 1's, against side 2 and against side 1, wins and
    // ties only; the losses and the tally are then left to the caller, who knows how many boards each pair of hands
    // meets. The weights must be at least 0, and each side's in all times the boards below 2^32 (everyHandFits).
    bool countEveryHand = false;
};

// Whether `weights` can be counted hand by hand against both sides over `boards` boards.
bool everyHandFits(const WeightedHands& weights, std::size_t boards);

struct ShowdownEnumerationResult
{
    ShowdownTally tally;
    std::vector<HandTally> perHand;             // by hand number, when asked for
    std::vector<HandTally> perHandAgainstSide1; // by hand number, when every hand is counted
};

// The size of the thread team of enumerateShowdowns: max(1, n - 1), n the parallel runtime's maximum.
int equityThreadCount();

// A list of boards to play, held by every thread that plays it.
using BoardList = std::shared_ptr<const std::vector<BoardType>>;

// The process-wide list of all boards (allBoards()) as a BoardList.
BoardList allBoardsList();

// Plays the boards of `boards` that the enumeration admits. The stop flag is polled before every board by the
// calling thread; once it is set the threads skip the rest and TerminationOccured is thrown.
ShowdownEnumerationResult enumerateShowdowns(const ShowdownEnumeration& enumeration, BoardList boards,
                                             volatile bool& stop);

// The same over the boards holding a card of requireCard (avoidCards and symmetries applied), made as they are
// played the first time and kept for the next requests with the same cards and renamings.
ShowdownEnumerationResult enumerateShowdownsHoldingAny(const ShowdownEnumeration& enumeration, volatile bool& stop);

// Counts of TokenPairSweep over the boards of `boards`, one per renaming class of `symmetries` (which must map every
// row's and every column's hands onto themselves) with its weight.
TokenPairCounts sweepTokenPairs(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows,
                                int columns, const std::vector<SuitPermutation>& symmetries, BoardList boards,
                                volatile bool& stop);

} // namespace tallyforge
