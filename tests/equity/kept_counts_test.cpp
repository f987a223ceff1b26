#include "dead_cards/kept_counts.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace tallyforge;

namespace {

// Every key on one slot, or spread: each look-up on one slot walks past the others, around the end of the table.
struct OneSlot
{
    static std::uint64_t hash(std::uint64_t) { return ~std::uint64_t{0}; }
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
};
struct Spread
{
    static std::uint64_t hash(std::uint64_t key) { return key * 0x9E3779B97F4A7C15u; }
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
};

// A count and a difference taken back (its negation modulo 2^64) by key.
KeptCounts<std::uint64_t, Spread, 10>::Counts countsOf(std::uint64_t key)
{
    return {key * 3, ~(key + 7) + 1};
}

template <typename Table> void expectKept(const Table& table, std::uint64_t from, std::uint64_t to)
{
    for (std::uint64_t key = from; key < to; ++key) {
        typename Table::Counts counts{};
        ASSERT_TRUE(table.read(key, counts)) << key;
        EXPECT_EQ(counts, countsOf(key)) << key;
    }
}

template <typename Table> void keepKeys(Table& table, std::uint64_t from, std::uint64_t to)
{
    for (std::uint64_t key = from; key < to; ++key) {
        typename Table::Counts counts{};
        ASSERT_FALSE(table.read(key, counts)) << key;
        table.keep(key, countsOf(key));
    }
}

TEST(KeptCounts, KeepsEveryCountThenStartsAgainWhenHalfFull)
{
    // 1,024 slots: 512 counts kept, the 513th empties the table.
    KeptCounts<std::uint64_t, Spread, 10> table;
    keepKeys(table, 0, 512);
    expectKept(table, 0, 512);
    keepKeys(table, 512, 513);
    expectKept(table, 512, 513);
    keepKeys(table, 0, 511); // full again, not beyond
    expectKept(table, 0, 511);
    expectKept(table, 512, 513);
}

TEST(KeptCounts, KeysOnOneSlotAreAllFound)
{
    KeptCounts<std::uint64_t, OneSlot, 9> table;
    keepKeys(table, 0, 256);
    expectKept(table, 0, 256);
    keepKeys(table, 300, 301); // full: started again
    expectKept(table, 300, 301);
    KeptCounts<std::uint64_t, OneSlot, 9>::Counts counts{};
    EXPECT_FALSE(table.read(5, counts));
}

} // namespace
