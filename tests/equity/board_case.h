#pragma once
// A request on a board, as the board tests list them.

#include <ostream>

struct BoardCase
{
    const char* range1;
    const char* range2;
    const char* board;
    const char* dead;
};

inline std::ostream& operator<<(std::ostream& out, const BoardCase& c)
{
    return out << c.range1 << " vs " << c.range2 << " on " << c.board << " dead " << c.dead;
}
