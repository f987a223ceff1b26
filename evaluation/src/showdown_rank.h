#pragma once
// A dense order-keeping number for every showdown value, below 2^14, so that the hands of one board sort
// by a two-pass counting sort instead of a comparison sort (about four times faster on a board's hands).
//
// Within a category the upper and lower rank masks have a fixed number of ranks, and masks of equal size
// compare as numbers exactly as their colexicographic ranks do: key = category base + colex(upper) x
// C(13, lower size) + colex(lower).

#include "evaluator.h"

#include <array>
#include <cstdint>

namespace tallyforge {

constexpr int kShowdownRankBits = 14;

namespace detail {

struct ShowdownRankTables
{
    std::array<std::uint16_t, kRankTableSize> colex{};
    std::array<std::uint16_t, 9> base{};       // by category number, high card 0 .. straight flush 8
    std::array<std::uint16_t, 9> upperScale{}; // C(13, number of lower ranks)
};

constexpr std::uint32_t binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    std::uint32_t result = 1;
    for (int i = 1; i <= k; ++i)
        result = result * static_cast<std::uint32_t>(n - k + i) / static_cast<std::uint32_t>(i);
    return result;
}

constexpr ShowdownRankTables buildShowdownRankTables()
{
    ShowdownRankTables tables{};
    for (std::uint32_t mask = 0; mask < kRankTableSize; ++mask) {
        std::uint32_t rank = 0;
        int taken = 0;
        for (int bit = 0; bit < kRankCount; ++bit)
            if (mask & (1u << bit))
                rank += binomial(bit, ++taken);
        tables.colex[mask] = static_cast<std::uint16_t>(rank);
    }
    // Ranks in the (upper, lower) masks of: high card, pair, two pair, trips, straight, flush, full house,
    // four of a kind, straight flush.
    constexpr int upperRanks[9] = {0, 1, 2, 1, 0, 0, 1, 1, 0};
    constexpr int lowerRanks[9] = {5, 3, 1, 2, 1, 5, 1, 1, 1};
    std::uint32_t base = 0;
    for (int category = 0; category < 9; ++category) {
        tables.base[category] = static_cast<std::uint16_t>(base);
        tables.upperScale[category] = static_cast<std::uint16_t>(binomial(kRankCount, lowerRanks[category]));
        base += binomial(kRankCount, upperRanks[category]) * binomial(kRankCount, lowerRanks[category]);
    }
    return tables;
}

inline constexpr ShowdownRankTables kShowdownRankTables = buildShowdownRankTables();

} // namespace detail

inline std::uint32_t showdownRank(ShowdownValue value)
{
    const auto& t = detail::kShowdownRankTables;
    const auto categoryBit = static_cast<std::uint32_t>(value >> 26);
    const int category = categoryBit == 0 ? 0 : 32 - __builtin_clz(categoryBit);
    const auto upper = static_cast<std::uint32_t>(value >> kUpperRankShift) & kRankMaskAll;
    const auto lower = static_cast<std::uint32_t>(value) & kRankMaskAll;
    return t.base[category] + std::uint32_t{t.colex[upper]} * t.upperScale[category] + t.colex[lower];
}

} // namespace tallyforge
