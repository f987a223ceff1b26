#pragma once
// Classification of a hand on a board into made-hand and draw flags, and the rank-mask vocabulary both share.
//
// Rank masks have 13 bits, deuce = bit 0 .. ace = bit 12. For a card mask X: its suit masks (suitRanks), its
// rank mask R(X) (every rank it holds), its pair mask P(X) (ranks held exactly two or four times).

#include "evaluator/evaluator.h"
#include "tallyforge/Tallyforge.h"

#include <cstdint>

namespace tallyforge {

constexpr std::uint32_t kAceRank = 1u << 12;

inline HandStrengthFlags flagOf(unsigned bit)
{
    return handStrengthFlag(bit);
}

inline std::uint32_t rankMaskOf(BoardType cards)
{
    return suitRanks(cards, 0) | suitRanks(cards, 1) | suitRanks(cards, 2) | suitRanks(cards, 3);
}

// Ranks held an odd number of times.
inline std::uint32_t oddRanksOf(BoardType cards)
{
    return suitRanks(cards, 0) ^ suitRanks(cards, 1) ^ suitRanks(cards, 2) ^ suitRanks(cards, 3);
}

inline std::uint32_t pairMaskOf(BoardType cards)
{
    return rankMaskOf(cards) ^ oddRanksOf(cards);
}

inline std::uint32_t highOf(std::uint32_t ranks)
{
    return highestRank[ranks];
}
inline std::uint32_t lowOf(std::uint32_t ranks)
{
    return lowestRank[ranks];
}
inline std::uint32_t secondOf(std::uint32_t ranks)
{
    return highOf(ranks ^ highOf(ranks));
}
inline std::uint32_t thirdOf(std::uint32_t ranks)
{
    return secondOf(ranks ^ highOf(ranks));
}
inline std::uint32_t countOf(std::uint32_t ranks)
{
    return rankCount[ranks];
}

// Ranks of `ranks` above the one-bit rank `rank`.
inline std::uint32_t ranksAbove(std::uint32_t ranks, std::uint32_t rank)
{
    return ranks & ~((rank << 1) - 1);
}

// 1 for the ace, 2 for the king, ... 13 for the deuce; `rank` must be a single rank.
int highcardHeight(std::uint32_t rank);

// Grade of a flush (made or drawn): `suitAll` are the suit's ranks among the known cards, `suitBoard` among the
// board cards. Gives one of bits 9..13, bit 14 when no hole card counts, or 0 below the fifth grade.
HandStrengthFlags flushGrade(std::uint32_t suitAll, std::uint32_t suitBoard);

// Kicker bit 18, 19 or 20 for the one-bit rank `kicker` against the board ranks, or 0.
HandStrengthFlags kickerGrade(std::uint32_t kicker, std::uint32_t boardRanks);

// The draw bits; allCards = board | hand. 0 on the river.
HandStrengthFlags getDrawFlags(BoardType allCards, BoardType hand);

// Everything the calculations match keys against: made-hand and draw bits.
inline HandStrengthFlags handStrengthFlagsOf(BoardType board, BoardType hand, unsigned nBoardCards)
{
    return getDrawFlags(board | hand, hand) | evaluateHandInDetail(board, hand, nBoardCards);
}

} // namespace tallyforge
