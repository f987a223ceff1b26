#pragma once
// Two hands against each other over the boards holding one to five given cards (the dead cards of a preflop
// request, in its counting by parts), counted rank by rank. On a board a hand can make no flush on, its value is that
// of its ranks with the board's, so every board is first counted so: each multiset of the missing ranks valued once
// and counted as often as the free cards realise it (binomials). Then the boards with enough cards of one suit for a
// flush of either hand are taken again, each set of the suit's cards by the ranks of the other cards, with the
// flushes made, and their count by ranks taken back. One dead card leaves 178,365 boards for a pair: 1,820 rank
// multisets and a few hundred more for the flushes. Against every board played card by card, random pairs on one
// core: one held card 593 -> 90 microseconds, two 51 -> 12, three 3.5 -> 1.9; both hands flushing taken by ranks
// too instead of board by board, a suited hand against another of the held cards' suit (JdTd, 9d8d, Qd7d6d) went
// from 1.1 to 0.45 milliseconds. The flush boards' ranks read from the key of their cards of the suit, the last
// missing rank taken in a loop and only wins and ties summed (losses follow from the total): a hand holding a dead
// card against hands holding another over the boards holding the third, 45 -> 30 microseconds a pair (instructions
// -43 %). The count by ranks, which only the ranks of the hands and held cards decide, kept for the pairs after
// it: a class added against a wide range with three dead cards of its ranks, 83 -> 70 million instructions; each
// suit's correction kept by the ranks it depends on as well, 70 -> 54. The suit's free cards carrying their rank keys
// and bits into the walk over its sets: a class added to mixed ranges with five dead cards, 90 -> 85 million.

#include "evaluator/evaluator.h"
#include "evaluator/rank_counting.h"
#include "evaluator/showdown.h"

#include <array>

namespace tallyforge {

// The held cards as every pair counted over them reads them, worked out once for all the pairs of a part: a class
// added to mixed ranges with five dead cards, 71.8 -> 69.0 million instructions.
struct HeldCards
{
    explicit HeldCards(BoardType cards);

    CardSum sum;
    int missing = 0;                                               // the board's cards not held
    std::uint64_t boards = 0;                                      // the boards holding them that a pair of hands meets
    std::array<int, kRankCount> freeByRank{};                      // the cards of each rank not held
    std::array<int, rank_counting::kSuits> count{};                // by suit
    std::array<std::uint32_t, rank_counting::kSuits> ofSuit{};     // their ranks of the suit
    std::array<std::uint64_t, rank_counting::kSuits> otherRanks{}; // the rank sum of the other suits' (modulo 2^23)
};

// A hand's parts a pair of it reads, from its two cards: worked out once for the pairs of a part that hold the hand,
// rather than once a pair (a class added to mixed ranges with five dead cards, 64.9 -> 62.5 million instructions).
// Kept in a table of all hands for the whole request they came in a few more page faults: its 64 KB made small first
// calls 2 to 6 % longer on two cores (dead 9c5h, 2.5 milliseconds).
struct HandParts
{
    explicit HandParts(int hand);

    int count(int ofSuit) const { return (suit[0] == ofSuit) + (suit[1] == ofSuit); }
    // The rank sum of its cards of the other suits (modulo 2^23).
    std::uint64_t otherRanks(int ofSuit) const
    {
        return ((suit[0] != ofSuit ? kRankKeys[rank[0]] : 0) + (suit[1] != ofSuit ? kRankKeys[rank[1]] : 0)) &
               kRankSumMask;
    }

    CardSum sum;
    std::uint64_t ranks = 0; // its rank keys: its key's high bits
    std::array<int, 2> rank{};
    std::array<int, 2> suit{};
    std::uint64_t rankPair = 0; // low rank * 13 + high rank
};

// Hand 1 against hand 2 (sharing no card with each other or with the held cards) over the boards holding every held
// card, seen from hand 1.
ShowdownTally handPairOverBoardsHolding(const HandParts& hand1, const HandParts& hand2, const HeldCards& held);
// The same for hands met once.
ShowdownTally handPairOverBoardsHolding(int hand1, int hand2, const HeldCards& held);

} // namespace tallyforge
