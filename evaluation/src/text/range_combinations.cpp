#include "boards/boards.h"
#include "boards/cancel.h"
#include "text/range_text.h"

#include <cstdint>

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
    const BoardType known = parseBoardCards(board) | parseDeadCards(deadCards);
    return {known, getCardsInOne(range1, known), getCardsInOne(range2, known)};
}

// Each own combination counts with the share of the other range it leaves possible. Every share has the other
// range's size as its denominator, so the numerators are summed as whole numbers and divided once: a count that is
// a whole number comes out whole (shares summed in single precision ran off it, 8 as 7.9999995 or 8.000001).
float effectiveCombinations(const std::vector<BoardType>& own, const std::vector<BoardType>& other, BoardType known,
                            volatile bool& stop)
{
    std::uint64_t free = 0;
    for (const BoardType hand : own) {
        checkStop(stop);
        if ((hand & known) != 0)
            continue;
        if (other.empty()) {
            ++free;
            continue;
        }
        for (const BoardType otherHand : other)
            free += (hand & otherHand) == 0;
    }
    const std::size_t total = other.empty() ? 1 : other.size();
    return static_cast<float>(static_cast<double>(free) / static_cast<double>(total));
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
    return {effectiveCombinations(input.range1, input.range2, input.knownCards, stop), 0.0f};
}
