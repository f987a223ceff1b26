#include "board_case.h"
#include "expect_counts.h"
#include "slow_equity.h"

#include "tallyforge/Tallyforge.h"

#include <gtest/gtest.h>

namespace {

class FewHandsOnABoard : public ::testing::TestWithParam<BoardCase>
{
};

// A combination against a range, a hand against a hand or a few, on either side, each counted twice (the second
// answer is the kept one): the plain loop's counts.
TEST_P(FewHandsOnABoard, CountsAreThoseOfThePlainLoop)
{
    const BoardCase& c = GetParam();
    for (int call = 0; call < 2; ++call) {
        volatile bool stop = false;
        SCOPED_TRACE(call);
        expectSameCounts(getEquity(c.range1, c.range2, c.board, c.dead, stop),
                         slow::boardEquityValuedOnce(c.range1, c.range2, c.board, c.dead));
    }
}

// Rainbow, paired and one-suit flops, turns with three and four of a suit, rivers; hands sharing a card, holding a
// board or dead card, suited in the board's suit (flush draws, made flushes, a straight flush), listed twice; dead
// cards of the hands' ranks and of the board's suit; two to four hands whose free suits rename into each other (one
// board played per renaming class); pairs of the board's ranks that a turn or river makes five of a rank; wide ranges
// against two or three hands on a one-suit flop and a turn holding four of a suit.
INSTANTIATE_TEST_SUITE_P(
    Cases, FewHandsOnABoard,
    ::testing::Values(
        BoardCase{"QsTh", "7h9c", "Kd7c2h", ""}, BoardCase{"QsTh", "7h9c", "Kh9h4h", "2c"},
        BoardCase{"AhJh", "Tc9c", "8h5h2c", "Qd"}, BoardCase{"AhKd", "AhQd", "Ks7d2c", ""},
        BoardCase{"5h4h", "AhKh", "3h2h9h", "Ah"}, BoardCase{"AhKd", "AA,KK,QQ,AKs,T9s,76s", "Ks7d2c", "Qd"},
        BoardCase{"JcTc", "AA,KQs,K9s,T9s,AKo,22,9h8h", "Kh9h4h", ""},
        BoardCase{"AA,KK,QJs,8h7h", "Ac9c", "9c9d4s", "2h"}, BoardCase{"7h6h,7h6h", "QQ,AJs", "8h5h2h", ""},
        BoardCase{"QsTh", "7h9c", "Kd7c2h5s", "Ah"}, BoardCase{"JcTc", "AA,KQs,T9s,9h8h", "Kh9h4h2s", "Ac"},
        BoardCase{"AhKd,QQ", "JhTh", "Kh9h4h2h", ""}, BoardCase{"QsTh", "7h9c", "Kd7c2h5s8d", ""},
        BoardCase{"AhKd", "AA,KK,QQ,AKs,T9s,76s", "Ks7d2c5h9s", "Qd"}, BoardCase{"2c3c", "AhKd", "4c5c6d", "7c"},
        BoardCase{"AhKd", "", "Ks7d2c", ""}, BoardCase{"AcKc,AsKd,AdKs", "AA,KK,QQ,JTs,T9s,AKo,22", "Kh9h4h", ""},
        BoardCase{"AA,KQs,JTs,98s,KQo", "QcJc,QsJd,QdJs,8s8d", "Kh9h4h2c", ""},
        BoardCase{"AhKd", "99,94s,44,AA,9h4h,KQo", "9c9d4s", ""},
        BoardCase{"AhKd,QhQs", "99,44,KK,94s,T9s", "9c9d4s4h", "Kc"},
        BoardCase{"AhKd,QcJc", "AA,KK,QQ,JJ,TT,99,88,AKs,AQs,KQs,QJs,JTs,T9s,AKo,AQo,KQo", "Kh9h4h", ""},
        BoardCase{"Tc9c,AcQh,5h5d", "AA,KK,QQ,JJ,TT,88,AKs,AQs,KQs,QJs,JTs,AKo,AQo,KQo,Ah3c", "Kh9h4h2h", "Jh"}));

} // namespace
