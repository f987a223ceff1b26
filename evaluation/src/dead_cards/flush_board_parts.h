#pragma once
// The parts the correction of the boards that may make a flush (token_pair_flush_boards.h) is made of: the hands of
// each side by token and by their cards of the suit looked at, the classes that flush, and the places of the
// multisets of ranks.

#include "dead_cards/token_pair_sweep.h"
#include "evaluator/rank_counting.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace tallyforge::flush_boards {

using namespace rank_counting;

constexpr BoardType kDeck = (BoardType{1} << kDeckSize) - 1;
// The value of a token whose hands do not fit beside a group's ranks: above every other, so no showdown against it
// changes.
constexpr std::uint32_t kNoValue = ~0u;

// Binomials C(n, k) for n < 18, k <= 5: the places of the multisets of up to five ranks.
constexpr std::array<std::array<std::uint32_t, kBoardCards + 1>, 18> placeBinomials()
{
    std::array<std::array<std::uint32_t, kBoardCards + 1>, 18> c{};
    for (std::size_t n = 0; n < c.size(); ++n) {
        c[n][0] = 1;
        for (std::size_t k = 1; k <= kBoardCards; ++k)
            c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
    }
    return c;
}
constexpr auto kPlaceBinomial = placeBinomials();

// The place of a multiset of ranks among all of its size, from its ranks in ascending order: rank i plus i rises
// strictly, a combination numbered by its binomials.
inline std::uint32_t multisetPlace(const int* ranks, int size)
{
    std::uint32_t place = 0;
    for (int i = 0; i < size; ++i)
        place += kPlaceBinomial[static_cast<std::size_t>(ranks[i] + i)][static_cast<std::size_t>(i + 1)];
    return place;
}

inline std::uint32_t multisetCount(int size)
{
    return kPlaceBinomial[static_cast<std::size_t>(kRanks + size - 1)][static_cast<std::size_t>(size)];
}

struct Hand
{
    BoardType mask;
    std::uint32_t weight;
    std::uint32_t token;
    std::uint8_t rank[2];
    std::uint8_t suit[2];
    std::uint8_t ofSuit; // its cards of the suit looked at
};

// The hands of one token that hold the same cards of the suit looked at: on a set of the suit's cards they all make
// the same flush, or none.
struct SuitClass
{
    std::uint32_t token;
    std::uint32_t live;       // the token's place among the live ones
    std::uint32_t suitRanks;  // the ranks of its cards of the suit
    std::uint32_t otherRanks; // the ranks of its cards of the other suits
    int otherRank[2];         // the same by card, -1 for a card of the suit (a pair's two may share a rank)
    int ofSuit;
    std::uint64_t weight;
    std::uint32_t first; // its hands in Side::classHands
    std::uint32_t end;
};

constexpr std::uint32_t kNoClass = ~0u;

// One side's hands grouped by token (row or column): token t's are [start[t], start[t + 1]).
struct Side
{
    std::vector<Hand> hands;
    std::vector<std::uint32_t> start;
    std::vector<std::uint64_t> key;        // by token: the rank key of its two ranks
    std::vector<std::array<int, 2>> ranks; // by token: its two ranks, the lower first (equal for a pair)
    std::vector<std::uint32_t> rankMask;   // by token
    std::vector<std::uint32_t> live;       // the tokens holding hands
    // For the suit looked at: the live tokens' hands by their cards of the suit.
    std::vector<SuitClass> classes; // by live token, with classStart
    std::vector<std::uint32_t> classStart;
    std::vector<std::uint32_t> classHands;
    std::vector<std::uint32_t> unsuited; // by live token: its class holding no card of the suit, or kNoClass
    // By live token, for the current group: its value by ranks (in FlushBoards::m_values).
    const std::uint32_t* value = nullptr;
};

// One side's hands grouped by its `tokens` tokens.
Side sideOf(const std::vector<SweepEntry>& entries, int tokens);

// A class of hands that make a flush on the current set of the suit's cards, with their value.
struct Capable
{
    std::uint32_t suitClass;
    std::uint32_t value;
    bool takesOtherRank; // on the current group: a card of the other suits of a rank of the group's other cards
    // Copied from the class: read for every group.
    std::uint32_t live = 0;
    std::uint32_t otherRanks = 0;
    std::uint32_t suitRanks = 0;
    std::uint32_t place = 0; // among the side's candidates
};

// A capable class of side 2 on the current group: its flush, its value by ranks, its class and its place among the
// candidates.
struct Opponent
{
    std::uint32_t value;
    std::uint32_t ranked;
    std::uint32_t suitClass;
    std::uint32_t place;
};

// A class whose hands take cards of the group's other ranks, with its value by ranks and the boards of the group it
// meets a hand holding none of them on.
struct TakingClass
{
    std::uint32_t value;
    std::uint32_t suitClass;
    std::uint64_t boards;
};

// Differences in showdowns won and not lost (modulo 2^64: a count taken back is its negation).
struct Change
{
    std::uint64_t wins = 0;
    std::uint64_t notLost = 0;
};

// The sums by pair of classes of a correction, each filled afresh for a suit: left to the thread's next correction,
// as fresh pages for each cost more than the sums (wide ranges on both sides: megabytes freed and faulted in again).
struct KeptSums
{
    std::vector<Change> changes;
    std::vector<std::uint32_t> suitWon[2];
    std::vector<std::uint32_t> suitNotLost[2];
    std::vector<std::uint32_t> capableWins;
    std::vector<std::uint32_t> capableNotLost;
    std::vector<Change> suitAgainstClass[2];
};

// A rank of the other cards' multiset and how many of the board's cards have it.
struct Taken
{
    int rank;
    int count;
};

// One side's tokens and weights by hand: each hand's pairs of them in order, [start[h], start[h + 1]).
struct ListingsByHand
{
    std::vector<std::uint32_t> start;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> listings;

    explicit ListingsByHand(const std::vector<SweepEntry>& entries);

    // Whether renaming the suits lists every hand's renaming as the hand is listed.
    bool keptBy(const SuitPermutation& renaming) const;
};

} // namespace tallyforge::flush_boards
