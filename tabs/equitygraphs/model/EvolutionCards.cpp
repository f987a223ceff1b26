/*
 * Works out where a candidate card stands in the chart, whether it can come on a given board, and
 * how high its bar is. Suit, rank and bar position are pure arithmetic on the card's offset in one
 * fixed text, so they hold only as long as that text keeps its order.
 */
#include "tabs/equitygraphs/model/EvolutionCards.h"

#include <cmath>

namespace EvolutionCards {

const char allCardsText[] = "AdAhAsAcKdKhKsKcQdQhQsQcJdJhJsJcTdThTsTc9d9h9s9c8d8h8s8c7d7h7s7c6d6h6s6c"
                            "5d5h5s5c4d4h4s4c3d3h3s3c2d2h2s2c";
static_assert(sizeof(allCardsText) == allCardsLength + 1, "52 cards of two characters");

namespace {

bool sameCard(const std::string& cards, std::size_t a, const std::string& other, std::size_t b)
{
    return cards[a] == other[b] && cards[a + 1] == other[b + 1];
}

// Compares each card with the ones after it; a single character left over at the end is ignored.
bool repeatsCard(const std::string& cards)
{
    for (std::size_t a = 0; a + 1 < cards.size(); a += 2)
        for (std::size_t b = a + 2; b + 1 < cards.size(); b += 2)
            if (sameCard(cards, a, cards, b))
                return true;
    return false;
}

bool holdsCard(const std::string& cards, const std::string& card)
{
    for (std::size_t a = 0; a + 1 < cards.size(); a += 2)
        if (sameCard(cards, a, card, 0))
            return true;
    return false;
}

} // namespace

int suitOfCard(int cardIndex)
{
    // Two characters make a card: index 10 is card 5, and 5 % 4 gives 1, hearts.
    return (cardIndex / 2) % suitCount;
}

int rankPositionOfCard(int cardIndex)
{
    // Four suits of two characters fill 8 places per rank, so index 10 gives 1, the king, and
    // barKey puts it at 1.4.
    return cardIndex / 8;
}

double barKey(int cardIndex)
{
    return rankPositionOfCard(cardIndex) + 0.2 * (suitOfCard(cardIndex) + 1);
}

std::string candidateBoard(const std::string& board, int prefixLength, int cardIndex)
{
    return board.substr(0, std::size_t(prefixLength)) + std::string(allCardsText + cardIndex, 2);
}

bool isPossibleCandidate(const std::string& board, int prefixLength, const std::string& dead, int cardIndex)
{
    const std::string card(allCardsText + cardIndex, 2);
    return !repeatsCard(candidateBoard(board, prefixLength, cardIndex)) && !holdsCard(dead, card);
}

double cardEquityBar(const LongedEvaluation& result)
{
    if (result.total == 0)
        return 0;
    const double equity = (double(result.ties) * 0.5 + double(result.wins1)) / double(result.total);
    if (!std::isfinite(equity))
        return 0;
    return equity == 0 ? 0.002 : equity;
}

} // namespace EvolutionCards
