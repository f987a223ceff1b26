#pragma once
// The 169 hand classes: index 13 x row + column on the grid with aces first, pairs on the diagonal,
// suited classes above it and offsuit classes below (AA 0, AKs 1, AKo 13, 22 168).

#include "boards/hands.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tallyforge {

constexpr int kHandClassCount = 169;

enum class HandClassKind { Pair, Suited, Offsuit };

struct HandClass
{
    int highRank; // rank index, deuce 0 .. ace 12
    int lowRank;
    HandClassKind kind;
};

inline int rankNumber(int rankIndex)
{
    return 12 - rankIndex;
}

inline int handClassIndex(const HandClass& c)
{
    const int high = rankNumber(c.highRank);
    const int low = rankNumber(c.lowRank);
    return c.kind == HandClassKind::Offsuit ? 13 * low + high : 13 * high + low;
}

constexpr HandClass handClassAt(int index)
{
    const int row = index / 13;
    const int column = index % 13;
    if (row == column)
        return {12 - row, 12 - row, HandClassKind::Pair};
    if (row < column)
        return {12 - row, 12 - column, HandClassKind::Suited};
    return {12 - column, 12 - row, HandClassKind::Offsuit};
}

// The class of a hand given by its number.
int handClassOfHand(int hand);

// The hand numbers of a class, in ascending order.
const std::vector<std::uint16_t>& handsOfClass(int classIndex);

constexpr int classComboCount(const HandClass& c)
{
    return c.kind == HandClassKind::Pair ? 6 : c.kind == HandClassKind::Suited ? 4 : 12;
}

// The number of pairs of combinations of the two classes that share no card.
int classPairComboCount(int classA, int classB);

// The same without the pairs in which either combination holds `card` (a card index).
int classPairComboCountWithout(int classA, int classB, int card);

// A class token of two or three characters read as a class: two rank characters from "23456789TJQKA" in
// either order; equal ranks are a pair whatever follows, otherwise a third "s" or "S" is suited and anything
// else offsuit (as the range expansion reads them). Anything else throws "Invalid card.".
int classIndexOfToken(const std::string& token);

} // namespace tallyforge
