/*
 * Checks which flags may still be added to a key and how the set bits of a mask are walked. The
 * parameterized test compares getPossibleHandStrengthFlags with masks written as bit numbers. The
 * last test covers the iterator and the bit count.
 */
#include "handstrength/HandStrengthBits.h"
#include "handstrength/HandStrengthRelations.h"

#include "support/TestName.h"

#include <gtest/gtest.h>

#include <vector>

using handstrength::flagBits;

// The text in what becomes part of the test's name by way of testName.
struct PossibleFlagsCase
{
    const char* what;
    HandStrengthKey key;
    std::uint64_t expected;
};

class PossibleFlags : public ::testing::TestWithParam<PossibleFlagsCase>
{
};

TEST_P(PossibleFlags, OfKey) { EXPECT_EQ(getPossibleHandStrengthFlags(GetParam().key), GetParam().expected); }

const std::uint64_t kTopLevel = flagBits({0, 1, 2, 3, 4, 5, 6, 7, 8, 26, 27, 28, 29, 30, 46, 47});
const std::uint64_t kDraws = flagBits({26, 27, 28, 29, 30, 46, 47});

// A key that is already fixed leaves fewer choices: the empty key allows the whole top level, a
// pair allows its refinements and the draws, and a straight flush allows nothing. For the flush
// draw, bit 26 leaves the top level because the key already requires it, and the finer bits such
// as 31 to 35 come in.
INSTANTIATE_TEST_SUITE_P(
    Relations, PossibleFlags,
    ::testing::Values(
        PossibleFlagsCase{"empty key", HandStrengthKey(0, 0), kTopLevel},
        PossibleFlagsCase{"pair", HandStrengthKey(flagBits({7}), 0), flagBits({9, 10, 11, 14, 15, 51, 52, 53}) | kDraws},
        PossibleFlagsCase{"top pair", HandStrengthKey(flagBits({7, 9}), 0), flagBits({18, 19, 20}) | kDraws},
        PossibleFlagsCase{"straight flush", HandStrengthKey(flagBits({0}), 0), 0},
        PossibleFlagsCase{"flush draw", HandStrengthKey(flagBits({26}), 0),
                          (kTopLevel & ~flagBits({26})) | flagBits({21, 31, 32, 33, 34, 35, 54})},
        PossibleFlagsCase{"flush", HandStrengthKey(flagBits({3}), 0),
                          flagBits({9, 10, 11, 12, 13, 14, 27, 28, 30, 46, 47})},
        PossibleFlagsCase{"two pair, one hole card", HandStrengthKey(flagBits({6, 17}), 0),
                          flagBits({9, 10, 11, 18, 19, 20}) | kDraws},
        PossibleFlagsCase{"excluded bits only disappear", HandStrengthKey(0, flagBits({7, 26})),
                          kTopLevel & ~flagBits({7, 26})}),
    [](const auto& info) { return testName(info.param.what); });

TEST(Relations, BitIteratorWalksFromTheHighestBit)
{
    std::vector<std::uint64_t> bits;
    for (std::uint64_t bit : SetFlagBits{flagBits({63, 7, 0})})
        bits.push_back(bit);
    EXPECT_EQ(bits, (std::vector<std::uint64_t>{flagBits({63}), flagBits({7}), flagBits({0})}));
    // A mask of zero gives equal begin and end iterators, so a loop over it never runs its body.
    EXPECT_EQ(HandStrengthKeyBitIterator::begin(0), HandStrengthKeyBitIterator::end(0));
    EXPECT_EQ(countFlagBits(flagBits({1, 2, 63})), 3);
}
