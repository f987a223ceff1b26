#include "evaluator.h"

ShowdownValue evaluateBoard(BoardType cards, unsigned int count)
{
    static_cast<void>(count); // the evaluation is defined for seven cards only; every caller passes 7
    return tallyforge::evaluateSevenCards(cards);
}
