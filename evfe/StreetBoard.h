#pragma once

#include "evfe/LineCodes.h"

#include <cstddef>
#include <string>

// Which streets a board of card text reaches (two characters a card).

// Preflop always; the flop from 3 cards, the turn from 4, the river from 5.
bool streetReachable(Street street, std::size_t boardLength);

// The checked street after the board changed: the highest reachable street not above `checked`.
Street streetAfterBoardChange(Street checked, std::size_t boardLength);

// The board as far as the street goes: none preflop, the flop's 3 cards, the turn's 4, all on the river.
std::string boardForStreet(const std::string& board, Street street);
