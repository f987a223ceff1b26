#pragma once
// Boards: the process-wide list of all five-card boards, the completions of a given board, and the
// checked reading of board and dead-card text that every calculation starts with.

#include "tallyforge/Tallyforge.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tallyforge {

constexpr std::size_t kAllBoardsCount = 2598960;
constexpr int kBoardCardCount = 5;

// Every set of five distinct cards once, card indices a < b < c < d < e nested with e innermost.
// Built on first use (thread-safe, once per process); read-only afterwards.
const std::vector<BoardType>& allBoards();

// Board text (cards run together) to a mask. Throws "Invalid card." for a piece that is no card, an odd
// length, a repeated card or more than five cards.
BoardType parseBoardCards(const std::string& board);

// Dead-card text to a mask. Throws "Invalid card." for a piece that is no card, an odd length or a repeated card.
BoardType parseDeadCards(const std::string& deadCards);

// Every way to complete `board` (at most five distinct cards) to five cards without using a card of
// `dead`, in ascending order of the added card indices. A five-card board is its own only completion.
std::vector<BoardType> getBoardCompletions(BoardType board, BoardType dead);

// The same from text, checked as above.
std::vector<BoardType> getBoardCompletions(const std::string& board, const std::string& deadCards);

} // namespace tallyforge
