#pragma once
// The suit pen's arithmetic. Suits are indexed d 0, h 1, s 2, c 3; the ordered pair (a, b) is bit 4·a + b of a pen,
// the first suit being that of the higher card, and the suit table shows it in column a, row b: a 50 × 30 cell at
// (52·a, 32·b), with two-pixel gaps between the cells.

namespace SuitPen {
constexpr unsigned allPairs = 0xFFFF;
constexpr int cellWidth = 50;
constexpr int cellHeight = 30;
constexpr int columnPitch = 52;
constexpr int rowPitch = 32;

constexpr int bit(int firstSuit, int secondSuit)
{
    return 4 * firstSuit + secondSuit;
}

// 0 … 3 for "d", "h", "s", "c"; -1 for any other letter.
int suitIndex(char suit);

// The seven pairs with the suit as first or second suit.
unsigned pairsWithSuit(int suit);

// The pair whose cell holds the pixel, or -1 in a gap or outside the 4 × 4 cells.
int pairAt(int x, int y);
} // namespace SuitPen
