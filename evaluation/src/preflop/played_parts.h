#pragma once
// The parts of a preflop count by parts (token_pair_tallies.h) that are played: the hands of rows against the hands of
// columns over the boards holding some of the dead cards, pair of hands by pair of hands or rank by rank for all pairs
// of tokens at once, whichever costs less.

#include "dead_cards/token_pair_sweep.h"
#include "evaluator/showdown.h"

#include <cstdint>
#include <vector>

namespace tallyforge {

inline ShowdownTally& addSigned(ShowdownTally& to, const ShowdownTally& tally, int sign)
{
    return sign > 0 ? to += tally : to -= tally;
}

// Each dead card of `dead`, alone, the lowest first.
std::vector<BoardType> cardsOf(BoardType dead);

// Hands of rows against hands of columns: a row's or a column's hands share one sign (`signs`), which the counts of
// each pair of hands are added with.
struct PlayedHands
{
    std::vector<std::vector<std::uint16_t>> hands; // by row or column
    std::vector<int> signs;
};

// The hands of `played` that meet some hand of `others`: over the boards holding a card, the hands holding one
// dead card against those holding another often meet none (they hold the same card), and cost their part of a
// count by ranks or pair by pair for nothing.
PlayedHands meetingSome(const PlayedHands& played, const PlayedHands& others);

// A side's hands as the rank counting takes them, each row or column its token.
std::vector<SweepEntry> sweepSide(const PlayedHands& played);

// One part of the count: the hands of the rows and columns that meet some hand of the other side over the boards
// holding `held`, counted with `sign`; whether some pair of hands asked for meets, and whether they are counted rank
// by rank rather than pair by pair.
struct PlayedPart
{
    PlayedHands rows;
    PlayedHands columns;
    BoardType held = 0;
    int sign = 1;
    bool played = false;
    bool byRanks = false;
    std::uint32_t skippedSuits = 0; // the suits whose flushes are corrected with other parts' (SuitWalk)
};

// The part of the boards holding `held`, counted with `sign`: its hands that meet some hand of the other side, and
// the cheaper way to count them, for the cells asked for.
PlayedPart planPart(const PlayedHands& allRows, const PlayedHands& allColumns, BoardType held, int sign,
                    const std::vector<bool>& asked);

// Adds a part's counts to the cells asked for, but the flushes of the suits it skips.
void addPart(const PlayedPart& part, const std::vector<bool>& asked, std::vector<ShowdownTally>& tallies,
             volatile bool& stop);

} // namespace tallyforge
