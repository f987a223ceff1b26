#pragma once
// Tallyforge: the whole exported API of the evaluation library.
//
// Cards are bits of one 64-bit mask (BoardType): bit = 13 * suit + rank,
// ranks "23456789TJQKA" = 0..12, suits "dhsc" = 0..3. Bits 52..63 are never set.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#if defined(TALLYFORGE_SHARED) && defined(TALLYFORGE_BUILDING)
#define TALLYFORGE_API __attribute__((visibility("default")))
#else
#define TALLYFORGE_API
#endif

typedef std::uint64_t BoardType;

// ---- Cards, card masks and card text ----------------------------------------------------------

TALLYFORGE_API BoardType getIndexByCards(const std::string& card);
TALLYFORGE_API std::string getCardByIndex(const BoardType& mask);
TALLYFORGE_API std::string getHandByIndex(const BoardType& mask);
TALLYFORGE_API BoardType createBoard(const std::vector<std::string>& cards);
TALLYFORGE_API BoardType getBoardFromNonSeperatedString(const std::string& cards);

// ---- Range text in the library ----------------------------------------------------------------

// Expands range text ("AA", "AKs", "AKo", "AK" classes and four-character combinations such as "AhKd",
// joined by ",") into two-card masks, in text order; duplicates stay. Combinations holding an excluded card,
// and four-character ones whose two cards are the same card, are left out. Tokens of another length are
// skipped; a token with a character that is no card throws "Invalid card.".
TALLYFORGE_API std::vector<BoardType> getCardsInOne(const std::string& range, const BoardType& excluded);

// The same expansion for one token (not cut at ","), appended to `out` as (first card, second card) pairs.
TALLYFORGE_API void getCardsFromSingleHand(const std::string& hand, std::vector<std::pair<BoardType, BoardType>>& out,
                                           const BoardType& excluded);

// ---- Seven-card evaluator ---------------------------------------------------------------------

// Comparable value of a seven-card hand: a larger value wins, equal values split.
// Bits 26..33 one-hot category (pair, two pair, trips, straight, flush, full house, quads, straight flush;
// none for high card), bits 13..25 the upper rank mask, bits 0..12 the lower rank mask (deuce = bit 0).
typedef std::uint64_t ShowdownValue;

// `cards` must hold seven distinct cards and `count` must be 7.
TALLYFORGE_API ShowdownValue evaluateBoard(BoardType cards, unsigned int count);

// ---- Boards: enumeration and preparation ------------------------------------------------------

// Builds the process-wide list of all 2,598,960 five-card boards once; later calls do nothing.
TALLYFORGE_API void initializeAllBoardsBeforeCalculation();

// ---- Range combinations and cancellation ------------------------------------------------------

// Effective combinations: each combination of a range counts with the share of the other range it leaves
// possible, after board and dead cards are removed.
struct RangeCombinations {
    float range1Combinations;
    float range2Combinations;
};

// Thrown by every long calculation once it finds the caller's stop flag set.
class TALLYFORGE_API TerminationOccured : public std::exception {
};

TALLYFORGE_API RangeCombinations getRangeCombinations(const std::string& range1, const std::string& range2,
                                                      const std::string& board, const std::string& deadCards,
                                                      volatile bool& stop);

// Range 2 still removes combinations of range 1; the second count is 0.
TALLYFORGE_API RangeCombinations getRangeCombinationsForOneRange(const std::string& range1, const std::string& range2,
                                                                 const std::string& board,
                                                                 const std::string& deadCards, volatile bool& stop);

// ---- Equity (board and preflop) ---------------------------------------------------------------

// ---- Hand-strength keys -----------------------------------------------------------------------

// ---- Detailed hand classification and draw flags ----------------------------------------------

// ---- Hit evaluation ---------------------------------------------------------------------------

// ---- Win evaluation ---------------------------------------------------------------------------
