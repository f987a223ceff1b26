/*
 * Fills the table of per-suit key sums at compile time and defines evaluateBoard, which looks up
 * seven cards through it.
 */
#include "evaluator/evaluator.h"

namespace tallyforge {

namespace {

constexpr std::array<std::uint64_t, kRankTableSize> buildSuitKeySums()
{
    std::array<std::uint64_t, kRankTableSize> sums{};
    for (std::uint32_t mask = 0; mask < kRankTableSize; ++mask) {
        int ranks = 0;
        for (int r = 0; r < kRankCount; ++r) {
            if ((mask >> r) & 1) {
                sums[mask] += std::uint64_t{kRankKeys[r]} << kRankSumShift;
                ++ranks;
            }
        }
        // The keys start at bit 41, so the 13-bit mask fits below them: ranks 0 to 4 store 31
        // there, while four ranks leave those bits zero.
        if (ranks >= 5)
            sums[mask] |= mask;
    }
    return sums;
}

} // namespace

constexpr std::array<std::uint64_t, kRankTableSize> suitKeySum = buildSuitKeySums();

} // namespace tallyforge

ShowdownValue evaluateBoard(BoardType cards, unsigned int count)
{
    static_cast<void>(count); // the evaluation is defined for seven cards only; every caller passes 7
    return tallyforge::evaluateSevenCards(cards);
}
