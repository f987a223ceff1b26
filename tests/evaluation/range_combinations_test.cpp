/*
 * Checks the combination counts of two ranges, where a combination weighs as much as the share of
 * the other range it leaves possible, and the stop flag that can end such a count.
 * getRangeCombinations gives both sides and getRangeCombinationsForOneRange only the first, so the
 * table tests run them on the same input. The StopFlag tests exercise checkStop alone, including a
 * flag set from another thread.
 */
#include "boards/cancel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

namespace {

struct CombinationCase
{
    const char* range1;
    const char* range2;
    const char* board;
    const char* dead;
    float expected1;
    float expected2;
};

class RangeCombinationCounts : public testing::TestWithParam<CombinationCase>
{
};

// Expected counts worked out by hand: each combination counts with the share of the other range it leaves.
TEST_P(RangeCombinationCounts, CountEachCombinationByTheShareItLeaves)
{
    const CombinationCase& c = GetParam();
    volatile bool stop = false;
    const RangeCombinations both = getRangeCombinations(c.range1, c.range2, c.board, c.dead, stop);
    EXPECT_FLOAT_EQ(both.range1Combinations, c.expected1);
    EXPECT_FLOAT_EQ(both.range2Combinations, c.expected2);
    const RangeCombinations one = getRangeCombinationsForOneRange(c.range1, c.range2, c.board, c.dead, stop);
    // The form for one range must agree on the first count and leave the second at zero.
    EXPECT_FLOAT_EQ(one.range1Combinations, c.expected1);
    EXPECT_EQ(one.range2Combinations, 0.0f);
}

// AA against AA: each of 6 combinations leaves 1 of 6, so 6 * 1/6 = 1. AKs against AA: an ace
// blocks 3 of 6, giving 4 * 1/2 = 2, and a pair of aces blocks 2 of 4, giving 6 * 1/2 = 3. In the
// last case AhKd blocks 3 of the 7 opposing combinations and weighs 4/7. Against an empty range a
// combination counts in full.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeCombinationCounts,
    testing::Values(CombinationCase{"AA", "", "", "", 6, 0}, CombinationCase{"AA", "AA", "", "", 1, 1},
                    CombinationCase{"AKs", "AA", "", "", 2, 3}, CombinationCase{"AhKd", "", "Ah2c3d", "", 0, 0},
                    CombinationCase{"AhKd", "", "", "Ah", 0, 0},
                    CombinationCase{"AA", "KK", "Ah2c3d", "Kd", 3, 3}, // three aces' pairs, three kings' pairs
                    CombinationCase{"AhKd,AhKd", "KdQs", "", "", 0, 0},
                    CombinationCase{"AhAh", "KK", "", "", 0, 6}, // no hand: counts nothing
                    CombinationCase{"AhKd", "AA,KhKs", "", "", 4.0f / 7.0f, 4.0f}));

// On Jd8c3h three pairs of jacks are left, and each combination holding a jack leaves one of them: thirds that add
// up to whole counts, which come out exact (thirds summed one by one ran off them on either side).
TEST(RangeCombinations, WholeCountsReachedByFractionsComeOutExact)
{
    volatile bool stop = false;
    // AJ has 4 * 3 = 12 combinations left at 1/3 each, so 4; KJ and QJ add 4 each. The four T9s
    // hold no jack and count in full, which makes 16.
    const std::pair<const char*, float> cases[] = {
        {"AJ", 4.0f}, {"AJ,KJ", 8.0f}, {"AJ,KJ,QJ", 12.0f}, {"AJ,KJ,QJ,T9s", 16.0f}};
    for (const auto& [range, count] : cases) {
        // Compared exactly, not within a tolerance, since exact whole counts are the point here.
        EXPECT_EQ(getRangeCombinationsForOneRange(range, "JJ", "Jd8c3h", "", stop).range1Combinations, count) << range;
        EXPECT_EQ(getRangeCombinations("JJ", range, "Jd8c3h", "", stop).range2Combinations, count) << range;
    }
}

TEST(RangeCombinations, ASetStopFlagThrowsTerminationOccured)
{
    volatile bool stop = true;
    EXPECT_THROW(getRangeCombinations("AA", "KK", "", "", stop), TerminationOccured);
    EXPECT_THROW(getRangeCombinationsForOneRange("AA", "", "", "", stop), TerminationOccured);
    // An empty first range returns zeros even though the flag is still set.
    const RangeCombinations empty = getRangeCombinationsForOneRange("", "KK", "", "", stop);
    EXPECT_EQ(empty.range1Combinations, 0.0f);
    EXPECT_EQ(empty.range2Combinations, 0.0f);
}

TEST(RangeCombinations, InvalidTextThrowsInvalidCard)
{
    volatile bool stop = false;
    // In turn: an unknown rank, a repeated board card, six board cards, a repeated dead card and
    // half a card at the end.
    for (const auto& [range, board, dead] :
         {std::make_tuple("A1", "", ""), std::make_tuple("AA", "AhAh", ""), std::make_tuple("AA", "AhKhQhJhTh9h", ""),
          std::make_tuple("AA", "", "2c2c"), std::make_tuple("AA", "Ah2", "")}) {
        try {
            getRangeCombinations(range, "", board, dead, stop);
            // A non-fatal failure, so that the remaining cases still run.
            ADD_FAILURE() << range << " " << board << " " << dead;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Invalid card.");
        }
    }
}

TEST(StopFlag, TerminationOccuredIsAStandardException)
{
    volatile bool stop = false;
    EXPECT_NO_THROW(tallyforge::checkStop(stop));
    stop = true;
    try {
        tallyforge::checkStop(stop);
        FAIL() << "no exception";
    } catch (const std::exception& error) {
        // Caught through the base class, then checked for its real type: callers that handle only
        // std::exception also see a stop.
        EXPECT_NE(dynamic_cast<const TerminationOccured*>(&error), nullptr);
    }
}

TEST(StopFlag, APollSeesTheFlagAnotherThreadSets)
{
    volatile bool stop = false;
    std::atomic<bool> started{false};
    // The worker leaves its loop only through the exception. If a poll did not read the flag
    // afresh, the join below would never return.
    std::thread worker([&] {
        started = true;
        try {
            for (;;)
                tallyforge::checkStop(stop);
        } catch (const TerminationOccured&) {
        }
    });
    // Waits until the worker runs, so the flag is set after the thread has started and not before.
    while (!started)
        std::this_thread::yield();
    // The flag is a plain volatile bool, not a std::atomic, so the store uses the compiler's
    // atomic builtin.
    __atomic_store_n(&stop, true, __ATOMIC_RELEASE);
    worker.join();
    SUCCEED();
}

} // namespace
