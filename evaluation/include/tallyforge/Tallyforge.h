#pragma once
// Tallyforge: the whole exported API of the evaluation library.
//
// Cards are bits of one 64-bit mask (BoardType): bit = 13 * suit + rank,
// ranks "23456789TJQKA" = 0..12, suits "dhsc" = 0..3. Bits 52..63 are never set.

#include <cstdint>
#include <stdexcept>
#include <string>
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

// ---- Seven-card evaluator ---------------------------------------------------------------------

// ---- Boards: enumeration and preparation ------------------------------------------------------

// ---- Range combinations and cancellation ------------------------------------------------------

// ---- Equity (board and preflop) ---------------------------------------------------------------

// ---- Hand-strength keys -----------------------------------------------------------------------

// ---- Detailed hand classification and draw flags ----------------------------------------------

// ---- Hit evaluation ---------------------------------------------------------------------------

// ---- Win evaluation ---------------------------------------------------------------------------
