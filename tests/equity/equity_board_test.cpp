#include "board_case.h"
#include "board_equity/board_token_pairs.h"
#include "expect_counts.h"
#include "board_equity/kept_token_pairs.h"
#include "slow_equity.h"

#include "tallyforge/Tallyforge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

class BoardEquityAgainstPlainLoop : public ::testing::TestWithParam<BoardCase>
{
};

TEST_P(BoardEquityAgainstPlainLoop, CountsAreExactlyThoseOfThePlainLoop)
{
    const BoardCase& c = GetParam();
    volatile bool stop = false;
    const LongedEvaluation fast = getEquity(c.range1, c.range2, c.board, c.dead, stop);
    const slow::Counts expected = slow::boardEquity(c.range1, c.range2, c.board, c.dead);
    expectSameCounts(fast, expected);
    EXPECT_EQ(fast.total, fast.wins1 + fast.wins2 + fast.ties);
    for (unsigned long long further : fast.further)
        EXPECT_EQ(further, 0u);
}

// Small ranges on flops, turns and rivers; monotone and paired boards (where suit renamings apply),
// overlapping and repeated combinations, single combinations and dead cards.
INSTANTIATE_TEST_SUITE_P(Cases, BoardEquityAgainstPlainLoop,
                         ::testing::Values(BoardCase{"AA", "KK", "2h7d9c", ""},
                                           BoardCase{"AKs,QQ", "JTs,99,AhQd", "Th9h2h", ""},
                                           BoardCase{"AA,KK,AKs", "AA,KK,AKo", "AsKd4c", ""},
                                           BoardCase{"JJ,JJ,T9s", "QJs,AhAd,AhAd", "Jh8h7h", "2c"},
                                           BoardCase{"A5s,A4s,33", "KQo,65s", "2s3s4d", "AcKd"},
                                           BoardCase{"77,88,T9o", "AKo,76s", "7c7d2s9h", ""},
                                           BoardCase{"AK,QQ", "JT,22,Ah2c", "KhQdJs8c", "3d3h"},
                                           BoardCase{"AA,KK,QQ,JJ,AKs,AKo", "TT,99,AQs,KQs,QJs,JTs", "AcKsQh5d2d", ""},
                                           BoardCase{"AsAh,KdKc", "QQ", "5h6h7h8h9h", ""},
                                           BoardCase{"", "KK", "2h7d9c", ""}, BoardCase{"AA", "", "2h7d9c", ""},
                                           BoardCase{"Ah2c", "KK", "Ah7d9c", ""},
                                           BoardCase{"2c3c,4c5c,2d3d", "2h3h,6c7c,AA", "8c9cTd", ""}));

// More rows than columns where pairs are swept board by board (three of a suit on the board), as a class taken out
// of a wide range against all classes asks: each pair of tokens, seen from the row, is the plain loop's.
TEST(BoardTokenPairs, MoreRowsThanColumnsGiveEachPairFromTheRow)
{
    const struct
    {
        const char* board;
        const char* dead;
    } boards[] = {{"Kh9h4h", ""}, {"8s5s2s", "Ad"}, {"Kh9h4h2s", ""}};
    const std::vector<std::string> rows = {"AA", "KQs", "T9s", "AhKd", "65s", "QJo", "7h6h"};
    const std::vector<std::string> columns = {"KJs", "AcJc"};
    for (const auto& b : boards) {
        const BoardType board = getBoardFromNonSeperatedString(b.board);
        const BoardType dead = getBoardFromNonSeperatedString(b.dead);
        volatile bool stop = false;
        const std::vector<tallyforge::ShowdownTally> tallies =
            tallyforge::boardTokenPairTallies(tallyforge::readRangeTokens(rows, board | dead),
                                              tallyforge::readRangeTokens(columns, board | dead), board, dead, stop);
        ASSERT_EQ(tallies.size(), rows.size() * columns.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const slow::Counts expected = slow::boardEquity(rows[r], columns[c], b.board, b.dead);
                const tallyforge::ShowdownTally& tally = tallies[r * columns.size() + c];
                SCOPED_TRACE(rows[r] + " vs " + columns[c] + " on " + b.board);
                EXPECT_EQ(tally.total, expected.total);
                EXPECT_EQ(tally.wins1, expected.wins1);
                EXPECT_EQ(tally.wins2, expected.wins2);
                EXPECT_EQ(tally.ties, expected.ties);
            }
        }
    }
}

struct BoardEditWalk
{
    const char* board;
    const char* dead;
    std::vector<std::string> pool; // tokens a range takes or gives up
    unsigned seed;
};

std::ostream& operator<<(std::ostream& out, const BoardEditWalk& w)
{
    return out << w.board << " dead " << w.dead << " seed " << w.seed;
}

class BoardEditWalkTest : public ::testing::TestWithParam<BoardEditWalk>
{
};

// A player's edits on a flop or a turn in random order: each step adds a token of the pool to one range or drops
// one (a token added again after it went, a range emptied and refilled), now and then both ranges change at once,
// and every answer is that of the plain loop. The steps after the first mend the total of the one before by the
// pairs of the tokens that changed, some of them kept from earlier steps.
TEST_P(BoardEditWalkTest, EveryStepIsExact)
{
    const BoardEditWalk& walk = GetParam();
    std::mt19937 random(walk.seed);
    std::vector<std::string> ranges[2] = {{walk.pool[0], walk.pool[1]}, {walk.pool[2]}};
    for (int step = 0; step < 24; ++step) {
        if (random() % 6 == 0) {
            // A jump to other ranges, as a restored scenario makes: many tokens change at once on both sides.
            for (std::vector<std::string>& range : ranges) {
                range.clear();
                for (const std::string& token : walk.pool)
                    if (random() % 3 == 0 && range.size() < 4)
                        range.push_back(token);
            }
        } else {
            std::vector<std::string>& edited = ranges[random() % 2];
            const std::string& token = walk.pool[random() % walk.pool.size()];
            const auto held = std::find(edited.begin(), edited.end(), token);
            if (held != edited.end())
                edited.erase(held);
            else if (edited.size() < 4)
                edited.push_back(token);
        }
        std::string range1;
        std::string range2;
        for (const std::string& t : ranges[0])
            range1 += (range1.empty() ? "" : ",") + t;
        for (const std::string& t : ranges[1])
            range2 += (range2.empty() ? "" : ",") + t;
        volatile bool stop = false;
        const LongedEvaluation fast = getEquity(range1, range2, walk.board, walk.dead, stop);
        const slow::Counts expected = slow::boardEquity(range1, range2, walk.board, walk.dead);
        SCOPED_TRACE("step " + std::to_string(step) + ": " + range1 + " vs " + range2);
        expectSameCounts(fast, expected);
    }
}

// Classes and single combinations (some holding a board or dead card), flush and straight draws, a class listed
// twice, on flops and a turn, with and without dead cards.
INSTANTIATE_TEST_SUITE_P(
    Walks, BoardEditWalkTest,
    ::testing::Values(BoardEditWalk{"Ks7d2c", "", {"AA", "KK", "AKs", "QQ", "7h6h", "AhKh", "KQo", "T9s", "22"}, 1},
                      BoardEditWalk{"Jh8h7h", "2c", {"AhKh", "99", "T9s", "QhJd", "JJ", "65s", "AKo", "8c8d"}, 2},
                      BoardEditWalk{"Ks7d2c5h", "Ah", {"AA", "KQs", "43s", "7h7c", "AhKs", "55", "T9o"}, 3},
                      BoardEditWalk{"Td9d3s", "QdJd", {"KQs", "87s", "AdKd", "TT", "J9o", "QQ", "8d7d"}, 4}));

std::string joinTokens(const std::vector<std::string>& tokens)
{
    std::string text;
    for (const std::string& t : tokens)
        text += (text.empty() ? "" : ",") + t;
    return text;
}

// A random flop or turn of a kind: 0 three cards of a suit, 1 paired, 2 two of a suit, 3 a turn on three of a suit.
std::string randomBoard(std::mt19937& random, int kind)
{
    const std::string ranks = "23456789TJQKA";
    const std::string suits = "dhsc";
    for (;;) {
        const char suit = suits[random() % 4];
        const char other = suits[(suits.find(suit) + 1 + random() % 3) % 4];
        auto card = [&](char s) { return std::string{ranks[random() % 13], s}; };
        std::string board = card(suit);
        board += kind == 1 ? std::string{board[0], other} : card(suit);
        board += card(kind == 0 || kind == 3 ? suit : other);
        if (kind == 3)
            board += card(suits[random() % 4]);
        if (__builtin_popcountll(getBoardFromNonSeperatedString(board)) * 2 == static_cast<int>(board.size()))
            return board;
    }
}

// Wide requests on many flops of one suit each keep their hands' counts, of no more than the budget's boards; a flop
// whose counts went is counted afresh and mended as before.
TEST(BoardEquity, HandCountsStayWithinTheirBudget)
{
    const std::string wide = "AA,KK,QQ,JJ,TT,99,88,AKs,AQs,AJs,KQs,QJs,JTs,T9s,AKo,AQo";
    const std::string narrow = "AA,KK";
    const char* ranks = "23456789TJQKA";
    for (int flop = 0; flop < 12; ++flop) {
        const std::string board =
            std::string{ranks[flop], 'h', ranks[(flop + 4) % 13], 'h', ranks[(flop + 9) % 13], 'h'};
        volatile bool stop = false;
        getEquity(wide, narrow, board, "", stop);
        EXPECT_LE(tallyforge::keptHandCountSets(), tallyforge::kKeptHandSets);
    }
    for (const std::string& range2 : {narrow + ",QQ", std::string("AA")}) {
        volatile bool stop = false;
        const LongedEvaluation fast = getEquity(wide, range2, "2h6hJh", "", stop);
        SCOPED_TRACE(range2);
        expectSameCounts(fast, slow::boardEquity(wide, range2, "2h6hJh", ""));
    }
}

// A player edits ranges on random flops and turns of every kind, with and without a dead card: classes and single
// combinations taken out and put in on either side, now and then a wide range in place of one side, both sides
// changed at once or the board changed (and changed back later). Every step is the plain loop's, whichever way it
// was counted: afresh, mended from the last request's pairs, or from the hands' counts of a request counted afresh.
TEST(BoardEquity, RandomEditsOnRandomBoardsAreExact)
{
    std::mt19937 random(20261);
    const std::string ranks = "AKQJT98765432";
    std::vector<std::string> classes;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        for (std::size_t j = i; j < ranks.size(); ++j) {
            if (i == j) {
                classes.push_back(std::string(2, ranks[i]));
            } else {
                classes.push_back(std::string{ranks[i], ranks[j], 's'});
                classes.push_back(std::string{ranks[i], ranks[j], 'o'});
            }
        }
    }
    auto randomToken = [&] {
        if (random() % 5 != 0)
            return classes[random() % classes.size()];
        const std::string suits = "dhsc";
        return std::string{ranks[random() % 13], suits[random() % 4], ranks[random() % 13], suits[random() % 4]};
    };
    for (int walk = 0; walk < 12; ++walk) {
        const std::string boards[2] = {randomBoard(random, walk % 4), randomBoard(random, (walk + 1) % 4)};
        std::string dead;
        while (walk % 2 == 1 && dead.empty()) {
            dead = std::string{ranks[random() % 13], "dhsc"[random() % 4]};
            if (getBoardFromNonSeperatedString(dead) &
                (getBoardFromNonSeperatedString(boards[0]) | getBoardFromNonSeperatedString(boards[1])))
                dead.clear();
        }
        int boardIndex = 0;
        std::vector<std::string> ranges[2];
        for (std::vector<std::string>& range : ranges)
            while (range.size() < 3 + random() % 4)
                range.push_back(randomToken());
        for (int step = 0; step < 20; ++step) {
            const unsigned choice = random() % 10;
            std::vector<std::string>& side = ranges[random() % 2];
            if (choice == 0) {
                side.clear(); // a wide range, counted hand by hand
                while (side.size() < 20 + random() % 10)
                    side.push_back(classes[random() % classes.size()]);
            } else if (choice == 1) {
                boardIndex = 1 - boardIndex;
            } else {
                for (std::vector<std::string>* edited : {&side, &ranges[random() % 2]}) {
                    if (!edited->empty() && random() % 3 != 0)
                        edited->erase(edited->begin() + static_cast<std::ptrdiff_t>(random() % edited->size()));
                    else
                        edited->push_back(randomToken());
                    if (choice > 3)
                        break; // most edits change one side
                }
            }
            const std::string range1 = joinTokens(ranges[0]);
            const std::string range2 = joinTokens(ranges[1]);
            const std::string& board = boards[boardIndex];
            volatile bool stop = false;
            const LongedEvaluation fast = getEquity(range1, range2, board, dead, stop);
            SCOPED_TRACE("walk " + std::to_string(walk) + " step " + std::to_string(step) + ": " + range1 + " vs " +
                         range2 + " on " + board + " dead " + dead);
            expectSameCounts(fast, slow::boardEquityValuedOnce(range1, range2, board, dead));
        }
    }
}

// Each flop keeps its last request even when it keeps no pair: a player going through many flops leaves no more
// than the budget's boards behind, and a flop asked again after its set went counts afresh to the same numbers.
TEST(BoardEquity, KeptBoardsStayWithinTheirBudget)
{
    const char* ranks = "23456789TJQKA";
    volatile bool stop = false;
    const LongedEvaluation first = getEquity("AA,KQs", "JTs,99", "2h7d9c", "", stop);
    for (int flop = 0; flop < 80; ++flop) {
        const std::string board = std::string{ranks[flop % 13], 'h'} + ranks[(flop / 13 + flop + 3) % 13] + "d" +
                                  ranks[(flop / 2 + 7) % 13] + "c";
        getEquity("AA,KQs", "JTs," + std::string(2, ranks[flop % 13]), board, "", stop);
        EXPECT_LE(tallyforge::keptTokenPairSets(), tallyforge::kKeptSets);
    }
    const LongedEvaluation again = getEquity("AA,KQs,QQ", "JTs,99", "2h7d9c", "", stop);
    const slow::Counts expected = slow::boardEquity("AA,KQs,QQ", "JTs,99", "2h7d9c", "");
    EXPECT_EQ(again.total, expected.total);
    EXPECT_EQ(again.wins1, expected.wins1);
    EXPECT_EQ(again.ties, expected.ties);
    EXPECT_GT(first.total, 0u);
}

// A player looks at wide ranges on a flop and its turn, then narrows them on the flop, widens one again and
// edits it: every answer is the plain loop's, whether it is mended from the request before or counted afresh.
TEST(BoardEquity, ANarrowRequestAfterAWideOneOnTheSameBoardIsExact)
{
    const std::string wide = "AA,KK,QQ,JJ,TT,77,22,AK,AQs,KQs,QJs,JTs,T9s,76s,A5s,K7o";
    const std::string narrow = "AA,KK,AKs,KQs";
    const struct
    {
        std::string range1;
        std::string range2;
        const char* board;
    } steps[] = {{wide, wide, "Kd7c2h"},   {wide, wide, "Kd7c2h5s"},         {narrow, narrow, "Kd7c2h"},
                 {narrow, wide, "Kd7c2h"}, {narrow + ",77", wide, "Kd7c2h"}, {narrow, narrow, "Kd7c2h5s"},
                 {wide, narrow, "Kd7c2h"}, {wide, narrow + ",JTs", "Kd7c2h"}};
    for (const auto& step : steps) {
        volatile bool stop = false;
        const LongedEvaluation fast = getEquity(step.range1, step.range2, step.board, "", stop);
        const slow::Counts expected = slow::boardEquity(step.range1, step.range2, step.board, "");
        SCOPED_TRACE(step.range1 + " vs " + step.range2 + " on " + step.board);
        expectSameCounts(fast, expected);
    }
}

// Without a board every board is played: the counts of the preflop form, also for hands sharing a card.
TEST(BoardEquity, AnEmptyBoardCountsAsEveryBoard)
{
    const struct
    {
        const char* range1;
        const char* range2;
        const char* dead;
    } cases[] = {{"4cTc", "4d6c", ""},
                 {"TdAd", "KsTd", ""},
                 {"AhKd,QQ", "KsTd,JJ", ""},
                 {"AhKd", "2c3c", "Qs"},
                 {"AKs,5h5d", "KsKh,T9s", "2c7d"}};
    for (const auto& c : cases) {
        volatile bool stop = false;
        const LongedEvaluation fast = getEquity(c.range1, c.range2, "", c.dead, stop);
        const slow::Counts expected = slow::preflopEquity(c.range1, c.range2, c.dead);
        SCOPED_TRACE(std::string(c.range1) + " vs " + c.range2 + " dead " + c.dead);
        expectSameCounts(fast, expected);
    }
}

TEST(BoardEquity, ADeadCardOnTheBoardIsRefused)
{
    const struct
    {
        const char* board;
        const char* dead;
    } cases[] = {{"2h7d9c", "7d"}, {"2h7d9c4s", "3c4s"}, {"2h7d9c4sAs", "Kd2h"}};
    for (const auto& c : cases) {
        volatile bool stop = false;
        try {
            getEquity("AA", "KK", c.board, c.dead, stop);
            ADD_FAILURE() << c.board << " dead " << c.dead << " was answered";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Invalid card.") << c.board << " dead " << c.dead;
        }
    }
}

TEST(BoardEquity, RiverShowdownsAreTheNonCollidingPairs)
{
    volatile bool stop = false;
    // AA has 6 combinations, KK 3 (Kh is on the board): every pair is one showdown, aces win.
    const LongedEvaluation r = getEquity("AA", "KK", "Kh7c4d3s2s", "", stop);
    EXPECT_EQ(r.total, 18u);
    EXPECT_EQ(r.wins1, 0u); // a set of kings beats the aces
    EXPECT_EQ(r.wins2, 18u);
    // Both play the board's straight.
    const LongedEvaluation tie = getEquity("AA", "KK", "5h6h7d8c9s", "", stop);
    EXPECT_EQ(tie.total, 36u);
    EXPECT_EQ(tie.ties, 36u);
}

TEST(BoardEquity, TurnGivesFortyFourLessTheDeadCardsPerPair)
{
    volatile bool stop = false;
    EXPECT_EQ(getEquity("AA", "KK", "2h7d9c4s", "", stop).total, 36u * 44u);
    EXPECT_EQ(getEquity("AA", "KK", "2h7d9c4s", "3c5c", stop).total, 36u * 42u);
}

TEST(BoardEquity, ACombinationHoldingABoardOrDeadCardPlaysNoShowdown)
{
    volatile bool stop = false;
    EXPECT_EQ(getEquity("AhKd", "QQ", "Ah7d9c4s", "", stop).total, 0u);
    EXPECT_EQ(getEquity("AhKd", "QQ", "2h7d9c4s", "Kd", stop).total, 0u);
}

TEST(BoardEquity, BadTextIsRejected)
{
    volatile bool stop = false;
    for (const char* board : {"2h7d9", "2h7x9c", "2h2h9c", "2h7d9c4s5s6s"})
        EXPECT_THROW(getEquity("AA", "KK", board, "", stop), std::runtime_error) << board;
    EXPECT_THROW(getEquity("AA", "KK", "2h7d9c", "3", stop), std::runtime_error);
    EXPECT_THROW(getEquity("ZZ", "KK", "2h7d9c", "", stop), std::runtime_error);
    try {
        getEquity("AA", "KK", "2h7d9c", "3", stop);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid card.");
    }
}

TEST(BoardEquity, ASetStopFlagEndsTheCall)
{
    volatile bool stop = true;
    EXPECT_THROW(getEquity("AA", "KK", "2h7d9c", "", stop), TerminationOccured);
}

TEST(BoardEquity, AStopFlagSetWhileRunningEndsTheCall)
{
    volatile bool stop = false;
    // All hands against all without a board, six dead cards (boards played): seconds of work, far longer than the
    // delay below.
    std::thread setter([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        __atomic_store_n(&stop, true, __ATOMIC_RELEASE);
    });
    std::string all;
    const std::string ranks = "AKQJT98765432";
    for (std::size_t i = 0; i < ranks.size(); ++i)
        for (std::size_t j = i; j < ranks.size(); ++j)
            all += std::string(all.empty() ? "" : ",") + ranks[i] + ranks[j];
    EXPECT_THROW(getEquity(all, all, "", "2c3d4h5s6c7d", stop), TerminationOccured);
    setter.join();
}

} // namespace

namespace {

TEST(BoardEquity, NoBoardEnumeratesEveryBoard)
{
    volatile bool stop = false;
    const LongedEvaluation r = getEquity("AA", "KK", "", "", stop);
    EXPECT_EQ(r.total, 61642944u);
    EXPECT_EQ(r.wins1, 50371344u);
    EXPECT_EQ(r.wins2, 10986372u);
    EXPECT_EQ(r.ties, 285228u);
}

TEST(BoardEquity, CallsInSeveralThreadsAtOnceKeepTheirOwnCounts)
{
    const std::vector<BoardCase> cases = {{"AA,KK,AKs", "QQ,JTs", "2h7d9c", ""},
                                          {"T9s,88", "AKo,AhAd", "Th9h2h", "2c"},
                                          {"AA", "KK", "", "2c"},
                                          {"JJ,AQs", "AK", "7c7d2s", ""}};
    std::vector<LongedEvaluation> alone;
    for (const BoardCase& c : cases) {
        volatile bool stop = false;
        alone.push_back(getEquity(c.range1, c.range2, c.board, c.dead, stop));
    }
    std::vector<LongedEvaluation> together(cases.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        threads.emplace_back([&, i] {
            volatile bool stop = false;
            together[i] = getEquity(cases[i].range1, cases[i].range2, cases[i].board, cases[i].dead, stop);
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(together[i].total, alone[i].total) << cases[i];
        EXPECT_EQ(together[i].wins1, alone[i].wins1) << cases[i];
        EXPECT_EQ(together[i].ties, alone[i].ties) << cases[i];
    }
}

} // namespace
