#pragma once
// The boards on which a hand may make a flush, for the counting of pairs of tokens by ranks (token_pairs_by_ranks.h),
// which counts every board as if no hand could: for every pair of hands in which one makes a flush, the showdown
// played is added and the one counted by ranks taken back.
//
// Five cards hold three of at most one suit, and beside three board cards of a suit no other suit can make a flush.
// So on such a board a hand's value depends only on the board's cards of that suit and the ranks of its other cards.
// The boards are therefore taken in groups: each set of cards of the suit once, with each multiset of the ranks of
// the other cards. A hand that makes a flush is valued once per set of cards of the suit (seven cards with five of a
// suit make no full house, so its flush is its value), a token's other hands once per group by their ranks, and a
// pair of hands counts a group as often as the free cards of the other suits realise its ranks beside the pair.
// Against correcting the boards one by one, on one core: a premium range against a wide one over the boards holding
// two dead cards 4.3 -> 1.9 milliseconds; their hands holding a third dead card over the boards holding a fourth
// 19.4 -> 6.5; a single combination against the wide range over the boards holding one card 18 -> 5.4.
// The pairs of hands that meet are counted once per suit, class of hands by class (those holding the same cards of
// the suit), and the differences summed before they are multiplied by them: over the groups of a set, and over all
// the sets of the suit where the pairs that meet do not change (two classes that flush; a class against a token where
// only hands holding no card of the suit make no flush). A dozen single combinations and classes against the wide
// range and four combinations, with three dead cards of their ranks, went from 40 to about 23 milliseconds.
// A suit that swapped with another leaves the held cards, the free ones and both sides' hands as they were corrects
// by the other's corrections renamed, so it is counted once for both. With that, the flushing classes of a board
// listed once beside their values and the sums over boards kept in 32 bits (each board adds to a sum once, and
// they are fewer than 2^31), four to a vector, all classes against all took 16.8 -> 10.2 billion instructions with
// dead QcTh5h (two such suits), 31.1 -> 21.9 with AhKd2s7c (none). Summed by classes of hands alike across tokens
// (flush_boards.h) rather than by token, a first call of forty single combinations against a wide range with dead
// Kc9h5d took 486 -> 329 million instructions, mixed ranges with dead Jc6c2c9c 547 -> 413.
// Where a swap keeps the held and free cards but not the hands (single combinations, or dead cards among the
// hands), the suits are still counted once: each side's hands renamed into the suit counted, one block of tokens a
// suit, whose rows meet only their block's columns. The classes alike, and so the walk, mostly stay as they were for
// one suit: the first calls of mixed ranges with dead Jc6c2c9c and of forty single combinations against a wide range
// with dead Kh9h4h, 415 -> 369 and 366 -> 315 million instructions. A suit no board holds three cards of is left
// out before its hands are sorted (the other suits beside three held cards of one; Jc6c2c9cAc, 605 -> 592).

#include "dead_cards/token_pair_sweep.h"

#include <vector>

namespace tallyforge {

// Adds to `counts` (by row * columns + column, as TokenPairSweep counts) the corrections of the boards holding every
// card of `held` (the rest of the five from the cards in neither `held` nor `unused`) that have three cards of a suit
// or more, but for the suits of `skippedSuits` (bit by suit). Polls the stop flag.
void correctFlushBoards(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows,
                        int columns, BoardType held, BoardType unused, TokenPairCounts& counts, volatile bool& stop,
                        std::uint32_t skippedSuits = 0);

// The same over every board for `suit` alone, each board's corrections `weights[i]` times over, i the subset of the
// cards of `marked` (of the suit) it holds, bit j for the j-th lowest. The parts of a preflop count holding one or
// several of the dead cards of a suit count that suit's corrections so in one walk instead of one a part: summed
// over the parts, a board counts as often as the parts it falls in, by its dead cards of the suit alone.
void correctMarkedFlushBoards(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows,
                              int columns, int suit, BoardType marked, const std::vector<std::uint32_t>& weights,
                              TokenPairCounts& counts, volatile bool& stop);

} // namespace tallyforge
