#pragma once

#include "tallyforge/Tallyforge.h"

#include <string>

// The candidate cards of the equity evolution and the bars they get. A card is addressed by its character position
// in allCardsText (card index: even, 0 to 102; 104 and beyond once no card is left), which is also the order in which
// the chart fills: ranks from the ace down, within a rank the suits d, h, s, c.
namespace EvolutionCards {

extern const char allCardsText[];
constexpr int allCardsLength = 104;
constexpr int suitCount = 4;

// 0 diamonds, 1 hearts, 2 spades, 3 clubs.
int suitOfCard(int cardIndex);
// 0 ace to 12 deuce.
int rankPositionOfCard(int cardIndex);
// Where the card's bar stands on the x axis: its rank position plus 0.2 (diamonds), 0.4, 0.6 or 0.8 (clubs).
double barKey(int cardIndex);

// The first `prefixLength` characters of the board followed by the candidate card.
std::string candidateBoard(const std::string& board, int prefixLength, int cardIndex);

// Whether the candidate can come: not when the board prefix with it repeats a card (so never when the prefix itself
// repeats one), nor when it is a dead card. Cards compare by their two characters.
bool isPossibleCandidate(const std::string& board, int prefixLength, const std::string& dead, int cardIndex);

// The bar of a computed card: the first range's equity (ties count half), 0 for an empty result. An exact 0 becomes
// 0.002, so a card on which the range never wins still shows a sliver, unlike a card that cannot come.
double cardEquityBar(const LongedEvaluation& result);

} // namespace EvolutionCards
