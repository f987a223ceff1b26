#pragma once
// Rows against columns as TokenPairSweep counts them (each row's and column's hands share their ranks), over the
// boards holding given cards, counted rank by rank instead of board by board.
//
// On a board where no suit has three cards no hand can make a flush, and every hand's value is that of its ranks
// with the board's. So each multiset of the missing board ranks is valued once, and a pair of row and column
// meets on as many boards of that multiset as the free cards realise it without the pair's cards: a product of
// binomials that depends only on the ranks the two hands use, the same for every pair of the row and column. The
// boards with three cards of a suit are then corrected for the pairs in which a hand makes a flush
// (token_pair_flush_boards.h).
// A multiset of three missing ranks stands for up to 64 boards. A class added against 40 on a flop went from 0.45 to
// about 0.15 milliseconds (the flop editing benchmark's median), a premium range against a wide one with three dead
// cards from about 70 to 35 milliseconds against playing board by board. Rows or columns of one rank pair (single
// combinations of a class) are counted once and told apart by their pairs of hands only: forty single combinations
// against a wide range with dead 2c3d, 148 -> 134 million instructions. The boards of a pair of rows and columns are
// summed in 32-bit lanes (they are at most all boards), without a branch on the columns but for those holding a
// rank of the multiset beside a row that does: mixed ranges with dead Jc6c2c9c, 369 -> 356.

#include "dead_cards/token_pair_sweep.h"

#include <vector>

namespace tallyforge {

// Whether the boards holding `held` (the rest of the five from the cards in neither `held` nor `unused`) are worth
// counting by ranks: one to four held cards, and not three of a suit (every board might make a flush).
bool countsByRanks(BoardType held);

// The counts of `side1` (rows) against `side2` (columns) over those boards. Polls the stop flag. Exact for any held
// cards, also three of a suit or more (the preflop parts of dead cards of one suit), where every board is corrected;
// but the flushes of the suits of `skippedSuits` (bit by suit) are left to the caller (correctMarkedFlushBoards).
TokenPairCounts countTokenPairsByRanks(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2,
                                       int rows, int columns, BoardType held, BoardType unused, volatile bool& stop,
                                       std::uint32_t skippedSuits = 0);

} // namespace tallyforge
