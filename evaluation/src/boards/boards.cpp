#include "boards/boards.h"

#include "text/cards_internal.h"

#include <iostream>
#include <stdexcept>

namespace tallyforge {

namespace {

[[noreturn]] void invalidCard()
{
    throw std::runtime_error("Invalid card.");
}

std::vector<BoardType> buildAllBoards()
{
    std::vector<BoardType> boards;
    boards.reserve(kAllBoardsCount);
    for (int a = 0; a < kCardCount; ++a)
        for (int b = a + 1; b < kCardCount; ++b)
            for (int c = b + 1; c < kCardCount; ++c)
                for (int d = c + 1; d < kCardCount; ++d)
                    for (int e = d + 1; e < kCardCount; ++e)
                        boards.push_back(BoardType{1} << a | BoardType{1} << b | BoardType{1} << c | BoardType{1} << d |
                                         BoardType{1} << e);
    std::cout << "Board created." << std::endl;
    return boards;
}

// Reads run-together card text, refusing repeated cards and more than `maxCards` cards.
BoardType parseDistinctCards(const std::string& text, int maxCards)
{
    if (text.size() % 2 != 0 || static_cast<int>(text.size() / 2) > maxCards)
        invalidCard();
    BoardType cards = 0;
    for (const std::string& piece : splitCardText(text)) {
        const BoardType card = getIndexByCards(piece);
        if ((cards & card) != 0)
            invalidCard();
        cards |= card;
    }
    return cards;
}

// Appends every way to add `missing` cards of `available` to `board`, in ascending order of the added cards.
void addBoardCards(BoardType board, BoardType available, int missing, std::vector<BoardType>& out)
{
    for (BoardType rest = available; rest != 0; rest &= rest - 1) {
        const BoardType card = rest & (~rest + 1);
        if (missing == 1)
            out.push_back(board | card);
        else
            addBoardCards(board | card, rest & ~card, missing - 1, out);
    }
}

} // namespace

const std::vector<BoardType>& allBoards()
{
    // A function-local static is built once even when a calculation's lazy build races the start-up build;
    // it is never destroyed, so a calculation still running at exit keeps a valid list.
    static const std::vector<BoardType>* const boards = new std::vector<BoardType>(buildAllBoards());
    return *boards;
}

BoardType parseBoardCards(const std::string& board)
{
    return parseDistinctCards(board, kBoardCardCount);
}

BoardType parseDeadCards(const std::string& deadCards)
{
    return parseDistinctCards(deadCards, kCardCount);
}

std::vector<BoardType> getBoardCompletions(BoardType board, BoardType dead)
{
    board &= kAllCards;
    const int boardCards = cardCount(board);
    if (boardCards > kBoardCardCount)
        invalidCard();
    if (boardCards == kBoardCardCount)
        return {board};

    const BoardType available = kAllCards & ~board & ~dead;
    const int missing = kBoardCardCount - boardCards;
    std::vector<BoardType> completions;
    completions.reserve(binomial(cardCount(available), missing));
    addBoardCards(board, available, missing, completions);
    return completions;
}

std::vector<BoardType> getBoardCompletions(const std::string& board, const std::string& deadCards)
{
    const BoardType boardCards = parseBoardCards(board);
    return getBoardCompletions(boardCards, parseDeadCards(deadCards));
}

} // namespace tallyforge

void initializeAllBoardsBeforeCalculation()
{
    tallyforge::allBoards();
}
