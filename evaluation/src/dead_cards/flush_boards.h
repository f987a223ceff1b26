#pragma once
// The correction of the boards that may make a flush as one walk: the suits, each suit's sets of free cards
// (token_pair_flush_boards.cpp), and on each set the groups of the other cards' ranks with the pairs of hands whose
// showdowns change (flush_board_groups.cpp).
//
// The walk goes by classes of hands alike rather than by tokens: hands of one rank pair holding the same cards of the
// suit and the same ranks of the other suits make the same flush or value on every board and meet a hand of the other
// side on as many, whatever token lists them (single combinations of one class, or combinations whose suits play the
// same part). So the differences are summed once per pair of such classes over all the suit's boards, each as for one
// pair of hands, and split by pairs of tokens at the end, times the pairs of hands their classes hold.

#include "dead_cards/flush_board_parts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tallyforge::flush_boards {

class FlushBoards
{
public:
    // The sides' hands may be listed in `blocks` blocks, token `block * rows + row` of side 1 and `block * columns +
    // column` of side 2 (hands renamed by suit, one block a renaming): a row's hands then meet only the columns' of
    // their block, and both count in the cell of row and column.
    FlushBoards(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows, int columns,
                BoardType held, BoardType unused, TokenPairCounts& counts, volatile bool& stop, int blocks = 1);
    ~FlushBoards();

    FlushBoards(const FlushBoards&) = delete;
    FlushBoards& operator=(const FlushBoards&) = delete;

    // Corrects each suit `times[suit]` times over (none where it is 0).
    void count(const std::array<int, kSuits>& times);
    // Corrects `suit` alone, each set of its cards `weights[i]` times over, i the set's subset of the cards of
    // `marked` (bit j for the j-th lowest): with no held cards, the sets of the parts holding those cards at once.
    void countMarked(int suit, BoardType marked, const std::vector<std::uint32_t>& weights);

private:
    static constexpr std::uint32_t kNoPlace = ~0u;

    void countSuit(int suit);
    // Each live token's hands by their cards of the suit.
    void classify(Side& side) const;
    // The classes of side `s`'s tokens merged into classes alike, by rank pair, in m_sides[s].
    void mergeClasses(int s);
    // Every set of `left` more ranks of the suit from ofSuit[first..], added to `ranks`.
    void forEachSuitSet(const std::vector<int>& ofSuit, std::size_t first, int left, std::uint32_t ranks);
    // Whether a class's hands make no flush and share no card with the suit set: their showdowns were counted by
    // ranks.
    bool ranked(const SuitClass& c) const { return c.ofSuit < m_needs && (c.suitRanks & m_suitRanks) == 0; }
    // The boards whose free cards of the suit have `ranks`.
    void countSuitSet(std::uint32_t ranks);
    // How often the boards of a set of the suit's cards count: by its marked cards, else once.
    std::uint64_t setWeight(std::uint32_t ranks) const;

    // In flush_board_groups.cpp: the groups of a set, the pairs whose showdowns change and the sums settled.
    // The suit's differences by pair of classes alike split among the pairs of tokens, `repeat` times.
    void settleTokens(std::uint64_t repeat);
    // The pairs of hands of class `first` of side 1's tokens and class `second` of side 2's sharing no card, weights
    // multiplied.
    std::uint64_t tokenClassPairs(std::uint32_t first, std::uint32_t second) const;
    // The differences summed over the sets of the suit times the pairs of hands they concern.
    void settleSuit();
    // The summed differences of the set times the pairs of hands they concern.
    void settleSet();
    // Every multiset of `left` more ranks of the other suits from `rank` on, `taken` ranks of it so far.
    void forEachOtherRanks(int rank, int left, int taken);
    void countGroup(std::uint32_t place);

    // Called for every group, and from flush_board_groups.cpp alone: inline, so that -O3 (without LTO) folds them
    // into their callers as it did when the class was one file. Out of line they took 7 to 17 % more instructions.

    // The place of the missing ranks (the suit set's and the other cards') among the multisets of their size.
    inline std::uint32_t missingRanksPlace() const;
    // The values by ranks of every live token of both sides (side 1 first) on the boards of a multiset of missing
    // ranks, valued the first time it is met (or for every group, where none are held).
    inline const std::uint32_t* valuesOn(std::uint32_t place);
    // Appends those of the current group's missing ranks to m_values.
    inline void valueTokens();
    // The cards of the other suits a class's hands hold of `rank`.
    static inline int otherCardsOfRank(const SuitClass& c, int rank);
    // The boards of the group that the hands of classes a and b (sharing no card with each other or the suit set)
    // meet on: a class's hands hold the same cards of the suit, so the same ranks of the other suits.
    inline std::uint64_t realisations(const SuitClass& a, const SuitClass& b) const;
    // The boards a pair of hands of two capable classes (side 1, side 2) meets on: none where both hold a card of the
    // suit of the same rank, else one, or the boards of the group when `realised`.
    inline std::uint64_t capablePairs(std::uint32_t first, std::uint32_t second, bool realised = false);
    // The showdowns of values 1 and 2 replace those of ranked1 and ranked2, `times` over: the differences in
    // showdowns won and not lost are kept by pair of classes (modulo 2^64: a count taken back is its negation).
    inline void correct(std::size_t cell, std::uint64_t times, std::uint64_t wins, std::uint64_t notLost);
    // The classes of side s's tokens listed in m_takingOther that make no flush and share no card with the suit set,
    // with the boards of the group each meets a capable class on that holds no rank of the group's other cards.
    inline void listTakingClasses(int s);
    // Each capable class of side 1 against each of side 2: both values are flushes now. Side 2's classes dealt on
    // the group are listed once, those realising it alike apart: against a class of side 1 realising it alike too
    // their differences are only summed.
    inline void countCapablePairs();
    // A difference summed in 32 bits as the 64-bit difference it stands for.
    static inline std::uint64_t widened(std::uint32_t sum);
    // The pairs of the capable class `a` of side 1 (valued `ranked1` by ranks) with `opponents` straight to the
    // cells: the pairs that meet times the boards of the group they meet on, the same as either alone when `alike`.
    inline void correctCapablePairs(const Capable& a, std::uint32_t ranked1, const std::vector<Opponent>& opponents,
                                    bool alike);
    // Adds `times` the showdowns that the capable class `capable` of side 1 - s wins (`won`) and does not lose
    // (`notLost`) besides those by ranks against the class `c` of side s (its flush is never worth less than its value
    // by ranks): seen from side 1.
    inline void correctAgainstClass(int s, std::uint32_t capable, std::uint32_t c, std::uint64_t times,
                                    std::uint64_t won, std::uint64_t notLost);
    // The same against each class of the rank pair `live` of side s that makes no flush and shares no card with the
    // suit set, once for a pair of hands, or times the boards of the group it meets on when `realised` (where they
    // take cards of the group's other ranks, each pair of classes realises them its own way).
    inline void correctAgainstClasses(int s, const Capable& a, std::uint32_t live, std::uint64_t won,
                                      std::uint64_t notLost, bool realised);
    // Each capable class of side 1 - s against the live tokens of side s, where the flush changes the showdown.
    inline void countAgainstTokens(int s);

    // By side: its hands by token, with their classes for the suit; and the same by rank pair (the `live` of the
    // walk, each valued once) with the classes alike for the suit.
    Side m_tokenSides[2];
    Side m_sides[2];
    std::vector<std::uint32_t> m_unitOf[2]; // by token: its rank pair's place in m_sides
    std::vector<std::uint32_t> m_kindOf[2]; // by class of the tokens: its class alike
    std::uint32_t m_tokenRows;
    std::uint32_t m_tokenColumns;
    std::size_t m_blocks;
    std::vector<std::uint32_t> m_blockStart; // by block: its first class of side 2's tokens, for the suit counted
    std::uint32_t m_columns = 0; // side 2's classes alike for the suit
    BoardType m_held;
    BoardType m_free;
    int m_missing;
    TokenPairCounts& m_counts;
    std::vector<Change>& m_changes; // by pair of classes alike, for the suit counted (the thread's)
    volatile bool& m_stop;
    std::uint64_t m_heldKey = 0;
    std::array<int, kRanks> m_onRank{}; // the held cards by rank
    // By multiset of the missing ranks (multisetPlace): where its values are in m_values. None kept where no card is
    // held: all five ranks missing, the values of every multiset met took megabytes, and fresh pages for them more
    // than valuing each group afresh.
    std::vector<std::uint32_t> m_valuesAt;
    std::vector<std::uint32_t>& m_values; // the thread's, kept for its next correction
    // The suit looked at, and the current set of its cards.
    int m_suit = 0;
    int m_heldOfSuit = 0;
    int m_available[kRanks] = {}; // by rank: the free cards of the other suits
    std::uint32_t m_suitRanks = 0;
    int m_needs = 0; // the cards of the suit a hand needs for a flush
    // The ranks of the marked cards of the suit and the weights by their subsets (countMarked), and how often the
    // current set's boards count.
    std::uint32_t m_markedRanks = 0;
    const std::vector<std::uint32_t>* m_markWeights = nullptr;
    std::uint64_t m_setWeight = 1;
    std::vector<Capable> m_capable[2];
    // Side 2's capable classes dealt on the current group: realising it alike, and each its own way.
    std::vector<Opponent> m_opponents[2];
    std::vector<Capable> m_candidates[2]; // by side: every class, those holding the most cards of the suit first
    // The differences summed over the groups of the set: by side, the showdowns each capable class of the other side
    // wins and does not lose besides against each live token of this one (seen from the class).
    // Each board adds to a sum at most once, and there are fewer than 2^32: 32 bits a sum, twice the lanes of 64.
    std::vector<std::uint32_t> m_won[2];
    std::vector<std::uint32_t> m_notLost[2];
    bool m_summed = false; // whether the set sums them
    // Whether the set's differences against tokens are summed over the suit's sets instead, and whether any set of
    // the suit has been counted.
    bool m_acrossSets = false;
    bool m_suitSummed = false;
    // As m_won and m_notLost, over the sets of the suit, by class rather than by capable class; and those of each
    // pair of classes, by class of side 1 and place among side 2's candidates (a row padded to whole lanes).
    std::vector<std::uint32_t> (&m_suitWon)[2];
    std::vector<std::uint32_t> (&m_suitNotLost)[2];
    std::vector<std::uint32_t>& m_capableWins;
    std::vector<std::uint32_t>& m_capableNotLost;
    // For the set and the group: how many of side 2's candidates may flush, and by place their flushes, the boards
    // they realise alike with a class of side 1 and their values by ranks (padded to whole lanes, with no boards).
    std::uint32_t m_placesFlushing = 0;
    bool m_flushesValued = false;
    std::vector<std::uint32_t> m_flushAt;
    std::vector<std::uint32_t> m_boardsAt;
    std::vector<std::uint32_t> m_rankedAt;
    // By side, the differences summed over the other sets of the suit, by class of the other side and class of this
    // one; and for the set, each class of this side's whether its hands were counted by ranks.
    std::vector<Change> (&m_suitAgainstClass)[2];
    std::vector<std::uint64_t> m_rankedMask;
    // By side and live token: its value on the current group, but kNoValue for the tokens that do not realise it
    // alike, which are listed; by side and rank, the live tokens holding it. The values are padded with kNoValue,
    // which no sum counts, to whole lanes (lane_sums.h): `m_lanes[s]`, the length of every row of sums against
    // side s's tokens.
    std::vector<std::uint32_t> m_alikeValues[2];
    std::size_t m_lanes[2] = {};
    std::vector<std::uint32_t> m_takingOther[2]; // room for every live token, the first m_takingOtherCount listed
    std::size_t m_takingOtherCount[2] = {};
    std::vector<TakingClass> m_takingClasses[2];
    std::vector<std::uint32_t> m_withRank[2][kRanks];
    // The current multiset of the other cards' ranks, as a mask, and the boards realising it beside hands holding
    // none of them.
    Taken m_taken[kBoardCards] = {};
    int m_takenCount = 0;
    std::uint32_t m_otherRanks = 0;
    std::uint64_t m_realisedAlone = 1;
    std::uint64_t m_groups = 0;
};

} // namespace tallyforge::flush_boards
