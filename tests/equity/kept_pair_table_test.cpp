#include "board_equity/kept_pair_table.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

// Random keys, some again, through several growths (or room made ahead, part of the way, and again as it holds
// some): every key kept once with its first counts, none invented.
class KeptPairTableGrowth : public ::testing::TestWithParam<std::size_t>
{
};

TEST_P(KeptPairTableGrowth, KeepsEveryPairOnce)
{
    tallyforge::KeptPairTable table;
    table.reserve(GetParam());
    std::map<tallyforge::KeptPairTable::Key, std::uint64_t> expected;
    std::mt19937 random(7);
    for (std::uint64_t i = 0; i < 20000; ++i) {
        if (i == 7000)
            table.reserve(GetParam() * 2);
        // Keys of a few thousand values, as pairs of token numbers crowd: many collide or repeat.
        const auto key = static_cast<tallyforge::KeptPairTable::Key>(random() % 5000 * 1495 + random() % 3);
        tallyforge::ShowdownTally tally;
        tally.total = i;
        EXPECT_EQ(table.insert(key, tally), expected.emplace(key, i).second);
    }
    EXPECT_EQ(table.size(), expected.size());
    for (const auto& [key, total] : expected) {
        const tallyforge::ShowdownTally* kept = table.find(key);
        ASSERT_NE(kept, nullptr) << key;
        EXPECT_EQ(kept->total, total);
    }
    EXPECT_EQ(table.find(3), nullptr);
    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.find(expected.begin()->first), nullptr);
}

INSTANTIATE_TEST_SUITE_P(RoomAhead, KeptPairTableGrowth, ::testing::Values(0, 100, 3000, 6000));

} // namespace
