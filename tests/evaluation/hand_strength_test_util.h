#pragma once
// Small helpers for the classification and hit-evaluation tests.

#include "tallyforge/Tallyforge.h"

#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <vector>

inline HandStrengthFlags flagsOf(std::initializer_list<unsigned> bits)
{
    HandStrengthFlags flags = 0;
    for (unsigned bit : bits)
        flags |= handStrengthFlag(bit);
    return flags;
}

inline std::string bitList(HandStrengthFlags flags)
{
    std::string text;
    for (unsigned bit = 0; bit < 64; ++bit)
        if ((flags >> bit) & 1)
            text += (text.empty() ? "" : ",") + std::to_string(bit);
    return "{" + text + "}";
}

// One row of a table of the flags a hand gets on a board.
struct FlagsCase
{
    const char* board;
    const char* hand;
    HandStrengthFlags expected;
};

inline std::ostream& operator<<(std::ostream& out, const FlagsCase& c)
{
    return out << c.board << " / " << c.hand;
}

// `count` distinct random cards outside `used`.
inline BoardType randomCards(std::mt19937_64& random, int count, BoardType used)
{
    BoardType cards = 0;
    std::uniform_int_distribution<int> card(0, 51);
    while (count > 0) {
        const BoardType bit = BoardType{1} << card(random);
        if (((cards | used) & bit) == 0) {
            cards |= bit;
            --count;
        }
    }
    return cards;
}
