#include "board_case.h"
#include "board_equity/equity_internal.h"
#include "board_equity/hand_tallies.h"
#include "every_class.h"
#include "expect_counts.h"
#include "slow_equity.h"

#include "tallyforge/Tallyforge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tallyforge;

namespace {

class HandTalliesAgainstPlainLoop : public ::testing::TestWithParam<BoardCase>
{
};

// One hand against every hand of the other side as listed, every completion played, seen from the hand.
HandTally playHand(BoardType hand, const std::vector<BoardType>& others, const std::vector<BoardType>& boards)
{
    slow::Counts counts;
    for (BoardType other : others)
        slow::playAll(hand, other, boards, 0, counts);
    return {counts.wins1, counts.ties, counts.wins2};
}

// Boards whose free suits rename into each other (the boards are played one per renaming class, a hand's count
// taken from its renamings), single combinations among classes, a hand listed twice, a dead card, either side the
// narrower: each hand either side lists has the counts of the hand played alone against each side, and the total is
// the plain loop's.
TEST_P(HandTalliesAgainstPlainLoop, EachHandHasItsOwnCounts)
{
    const BoardCase& c = GetParam();
    const BoardType board = getBoardFromNonSeperatedString(c.board);
    const BoardType dead = getBoardFromNonSeperatedString(c.dead);
    volatile bool stop = false;
    const CountedByHand counted =
        countCompletionsByHand(weighRanges(c.range1, c.range2, board | dead), board, dead, 0, stop);

    const std::vector<BoardType> boards = slow::boardSetting(c.board, c.dead).boards;
    const std::vector<BoardType> hands1 = getCardsInOne(c.range1, board | dead);
    const std::vector<BoardType> hands2 = getCardsInOne(c.range2, board | dead);
    ASSERT_TRUE(counted.hands);
    EXPECT_EQ(counted.hands->side, hands2.size() < hands1.size() ? 2 : 1);
    const std::vector<BoardType>& own = counted.hands->side == 1 ? hands1 : hands2;
    const std::vector<BoardType>& others = counted.hands->side == 1 ? hands2 : hands1;
    // Every hand either side lists, against the other side and against the counted side.
    for (const std::vector<BoardType>* side : {&own, &others}) {
        for (BoardType hand : *side) {
            const auto number = static_cast<std::size_t>(handNumberOfMask(hand));
            SCOPED_TRACE("hand " + std::to_string(number));
            ASSERT_TRUE(counted.hands->listed[number]);
            const HandTally expected = playHand(hand, others, boards);
            EXPECT_EQ(counted.hands->counts[number].wins, expected.wins);
            EXPECT_EQ(counted.hands->counts[number].ties, expected.ties);
            EXPECT_EQ(counted.hands->counts[number].losses, expected.losses);
            const HandTally againstCounted = playHand(hand, own, boards);
            EXPECT_EQ(counted.hands->againstCounted[number].wins, againstCounted.wins);
            EXPECT_EQ(counted.hands->againstCounted[number].ties, againstCounted.ties);
            EXPECT_EQ(counted.hands->againstCounted[number].losses, againstCounted.losses);
        }
    }
    const slow::Counts expected = slow::boardEquity(c.range1, c.range2, c.board, c.dead);
    EXPECT_EQ(counted.total.total, expected.total);
    EXPECT_EQ(counted.total.wins1, expected.wins1);
    EXPECT_EQ(counted.total.wins2, expected.wins2);
    EXPECT_EQ(counted.total.ties, expected.ties);
}

INSTANTIATE_TEST_SUITE_P(Boards, HandTalliesAgainstPlainLoop,
                         ::testing::Values(BoardCase{"AA,KQs,T9s,AhKd,65s", "KK,AJo,QQ,9h8h,A5s", "Kh9h4h", ""},
                                           BoardCase{"AKs,AhKh,33,QJo", "22,Ts9s,KQo,AsAd,AA", "8s5s2s", ""},
                                           BoardCase{"A5s,QQ,JTo,KQo,T8s", "AK,99", "9c9d4s", "2h"},
                                           BoardCase{"KQ,TT,7h6h", "AA,KJs,54s", "Kh9h4h2s", ""},
                                           BoardCase{"AA,AKs", "QQ,KK,KhQh,JJ,TT", "Kd7c2h", "As"}));

// Where pairs of tokens are counted by ranks, sides of about as many hands are not counted hand by hand, and the side
// listing fewer hands is counted; on a board of three of a suit both are counted all the same, and the side a player
// just edited is the one counted.
TEST(HandTallies, CountedWhereWorthIt)
{
    volatile bool stop = false;
    for (const char* board : {"Kd7c2h", "Ks7s2c", "Kh9h4h"}) {
        const BoardType cards = getBoardFromNonSeperatedString(board);
        const CountedByHand even =
            countCompletionsByHand(weighRanges("AA,KQs,JTs", "KK,QJs,T9s", cards), cards, 0, 0, stop);
        EXPECT_EQ(even.hands.has_value(), std::string(board) == "Kh9h4h") << board;
        const CountedByHand narrow =
            countCompletionsByHand(weighRanges("AA", "KK,QJs,T9s,88", cards), cards, 0, 0, stop);
        ASSERT_TRUE(narrow.hands) << board;
        EXPECT_EQ(narrow.hands->side, 1) << board;
        // The side just edited, where pairs are swept: counted though it lists more hands.
        const CountedByHand edited =
            countCompletionsByHand(weighRanges("AA", "KK,QJs,T9s,88", cards), cards, 0, 2, stop);
        ASSERT_TRUE(edited.hands) << board;
        EXPECT_EQ(edited.hands->side, std::string(board) == "Kh9h4h" ? 2 : 1) << board;
        EXPECT_EQ(edited.total.total, narrow.total.total) << board;
        EXPECT_EQ(edited.total.wins1, narrow.total.wins1) << board;
        EXPECT_EQ(edited.total.ties, narrow.total.ties) << board;
    }
}

// A side listing its hands so often that its counts over the boards would not fit in 32 bits is counted as a whole,
// exactly: the total is that of the hands listed once, that many times over.
TEST(HandTallies, SidesTooHeavyToCountHandByHandAreCountedWhole)
{
    volatile bool stop = false;
    const BoardType cards = getBoardFromNonSeperatedString("Kh9h4h");
    const WeightedHands once = weighRanges("AA,KQs", "KK,QJs,T9s,88", cards);
    WeightedHands often = once;
    constexpr std::int32_t kTimes = 1 << 20; // 22 hands this often, over 990 boards: past 2^32
    for (std::int32_t& w : often.weight2)
        w *= kTimes;
    const CountedByHand single = countCompletionsByHand(once, cards, 0, 0, stop);
    const CountedByHand heavy = countCompletionsByHand(often, cards, 0, 0, stop);
    EXPECT_TRUE(single.hands);
    EXPECT_FALSE(heavy.hands);
    EXPECT_EQ(heavy.total.total, single.total.total * kTimes);
    EXPECT_EQ(heavy.total.wins1, single.total.wins1 * kTimes);
    EXPECT_EQ(heavy.total.wins2, single.total.wins2 * kTimes);
    EXPECT_EQ(heavy.total.ties, single.total.ties * kTimes);
}

// All classes against a wide range, then a class put on the wide range and one taken out of all classes, both at
// once, and back: each edit mended from the hands' counts of either side is the plain loop's.
TEST(HandTallies, EditsOfEitherSideAfterAWideRequestAreExact)
{
    const std::string wide = "AA,KK,QQ,JJ,TT,99,55,AKs,AQs,AJs,KQs,QJs,JTs,AKo,AQo,KQo";
    const std::string allButKJ = everyClass().replace(everyClass().find("KJs,KJo,"), 8, "");
    const struct
    {
        std::string range1;
        std::string range2;
    } steps[] = {{everyClass(), wide},
                 {everyClass(), wide + ",T9s"},
                 {allButKJ, wide + ",T9s"},
                 {allButKJ, wide + ",87s,QQ"},
                 {everyClass(), wide}};
    for (const char* board : {"Kh9h4h", "Kd7c2h"}) {
        for (const auto& step : steps) {
            volatile bool stop = false;
            SCOPED_TRACE(std::string(board) + ": " + step.range2);
            expectSameCounts(getEquity(step.range1, step.range2, board, "", stop),
                             slow::boardEquityValuedOnce(step.range1, step.range2, board, ""));
        }
    }
}

} // namespace
