/*
 * Builds the lookup tables behind the in-order loops once and hands out a shared reference.
 * Starting from the 13 single ranks, each pass adds one rank to every multiset and records the
 * resulting index, so later tables depend on the numbering of earlier ones. The five-rank
 * multisets finally get a block of hand ranks each.
 */
#include "evaluator/in_order.h"

#include <unordered_map>

namespace tallyforge {

namespace {

// A rank multiset as its counts in base 5 (at most four of a rank): 5^13 fits in 32 bits.
constexpr std::array<std::uint32_t, kRankCount> powersOfFive()
{
    std::array<std::uint32_t, kRankCount> powers{};
    std::uint32_t power = 1;
    for (int r = 0; r < kRankCount; ++r, power *= 5)
        powers[r] = power;
    return powers;
}
constexpr std::array<std::uint32_t, kRankCount> kPowerOfFive = powersOfFive();

int countOf(std::uint32_t code, int rank)
{
    // Division drops the lower digits: for code 76 = 3 * 25 + 1, rank 2 gives 76 / 25 % 5 = 3.
    return static_cast<int>(code / kPowerOfFive[rank] % 5);
}

InOrderTables buildInOrderTables()
{
    InOrderTables tables;
    std::vector<std::uint32_t> level; // the multisets of k ranks, by index
    // One-rank indices equal the ranks themselves, which lets callers start from a card's rank
    // without a lookup.
    for (int r = 0; r < kRankCount; ++r)
        level.push_back(kPowerOfFive[r]);
    for (int k = 1; k <= 4; ++k) {
        std::vector<std::uint32_t> grown;
        std::unordered_map<std::uint32_t, std::uint16_t> indexOf;
        std::vector<std::uint16_t>& next = tables.next[k - 1];
        next.assign(level.size() * kInOrderRowStride, 0);
        for (std::size_t i = 0; i < level.size(); ++i)
            for (int r = 0; r < kRankCount; ++r) {
                // A fifth card of a rank cannot occur; its entry stays 0.
                if (countOf(level[i], r) == 4)
                    continue;
                const std::uint32_t code = level[i] + kPowerOfFive[r];
                // Different orders of adding reach the same code and share the first index given.
                // At most 6175 multisets (6188 less 13 fives of a kind) fit 16 bits.
                const auto inserted = indexOf.emplace(code, static_cast<std::uint16_t>(grown.size()));
                if (inserted.second)
                    grown.push_back(code);
                next[i * kInOrderRowStride + r] = inserted.first->second;
            }
        level = std::move(grown);
    }
    tables.handRankBySevenRanks.assign(level.size() * kInOrderBlockStride, 0);
    for (std::size_t i = 0; i < level.size(); ++i) {
        std::uint64_t fiveKey = 0;
        for (int r = 0; r < kRankCount; ++r)
            fiveKey += std::uint64_t{kRankKeys[r]} * countOf(level[i], r) << kRankSumShift;
        for (int sixth = 0; sixth < kRankCount; ++sixth)
            for (int seventh = 0; seventh < kRankCount; ++seventh) {
                const int held = countOf(level[i], sixth) + 1 + (seventh == sixth ? 1 : 0);
                if (held > 4 || countOf(level[i], seventh) + (seventh == sixth ? 2 : 1) > 4)
                    continue;
                // Only rank keys are summed, no suits, so flushes must be caught by the caller.
                const std::uint64_t key = fiveKey + (std::uint64_t{kRankKeys[sixth]} << kRankSumShift) +
                                          (std::uint64_t{kRankKeys[seventh]} << kRankSumShift);
                tables.handRankBySevenRanks[i * kInOrderBlockStride + sixth * kInOrderRowStride + seventh] =
                    static_cast<std::uint16_t>(handRankOfKey(key));
            }
    }
    return tables;
}

} // namespace

const InOrderTables& inOrderTables()
{
    static const InOrderTables tables = buildInOrderTables();
    return tables;
}

} // namespace tallyforge
