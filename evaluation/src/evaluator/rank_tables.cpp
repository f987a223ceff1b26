// The five rank-mask tables, computed from their rules by the compiler, so they sit in read-only data and
// are ready before any static initialiser of the program could evaluate a hand.

#include "evaluator/rank_masks.h"

namespace tallyforge {

namespace {

constexpr std::uint32_t countRanks(std::uint32_t mask)
{
    std::uint32_t count = 0;
    for (; mask != 0; mask &= mask - 1)
        ++count;
    return count;
}

constexpr std::uint32_t highestRankOf(std::uint32_t mask)
{
    std::uint32_t highest = 0;
    for (std::uint32_t bit = 1; bit <= mask; bit <<= 1)
        if ((mask & bit) != 0)
            highest = bit;
    return highest;
}

constexpr std::uint32_t straightTopOf(std::uint32_t mask)
{
    constexpr std::uint32_t kAce = 1u << 12;
    constexpr std::uint32_t kFiveRun = 0x1F;
    for (int top = 12; top >= 4; --top) {
        const std::uint32_t run = kFiveRun << (top - 4);
        if ((mask & run) == run)
            return 1u << top;
    }
    // The wheel: the ace plays below the deuce, the five is the top card.
    constexpr std::uint32_t kWheel = kAce | 0xF;
    return (mask & kWheel) == kWheel ? 1u << 3 : 0;
}

constexpr std::uint32_t topFiveOf(std::uint32_t mask)
{
    while (countRanks(mask) > 5)
        mask &= mask - 1; // drop the lowest rank
    return mask;
}

template <typename Rule> constexpr RankTable buildTable(Rule rule)
{
    RankTable table{};
    for (std::uint32_t mask = 0; mask < kRankTableSize; ++mask)
        table[mask] = rule(mask);
    return table;
}

} // namespace

constexpr RankTable rankCount = buildTable(countRanks);
constexpr RankTable straightTop = buildTable(straightTopOf);
constexpr RankTable topFive = buildTable(topFiveOf);
constexpr RankTable lowestRank = buildTable([](std::uint32_t mask) { return mask & (~mask + 1); });
constexpr RankTable highestRank = buildTable(highestRankOf);

} // namespace tallyforge
