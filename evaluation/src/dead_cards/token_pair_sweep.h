#pragma once
// Showdowns of groups of side-1 hands ("rows") against groups of side-2 hands ("columns") on one board at a time,
// every pair (row, column) counted apart: the counts per pair of range tokens where no table holds them and every
// board may make a flush (dead cards or a board holding three of a suit), so that counting by ranks
// (token_pairs_by_ranks.h) is no help. The hands of a row or a column share their ranks (a token is a class or a
// single combination).
//
// So a row's or column's hands share their value on a board unless they may make a flush, and the count goes row
// against column: each keeps its weight and its weight on each card of its ranks, a board takes out only the hands
// it holds a card of and those that may make a flush (those play alone), and a row meets each column below it with
// their weights' product (a loop over the columns in vector lanes), less, for a column of a common rank, the pairs
// sharing a card (their weights on each card of that rank, multiplied) but for the hands on both sides (taken out
// twice). Against a sort of the board's values and a sweep per column and hand, this took a premium range against a
// wide one from 5.6 to about 1 microsecond a board.

#include "boards/hands.h"
#include "evaluator/showdown.h"

#include <cstdint>
#include <vector>

namespace tallyforge {

struct SweepEntry
{
    std::uint16_t hand;
    std::uint16_t group;  // its row or column
    std::uint32_t weight; // how often the hand is listed there
};

// By row * columns + column: side-1 weight times side-2 weight of the showdowns won by side 1, and of those not
// lost (won or tied).
struct TokenPairCounts
{
    std::vector<std::uint64_t> wins;
    std::vector<std::uint64_t> notLost;

    // Adds `other` (of the same size) and clears it.
    void take(TokenPairCounts& other);

    // A cell's showdowns, seen from side 1, where its pairs of hands meet `total` times in all.
    ShowdownTally tallyOf(std::size_t cell, std::uint64_t total) const;
};

class TokenPairSweep
{
public:
    TokenPairSweep(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows, int columns);

    // Adds the showdowns on `board` between the hands it leaves, each `weight` times (at most 24), to the counts.
    void play(BoardType board, std::uint32_t weight);

    // The counts so far, added to `into` and cleared here; or only cleared.
    void moveCountsInto(TokenPairCounts& into);
    void dropCounts();

private:
    static constexpr int kItemCards = 8; // the four cards of the low rank, then of the high rank (not for a pair)

    struct Entry
    {
        std::uint16_t hand;
        std::uint16_t item;
        std::uint32_t weight;
        std::uint32_t firstCard; // the places of its cards' weights in the side's card weights
        std::uint32_t secondCard;
    };
    struct Item // by row or column
    {
        std::uint32_t group; // rank pair: low rank * 13 + high rank
    };
    // One side's items with their weights: base, and as the current board leaves them.
    struct Side
    {
        std::vector<Entry> entries;
        std::vector<Item> items;
        std::vector<std::uint32_t> baseWeight;     // by item
        std::vector<std::uint32_t> baseCardWeight; // by item * kItemCards + card place
        std::vector<std::uint32_t> weight;
        std::vector<std::uint32_t> cardWeight;
        std::vector<std::uint32_t> changed; // by item: the board that last took a hand of it out
        std::vector<std::uint32_t> changedItems;
    };
    // A row against a column of a common rank: the card places of their common ranks, and the hands both hold.
    struct Meeting
    {
        std::uint32_t item2;
        std::int8_t common1[2]; // first card place of a common rank in each item, -1 for none
        std::int8_t common2[2];
        std::uint32_t ownBegin, ownEnd; // in own_
        std::uint32_t sharedPairs;      // of all their hands
    };
    struct Own
    {
        std::uint32_t entry1;
        std::uint32_t entry2;
    };
    // A hand that may make a flush on the board, with its value.
    struct Alone
    {
        std::uint32_t hand; // position
        std::uint32_t value;
    };

    void buildSide(const std::vector<SweepEntry>& entries, std::uint32_t count, Side& side);
    void takeOut(int sideIndex, std::uint32_t entry);
    void flush();
    // The pairs of live hands of two items (or of a hand alone and an item) sharing no card.
    std::uint32_t meetingWeight(std::uint32_t item1, const Meeting& meeting) const;
    std::uint32_t handAgainstItem(int handSide, std::uint32_t entry, std::uint32_t item) const;
    void count(std::uint32_t row, std::uint32_t column, std::uint32_t value1, std::uint32_t value2,
               std::uint32_t pairs);

    Side sides_[2];
    std::uint32_t columns_;
    std::vector<Meeting> meetings_; // by side-1 item, flattened with meetingStart_
    std::vector<std::uint32_t> meetingStart_;
    std::vector<Own> own_;
    std::vector<std::uint16_t> hands_; // every hand of either side
    std::vector<CardSum> handSums_;
    std::vector<std::uint32_t> entriesOfCard_[2]; // by card, flattened with cardStart_
    std::vector<std::uint32_t> cardStart_[2];
    std::vector<std::uint32_t> entriesOfHand_[2]; // by hand position, flattened with handStart_
    std::vector<std::uint32_t> handStart_[2];
    std::vector<std::uint32_t> holdingSuit_[4]; // hand positions holding a card of the suit
    std::vector<std::uint32_t> suitedIn_[4];    // and holding two
    std::vector<std::uint32_t> stamp_[2];       // by entry: the board that took it out
    std::vector<std::uint32_t> liveGroups_;     // the groups with entries
    std::vector<std::uint32_t> groupValue_;     // by group, on the current board
    std::vector<std::uint64_t> groupKeys_;      // by group: its two ranks' keys
    std::vector<Alone> alone_;
    std::vector<std::int32_t> value2_;   // by column, on the current board
    std::vector<std::uint32_t> weight2_; // by column, times the board's weight
    std::uint32_t board_ = 0;
    std::uint32_t boardWeight_ = 1;
    // The counts of the last boards in 32 bits, added to the total before they could wrap.
    std::vector<std::uint32_t> wins_;
    std::vector<std::uint32_t> notLost_;
    TokenPairCounts counts_;
    std::uint32_t boardsToFlush_ = 0;
    std::uint32_t flushEvery_ = 1;
};

} // namespace tallyforge
