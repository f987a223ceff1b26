/*
 * Converts suit letters and pixels to suit and pair indexes, with -1 for input that matches none.
 */
#include "input/grid/SuitPen.h"

namespace SuitPen {
int suitIndex(char suit)
{
    switch (suit) {
    case 'd':
        return 0;
    case 'h':
        return 1;
    case 's':
        return 2;
    case 'c':
        return 3;
    default:
        return -1;
    }
}

unsigned pairsWithSuit(int suit)
{
    // The suit paired with itself comes up in both terms, hence seven pairs and not eight: suit 1
    // gives bits 1, 4, 5, 6, 7, 9 and 13.
    unsigned pen = 0;
    for (int other = 0; other < 4; ++other)
        pen |= (1u << bit(suit, other)) | (1u << bit(other, suit));
    return pen;
}

int pairAt(int x, int y)
{
    // Tested before dividing, since -1 / 52 is 0 and would pass for the first column.
    if (x < 0 || y < 0)
        return -1;
    const int first = x / columnPitch;
    const int second = y / rowPitch;
    // Pixel x = 51 is in column 0, but 51 - 0 >= 50 puts it in the gap.
    if (first > 3 || second > 3 || x - columnPitch * first >= cellWidth || y - rowPitch * second >= cellHeight)
        return -1;
    return bit(first, second);
}
} // namespace SuitPen
