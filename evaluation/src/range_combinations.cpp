/*
 * Counts how many hand combinations of a range are still possible, each one scaled by the part of
 * the opposing range that shares no card with it. Both entry points turn the texts into card masks
 * first, then run the same pairwise sum over the two lists. The sum is not symmetric, so each side
 * needs its own pass with the lists swapped.
 */
#include "boards.h"
#include "cancel.h"
#include "range_text.h"

namespace tallyforge {

namespace {

struct RangeCombinationInput
{
    BoardType knownCards;
    std::vector<BoardType> range1;
    std::vector<BoardType> range2;
};

RangeCombinationInput prepareRangeCombinations(const std::string& range1, const std::string& range2,
                                               const std::string& board, const std::string& deadCards)
{
    // Board and dead cards block hands alike, so one mask serves for both.
    const BoardType known = parseBoardCards(board) | parseDeadCards(deadCards);
    return {known, getCardsInOne(range1, known), getCardsInOne(range2, known)};
}

// Each own combination counts with the share of the other range it leaves possible.
float effectiveCombinations(const std::vector<BoardType>& own, const std::vector<BoardType>& other, BoardType known,
                            volatile bool& stop)
{
    float sum = 0.0f;
    for (const BoardType hand : own) {
        checkStop(stop);
        if ((hand & known) != 0)
            continue;
        // An empty opposing range leaves the share at 1/1, so the hand counts whole and nothing is
        // divided by zero. Otherwise, with 4 opposing hands of which one shares a card, the hand
        // adds 3/4 = 0.75.
        std::size_t free = 1;
        std::size_t total = 1;
        if (!other.empty()) {
            free = 0;
            for (const BoardType otherHand : other)
                free += (hand & otherHand) == 0;
            total = other.size();
        }
        sum += static_cast<float>(free) / static_cast<float>(total);
    }
    return sum;
}

} // namespace

} // namespace tallyforge

using namespace tallyforge;

RangeCombinations getRangeCombinations(const std::string& range1, const std::string& range2, const std::string& board,
                                       const std::string& deadCards, volatile bool& stop)
{
    const RangeCombinationInput input = prepareRangeCombinations(range1, range2, board, deadCards);
    const float first = effectiveCombinations(input.range1, input.range2, input.knownCards, stop);
    const float second = effectiveCombinations(input.range2, input.range1, input.knownCards, stop);
    return {first, second};
}

RangeCombinations getRangeCombinationsForOneRange(const std::string& range1, const std::string& range2,
                                                  const std::string& board, const std::string& deadCards,
                                                  volatile bool& stop)
{
    const RangeCombinationInput input = prepareRangeCombinations(range1, range2, board, deadCards);
    // The second count is a fixed 0, not a result; range2 is still parsed because the first count
    // depends on it.
    return {effectiveCombinations(input.range1, input.range2, input.knownCards, stop), 0.0f};
}
