/*
 * Translates between card text and masks in which a card is the bit 13 * suit + rank. Text is read
 * one card at a time by getIndexByCards and the bits are joined by createBoard; masks are read
 * back through the table from the lowest bit up. The table and the two alphabets must keep the
 * same order, or a card would come back as another.
 */
#include "text/cards_internal.h"

namespace tallyforge {

const std::array<const char*, kCardCount> kCardTexts = {
    "2d", "3d", "4d", "5d", "6d", "7d", "8d", "9d", "Td", "Jd", "Qd", "Kd", "Ad", //
    "2h", "3h", "4h", "5h", "6h", "7h", "8h", "9h", "Th", "Jh", "Qh", "Kh", "Ah", //
    "2s", "3s", "4s", "5s", "6s", "7s", "8s", "9s", "Ts", "Js", "Qs", "Ks", "As", //
    "2c", "3c", "4c", "5c", "6c", "7c", "8c", "9c", "Tc", "Jc", "Qc", "Kc", "Ac"};

namespace {

constexpr const char* kRanks = "23456789TJQKA";
constexpr const char* kSuits = "dhsc";

[[noreturn]] void invalidCard() { throw std::runtime_error("Invalid card."); }

int indexOf(const char* alphabet, char c)
{
    for (int i = 0; alphabet[i] != '\0'; ++i)
        if (alphabet[i] == c)
            return i;
    return -1;
}

} // namespace

std::vector<std::string> splitCardText(const std::string& cards)
{
    std::vector<std::string> pieces;
    pieces.reserve((cards.size() + 1) / 2);
    for (std::size_t i = 0; i < cards.size(); i += 2)
        pieces.push_back(cards.substr(i, 2));
    return pieces;
}

std::string handToText(BoardType mask)
{
    std::string text;
    // Bits above the 52 cards would index past the end of the table.
    mask &= kAllCards;
    while (mask) {
        text += kCardTexts[cardIndexOfMask(mask)];
        mask &= mask - 1;
    }
    return text;
}

} // namespace tallyforge

using namespace tallyforge;

BoardType getIndexByCards(const std::string& card)
{
    if (card.size() != 2)
        invalidCard();
    const int rank = indexOf(kRanks, card[0]);
    const int suit = indexOf(kSuits, card[1]);
    if (rank < 0 || suit < 0)
        invalidCard();
    // "Ah" has suit 1 and rank 12, so it becomes bit 25, the place of "Ah" in the table.
    return BoardType{1} << (13 * suit + rank);
}

std::string getCardByIndex(const BoardType& mask)
{
    if (mask == 0 || (mask & (mask - 1)) != 0 || (mask & ~kAllCards) != 0)
        invalidCard();
    return kCardTexts[cardIndexOfMask(mask)];
}

std::string getHandByIndex(const BoardType& mask)
{
    const BoardType cards = mask & kAllCards;
    if (cards == 0)
        return std::string();
    const BoardType lowest = cards & (~cards + 1);
    // What is left must be exactly one card: a mask of one card or of three throws here.
    return kCardTexts[cardIndexOfMask(lowest)] + getCardByIndex(mask & ~lowest);
}

BoardType createBoard(const std::vector<std::string>& cards)
{
    BoardType board = 0;
    // A card named twice sets the same bit, so the mask then holds fewer cards than the list.
    for (const auto& card : cards)
        board |= getIndexByCards(card);
    return board;
}

BoardType getBoardFromNonSeperatedString(const std::string& cards)
{
    return createBoard(splitCardText(cards));
}
