/*
 * Measures a board by the length of its text, two characters a card, to tell which streets it
 * reaches, to step a checked street down and to cut the text to a street.
 */
#include "evfe/StreetBoard.h"

bool streetReachable(Street street, std::size_t boardLength)
{
    switch (street) {
    case Street::Preflop:
        return true;
    case Street::Flop:
        return boardLength >= 6;
    case Street::Turn:
        return boardLength >= 8;
    case Street::River:
        return boardLength >= 10;
    }
    return false;
}

Street streetAfterBoardChange(Street checked, std::size_t boardLength)
{
    int street = static_cast<int>(checked);
    // Seven characters rule out River and Turn but leave Flop; Preflop, value 0, stops the loop.
    while (street > 0 && !streetReachable(static_cast<Street>(street), boardLength))
        --street;
    return static_cast<Street>(street);
}

std::string boardForStreet(const std::string& board, Street street)
{
    switch (street) {
    case Street::Preflop:
        return std::string();
    case Street::Flop:
        return board.substr(0, 6);
    case Street::Turn:
        return board.substr(0, 8);
    case Street::River:
        return board;
    }
    return board;
}
