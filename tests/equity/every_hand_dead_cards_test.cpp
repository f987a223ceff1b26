// Preflop counts against every hand with dead cards, where the boards holding two dead cards are read from the
// board-pair table: the table against boards played, and whole requests against the other ways of counting.

#include "against_every_hand/board_card_table.h"
#include "against_every_hand/board_pair_table.h"
#include "text/cards_internal.h"
#include "board_equity/equity_internal.h"
#include "text/hand_class.h"
#include "evaluator/evaluator.h"
#include "text/range_text.h"
#include "preflop/table_tallies.h"

#include "every_class.h"

#include "tallyforge/Tallyforge.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tallyforge;

namespace {

int cardOf(const std::string& text)
{
    return __builtin_ctzll(getBoardFromNonSeperatedString(text));
}

// Every hand's showdowns against all hands over the boards holding two cards, each board played: some hands of
// every kind beside pairs of cards of one suit, of two suits, of one rank, and of the lowest and highest ranks.
TEST(BoardPairTable, HandsAgainstAllMatchPlayedBoards)
{
    const std::vector<std::pair<std::string, std::string>> pairs = {{"Kh", "9h"}, {"Qc", "Th"}, {"5h", "5d"},
                                                                    {"2c", "As"}, {"Ad", "Ah"}, {"7s", "2s"}};
    const std::vector<std::string> hands = {"AhKd", "9h8h", "QdQs", "Kc9c", "Th5h", "2d3d", "AsKs", "7d2c", "6h6c"};
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first + second);
        const int card1 = cardOf(first);
        const int card2 = cardOf(second);
        const BoardType held = BoardType{1} << card1 | BoardType{1} << card2;
        std::vector<int> played;
        for (const std::string& text : hands) {
            const BoardType mask = getBoardFromNonSeperatedString(text);
            if ((mask & held) == 0)
                played.push_back(handNumberOfMask(mask));
        }
        std::vector<ShowdownTally> expected(played.size());
        std::vector<ShowdownValue> values(kHandCount);
        for (int a = 0; a < kDeckSize; ++a) {
            for (int b = a + 1; b < kDeckSize; ++b) {
                for (int c = b + 1; c < kDeckSize; ++c) {
                    const BoardType board = held | BoardType{1} << a | BoardType{1} << b | BoardType{1} << c;
                    if (__builtin_popcountll(board) != 5)
                        continue;
                    for (int h = 0; h < kHandCount; ++h)
                        values[h] = handCards(h).mask & board ? 0 : evaluateBoard(board | handCards(h).mask, 7);
                    for (std::size_t i = 0; i < played.size(); ++i) {
                        const BoardType mask = handCards(played[i]).mask;
                        if (mask & board)
                            continue;
                        for (int h2 = 0; h2 < kHandCount; ++h2) {
                            if (handCards(h2).mask & (board | mask))
                                continue;
                            ShowdownTally& t = expected[i];
                            ++t.total;
                            t.wins1 += values[played[i]] > values[h2];
                            t.wins2 += values[played[i]] < values[h2];
                            t.ties += values[played[i]] == values[h2];
                        }
                    }
                }
            }
        }
        const BoardPairKey key = boardPairKey(card1, card2);
        for (std::size_t i = 0; i < played.size(); ++i) {
            const ShowdownTally t = handAgainstAllOverBoardsHolding(played[i], key);
            EXPECT_EQ(t.total, expected[i].total) << handToText(handCards(played[i]).mask);
            EXPECT_EQ(t.wins1, expected[i].wins1) << handToText(handCards(played[i]).mask);
            EXPECT_EQ(t.wins2, expected[i].wins2) << handToText(handCards(played[i]).mask);
            EXPECT_EQ(t.ties, expected[i].ties) << handToText(handCards(played[i]).mask);
        }
    }
}

void expectSameTally(const ShowdownTally& fast, const ShowdownTally& expected)
{
    EXPECT_EQ(fast.total, expected.total);
    EXPECT_EQ(fast.wins1, expected.wins1);
    EXPECT_EQ(fast.wins2, expected.wins2);
    EXPECT_EQ(fast.ties, expected.ties);
}

// Hands over the boards holding one card: against every hand as the dead-suit table gives it, and against the hands
// holding another card (of the same suit, of the same rank, of neither) each board played.
TEST(BoardCardTable, HandsMatchTheDeadSuitTableAndPlayedBoards)
{
    const std::vector<std::string> hands = {"AhKd", "9c8c", "QdQs", "Kc9c", "Th5h", "2d3d", "7d2c", "AcJh"};
    for (const auto& [boardCard, others] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"Qc", {"Jc", "Qh", "5d"}}, {"2h", {"Ah", "2s", "Kc"}}, {"Ad", {"3d", "Ac", "Ts"}}}) {
        const int card = cardOf(boardCard);
        const BoardType held = BoardType{1} << card;
        for (const std::string& text : hands) {
            const BoardType mask = getBoardFromNonSeperatedString(text);
            if (mask & held)
                continue;
            SCOPED_TRACE(text + " on " + boardCard);
            const int hand = handNumberOfMask(mask);
            ShowdownTally every;
            for (int b = 0; b < kHandClassCount; ++b)
                every += deadCardHandAgainstClass(hand, b, card);
            expectSameTally(boardCardTally(hand, boardCardKey(card, -1)), every);
            for (const std::string& otherText : others) {
                const int other = cardOf(otherText);
                if (mask & (BoardType{1} << other))
                    continue;
                SCOPED_TRACE("against " + otherText);
                ShowdownTally expected;
                for (int a = 0; a < kDeckSize; ++a) {
                    for (int b = a + 1; b < kDeckSize; ++b) {
                        for (int c = b + 1; c < kDeckSize; ++c) {
                            for (int d = c + 1; d < kDeckSize; ++d) {
                                const BoardType board = held | BoardType{1} << a | BoardType{1} << b |
                                                        BoardType{1} << c | BoardType{1} << d;
                                if (__builtin_popcountll(board) != 5 || (board & (mask | BoardType{1} << other)))
                                    continue;
                                const ShowdownValue v1 = evaluateBoard(board | mask, 7);
                                for (int x = 0; x < kDeckSize; ++x) {
                                    const BoardType opponent = BoardType{1} << other | BoardType{1} << x;
                                    if (x == other || (opponent & (board | mask)))
                                        continue;
                                    const ShowdownValue v2 = evaluateBoard(board | opponent, 7);
                                    ++expected.total;
                                    expected.wins1 += v1 > v2;
                                    expected.wins2 += v1 < v2;
                                    expected.ties += v1 == v2;
                                }
                            }
                        }
                    }
                }
                expectSameTally(boardCardTally(hand, boardCardKey(card, other)), expected);
            }
        }
    }
}

void expectSameTallies(const std::vector<ShowdownTally>& fast, const std::vector<ShowdownTally>& expected)
{
    ASSERT_EQ(fast.size(), expected.size());
    for (std::size_t i = 0; i < fast.size(); ++i) {
        EXPECT_EQ(fast[i].total, expected[i].total) << "token " << i;
        EXPECT_EQ(fast[i].wins1, expected[i].wins1) << "token " << i;
        EXPECT_EQ(fast[i].wins2, expected[i].wins2) << "token " << i;
        EXPECT_EQ(fast[i].ties, expected[i].ties) << "token " << i;
    }
}

// "22+,A2s+,K9s+,QTs+,JTs,ATo+,KJo+"
constexpr const char* kWide = "AA,KK,QQ,JJ,TT,99,88,77,66,55,44,33,22,AKs,AQs,AJs,ATs,A9s,A8s,A7s,A6s,A5s,A4s,A3s,A2s,"
                              "KQs,KJs,KTs,K9s,QJs,QTs,JTs,AKo,AQo,AJo,ATo,KQo,KJo";

struct EveryHandCase
{
    const char* range1; // empty: every class
    const char* dead;
};

std::ostream& operator<<(std::ostream& out, const EveryHandCase& c)
{
    return out << (*c.range1 ? c.range1 : "all") << " vs all dead " << c.dead;
}

class AgainstEveryHand : public ::testing::TestWithParam<EveryHandCase>
{
};

// Token by token as pair of tokens by pair of tokens counts it, and the win evaluation by hand alike.
TEST_P(AgainstEveryHand, CountsAreThoseOfTheTokenPairs)
{
    const EveryHandCase& c = GetParam();
    const std::string range1 = *c.range1 ? c.range1 : everyClass();
    const std::vector<std::string> classes1 = splitRangeClasses(range1);
    const std::vector<std::string> classes2 = splitRangeClasses(everyClass());
    const BoardType dead = getBoardFromNonSeperatedString(c.dead);
    volatile bool stop = false;
    const auto expected = preflopShowdownsByToken(classes1, classes2, dead, stop, PreflopMethod::ByTokenPairs);
    expectSameTallies(preflopShowdownsByToken(classes1, classes2, dead, stop), expected);
    const std::vector<WinEvaluationByHand> records = getWinEvaluationByHand(range1, everyClass(), c.dead, stop);
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].wins, expected[i].wins1) << records[i].hand;
        EXPECT_EQ(records[i].ties, expected[i].ties) << records[i].hand;
        EXPECT_EQ(records[i].losses, expected[i].wins2) << records[i].hand;
    }
}

// Two to five dead cards: of different suits, of one suit (three to five, where pair of tokens by pair of tokens
// plays the boards), of one rank, of side 1's ranks; side 1 every class, a wide range, or classes and combinations
// (some holding dead cards, one listed twice).
INSTANTIATE_TEST_SUITE_P(DeadCards, AgainstEveryHand,
                         ::testing::Values(EveryHandCase{"", "2c3d"}, EveryHandCase{"", "QcTh5h"},
                                           EveryHandCase{"", "AhKd2s7c"}, EveryHandCase{"", "Kh9h4h"},
                                           EveryHandCase{"AA,K9s,94o,Ah2h,22", "Kh9h4h2c"},
                                           EveryHandCase{"QQ,T5s,85o,Qd8d,JTs", "QcTh5h8d2s"},
                                           EveryHandCase{"AA,KQs,T9s,AhKd,5h5c,Qc9c,72o,AhKd", "QcTh5h"},
                                           EveryHandCase{"AA,KQs,T9s,AhKd,5h5c,Qc9c,72o", "7h7d"},
                                           EveryHandCase{"AKs,KK,A2o,Kh9h,4h4c,J8s", "Kh9h4h2c"},
                                           EveryHandCase{"AKo,KK,22,As2c,7c6c", "AhKd2s7c"},
                                           EveryHandCase{"AKs,K9s,Qh9h,22,T8o,Ah3h", "Kh9h4h2h"},
                                           EveryHandCase{"KQs,T9s,Ah5h,66", "Kh9h4h2h7h"},
                                           EveryHandCase{kWide, "Jd7s4c"}, EveryHandCase{kWide, "Qs8s3s"},
                                           EveryHandCase{kWide, "Ad9c5h2s"}));

std::string everyClassBut(const std::vector<std::string>& out)
{
    std::string text;
    for (const std::string& c : splitRangeClasses(everyClass()))
        if (std::find(out.begin(), out.end(), c) == out.end())
            text += (text.empty() ? "" : ",") + c;
    return text;
}

// A player editing against every hand, or every hand but a few classes: range 1 grows a token at a time (counts kept
// for the tokens counted before), range 2 loses classes and gets them back; each request as pair of tokens by pair
// of tokens counts it. Dead cards of three suits, three of one suit beside another, four and five of one suit.
TEST(AgainstEveryHandEdits, EveryStepIsExact)
{
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"AA,KQs", everyClass()},
        {"AA,KQs,72o", everyClass()},
        {"AA,KQs,72o,Ah2s", everyClass()},
        {"AA,KQs,72o,Ah2s", everyClassBut({"KJo"})},
        {"AA,KQs,72o,Ah2s", everyClassBut({"KJo", "AKs", "22", "T9s"})},
        {"AA,KQs,72o,Ah2s,KK", everyClassBut({"KJo", "AKs", "22", "T9s"})},
        {"AA,KQs,72o,Ah2s,KK", everyClassBut({"KJo"})},
        {"AA,KQs,72o,Ah2s,KK", everyClass()},
        {"KK,AA", everyClass()}};
    volatile bool stop = false;
    for (const char* dead : {"AhKd2s", "Kh9h4h2c", "Kh9h4h2h", "Jc6c2c9cAc"}) {
        for (const auto& [range1, range2] : steps) {
            SCOPED_TRACE(range1 + " vs " + std::to_string(splitRangeClasses(range2).size()) + " classes dead " + dead);
            const BoardType deadCards = getBoardFromNonSeperatedString(dead);
            expectSameTallies(
                preflopShowdownsByToken(splitRangeClasses(range1), splitRangeClasses(range2), deadCards, stop),
                preflopShowdownsByToken(splitRangeClasses(range1), splitRangeClasses(range2), deadCards, stop,
                                        PreflopMethod::ByTokenPairs));
        }
    }
}

// The first `count` classes of every hand.
std::vector<std::string> firstClasses(std::size_t count)
{
    const std::vector<std::string> classes = splitRangeClasses(everyClass());
    return {classes.begin(), classes.begin() + static_cast<std::ptrdiff_t>(count)};
}

struct BothLessCase
{
    std::vector<std::string> out1; // taken out of every class on side 1
    std::string extra1;            // and listed besides
    std::vector<std::string> out2;
    const char* dead;
};

// Every hand but a few classes against every hand but a few: the request's total is the sum of its tokens counted
// one by one (side 1 against every hand, less side 1 against the classes side 2 lacks, pair by pair). One class out
// of side 2 (dead cards of one suit, as the benchmark takes KQ out), classes out of both sides and some of them the
// same, a combination the dead cards hold, and as many classes out as the short cut takes, and one more.
TEST(AgainstEveryHandButFew, TotalIsTheSumOfItsTokens)
{
    const std::vector<BothLessCase> cases = {
        {{}, "", {"KQo", "KQs"}, "Jc6c2c9c"},
        {{"22", "T9s", "A5o"}, "Jc6c", {"KJo", "AKs", "22"}, "Kh9h4h2c"},
        {{"A5s", "A5o"}, "", {"KQo", "KQs"}, "QcTh5h8d2s"},
        {firstClasses(84), "", {"72o"}, "2c3d"},
        {{"AA"}, "", firstClasses(84), "2c3d"},
        {{"AA"}, "", firstClasses(85), "AhKd2s"},
    };
    volatile bool stop = false;
    for (const BothLessCase& c : cases) {
        const std::string range1 = everyClassBut(c.out1) + (c.extra1.empty() ? "" : "," + c.extra1);
        const std::string range2 = everyClassBut(c.out2);
        SCOPED_TRACE(std::to_string(c.out1.size()) + " and " + std::to_string(c.out2.size()) + " classes out, dead " +
                     c.dead);
        ShowdownTally expected;
        for (const ShowdownTally& t : preflopShowdownsByToken(splitRangeClasses(range1), splitRangeClasses(range2),
                                                              getBoardFromNonSeperatedString(c.dead), stop))
            expected += t;
        const EquityEvaluation<unsigned long long> total = getEquity(range1, range2, c.dead, stop);
        EXPECT_EQ(total.total, expected.total);
        EXPECT_EQ(total.wins1, expected.wins1);
        EXPECT_EQ(total.wins2, expected.wins2);
        EXPECT_EQ(total.ties, expected.ties);
    }
}

// The counts of a few classes against every hand, as the boards holding dead cards played give them.
TEST(AgainstEveryHandPlayed, MatchesBoardsHoldingDeadCardsPlayed)
{
    const std::vector<std::string> classes1 = splitRangeClasses("KQs,T9s,AhKd,55,Qc9c");
    const std::vector<std::string> classes2 = splitRangeClasses(everyClass());
    volatile bool stop = false;
    for (const char* dead : {"QcTh5h", "Kh9h4h2c"}) {
        SCOPED_TRACE(dead);
        const BoardType deadCards = getBoardFromNonSeperatedString(dead);
        expectSameTallies(
            preflopShowdownsByToken(classes1, classes2, deadCards, stop),
            preflopShowdownsByToken(classes1, classes2, deadCards, stop, PreflopMethod::AllLessBoardsWithDead));
    }
}

} // namespace
