/*
 * Checks the store of finished equity requests from outside: what getEquity leaves in it, what
 * findEquity then returns, and what is dropped when it fills. The store outlives a single call and
 * is shared by the tests here, so a check that something is absent depends on no earlier call
 * having finished that same request. Expected counts come from the slow reference functions, while
 * the budget test fills the store directly through keepEquity with made-up requests.
 */
#include "board_equity/equity_memo.h"
#include "expect_counts.h"

#include "tallyforge/Tallyforge.h"

#include <gtest/gtest.h>

#include <thread>

using namespace tallyforge;

namespace {

// Builds the key by which a request is looked up, splitting the texts into tokens and card masks.
// An empty board or dead text stands for no cards.
EquityRequest requestOf(const std::string& range1, const std::string& range2, const std::string& board,
                        const std::string& dead, bool preflop)
{
    return equityRequest(splitRangeTokens(range1), splitRangeTokens(range2), getBoardFromNonSeperatedString(board),
                         getBoardFromNonSeperatedString(dead), preflop);
}

struct RepeatCase
{
    const char* range1;
    // Must hold the same tokens as range1 in another order, or the lookups under the reordered key
    // would miss.
    const char* range1Reordered;
    const char* range2;
    const char* range2Reordered;
    // Empty selects the preflop entry point and the preflop reference count.
    const char* board;
    const char* dead;
};

class RepeatedRequest : public ::testing::TestWithParam<RepeatCase>
{
};

// A finished request is kept; the same ranges in another token order are the same request, answered alike.
TEST_P(RepeatedRequest, IsKeptAndAnsweredInAnyTokenOrder)
{
    const RepeatCase& c = GetParam();
    const bool preflop = std::string(c.board).empty();
    const slow::Counts expected = preflop ? slow::preflopEquity(c.range1, c.range2, c.dead)
                                          : slow::boardEquity(c.range1, c.range2, c.board, c.dead);
    volatile bool stop = false;
    auto ask = [&](const char* range1, const char* range2) {
        return preflop ? getEquity(range1, range2, c.dead, stop) : getEquity(range1, range2, c.board, c.dead, stop);
    };
    // Has to run before the first ask, which is what puts the request in the store.
    EXPECT_FALSE(findEquity(requestOf(c.range1Reordered, c.range2Reordered, c.board, c.dead, preflop)));
    expectSameCounts(ask(c.range1, c.range2), expected);
    const std::optional<ShowdownTally> kept =
        findEquity(requestOf(c.range1Reordered, c.range2Reordered, c.board, c.dead, preflop));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->total, expected.total);
    expectSameCounts(ask(c.range1Reordered, c.range2Reordered), expected);
    // The other street and the other entry point are other requests.
    EXPECT_FALSE(findEquity(requestOf(c.range1, c.range2, c.board, c.dead, !preflop)));
}

INSTANTIATE_TEST_SUITE_P(Streets, RepeatedRequest,
                         ::testing::Values(RepeatCase{"AKs,QQ", "QQ,AKs", "JJ,T9s,AhKd", "AhKd,JJ,T9s", "", "2c3d"},
                                           RepeatCase{"99,AhKd", "AhKd,99", "KQs,55", "55,KQs", "", "9c5h7d"},
                                           RepeatCase{"AK,77", "77,AK", "QJs,TT", "TT,QJs", "Ks7d2c", ""},
                                           RepeatCase{"AA,KQs", "KQs,AA", "T9s,88", "88,T9s", "Ks7d2c4h", "Qs"}));

TEST(EquityMemo, AStoppedRequestKeepsNothing)
{
    volatile bool stop = true;
    EXPECT_THROW(getEquity("AA,KQs", "T9s,QJs", "8d7c2h", "", stop), TerminationOccured);
    EXPECT_THROW(getEquity("AA,KQs", "T9s,QJs", "2c3d", stop), TerminationOccured);
    EXPECT_FALSE(findEquity(requestOf("AA,KQs", "T9s,QJs", "8d7c2h", "", false)));
    EXPECT_FALSE(findEquity(requestOf("AA,KQs", "T9s,QJs", "", "2c3d", true)));

    // Stopped from another thread while the boards are played.
    stop = false;
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The flag is a plain volatile bool written while another thread reads it, hence the
        // atomic store.
        __atomic_store_n(&stop, true, __ATOMIC_RELEASE);
    });
    bool finished = true;
    try {
        getEquity("AA,KK,QQ,AKs,T9s,87s", "TT,99,88,77,AQs,AJs,ATs,KQs,KJs,QJs", "4h5s", stop);
    } catch (const TerminationOccured&) {
        finished = false;
    }
    stopper.join();
    // The stop may land before or after the count ends, so either outcome passes, provided the
    // request is kept exactly when getEquity returned normally.
    EXPECT_EQ(bool(findEquity(requestOf("AA,KK,QQ,AKs,T9s,87s", "TT,99,88,77,AQs,AJs,ATs,KQs,KJs,QJs", "", "4h5s", true))),
              finished);

    // A request kept earlier is counted afresh under a set flag, so it answers the flag as the first time did.
    stop = false;
    getEquity("AA", "KK", "2c", stop);
    stop = true;
    EXPECT_THROW(getEquity("AA", "KK", "2c", stop), TerminationOccured);
}

// The most recent requests stay within the budget; the oldest go first, and one asked again counts as recent.
TEST(EquityMemo, OldestGoBeyondTheBudget)
{
    // The tokens are never parsed or played; 2000 long strings only make each request large, and
    // the number at their end makes each n a different key.
    auto bigRequest = [](int n) {
        std::vector<std::string> tokens(2000, "a token of more than fifteen characters " + std::to_string(n));
        return equityRequest(tokens, {"AA"}, 0, BoardType{1} << 51, true);
    };
    // How many such requests fit in 4 MiB, rounded down.
    const int fitting = static_cast<int>((std::size_t{4} << 20) / keptEquityBytes(bigRequest(0)));
    ASSERT_GE(fitting, 4);
    ShowdownTally tally;
    tally.total = 7;
    // Three times what fits forces evictions: with fitting at 10, 30 are kept and 8 to 10 must
    // still be found.
    const int kept = 3 * fitting;
    for (int n = 0; n < kept; ++n) {
        keepEquity(bigRequest(n), tally);
        ASSERT_TRUE(findEquity(bigRequest(0))) << n; // asked again, so never the oldest
    }
    int found = 0;
    for (int n = 0; n < kept; ++n)
        found += bool(findEquity(bigRequest(n)));
    EXPECT_LE(found, fitting);
    EXPECT_GE(found, fitting - 2);
    // Request 1 was not looked up while the store filled, so unlike request 0 it aged and went.
    EXPECT_FALSE(findEquity(bigRequest(1)));
    EXPECT_EQ(findEquity(bigRequest(kept - 1))->total, 7u);
}

} // namespace
