#include "boards.h"
#include "equity_internal.h"
#include "hand_tallies.h"
#include "slow_equity.h"
#include "suit_symmetry.h"

#include "tallyforge/Tallyforge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tallyforge;

namespace {

struct HandCase
{
    const char* range1;
    const char* range2;
    const char* board;
    const char* dead;
};

std::ostream& operator<<(std::ostream& out, const HandCase& c)
{
    return out << c.range1 << " vs " << c.range2 << " on " << c.board << " dead " << c.dead;
}

class HandTalliesAgainstPlainLoop : public ::testing::TestWithParam<HandCase>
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
// taken from its renamings), single combinations among classes, a hand listed twice, a dead card: every hand's
// counts on either side are those of the hand played alone against the other side.
TEST_P(HandTalliesAgainstPlainLoop, EachHandHasItsOwnCounts)
{
    const HandCase& c = GetParam();
    const BoardType board = getBoardFromNonSeperatedString(c.board);
    const BoardType dead = getBoardFromNonSeperatedString(c.dead);
    ShowdownEnumeration enumeration;
    enumeration.weights = weighRanges(c.range1, c.range2, board | dead);
    enumeration.symmetries = findSuitSymmetries(enumeration.weights, {board, dead}, {});
    enumeration.avoidCards = dead;
    enumeration.countPerHand2 = true;
    volatile bool stop = false;
    const ShowdownEnumerationResult result = enumerateShowdowns(
        enumeration, std::make_shared<const std::vector<BoardType>>(getBoardCompletions(board, dead)), stop);
    const HandTallies hands = handTalliesOf(enumeration, result, board | dead);

    std::vector<BoardType> boards;
    slow::completions(board, dead, 0, boards);
    const std::vector<BoardType> hands1 = getCardsInOne(c.range1, board | dead);
    const std::vector<BoardType> hands2 = getCardsInOne(c.range2, board | dead);
    const struct
    {
        const std::vector<BoardType>& own;
        const std::vector<BoardType>& others;
        const std::vector<HandTally>& counted;
        const std::vector<bool>& listed;
    } sides[] = {{hands1, hands2, hands.side1, hands.listed1}, {hands2, hands1, hands.side2, hands.listed2}};
    for (const auto& side : sides) {
        for (BoardType hand : side.own) {
            const int number = handNumberOfMask(hand);
            const HandTally expected = playHand(hand, side.others, boards);
            SCOPED_TRACE("hand " + std::to_string(number));
            ASSERT_TRUE(side.listed[static_cast<std::size_t>(number)]);
            EXPECT_EQ(side.counted[static_cast<std::size_t>(number)].wins, expected.wins);
            EXPECT_EQ(side.counted[static_cast<std::size_t>(number)].ties, expected.ties);
            EXPECT_EQ(side.counted[static_cast<std::size_t>(number)].losses, expected.losses);
        }
    }
    EXPECT_EQ(result.tally.total, slow::boardEquity(c.range1, c.range2, c.board, c.dead).total);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, HandTalliesAgainstPlainLoop,
    ::testing::Values(HandCase{"AA,KQs,T9s,AhKd,65s", "KK,AJo,QQ,9h8h,A5s", "Kh9h4h", ""},
                      HandCase{"AKs,AhKh,33,QJo", "22,Ts9s,KQo,AsAd", "8s5s2s", ""},
                      HandCase{"A5s,QQ,JTo", "AK,87s,99", "9c9d4s", "2h"},
                      HandCase{"KQ,TT,7h6h", "AA,KJs,54s", "Kh9h4h2s", ""},
                      HandCase{"AA,AKs", "QQ,KK,KhQh", "Kd7c2h", "As"}));

} // namespace
