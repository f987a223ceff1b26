#include "preflop/class_pair_table.h"
#include "board_equity/equity_internal.h"
#include "board_equity/kept_token_pairs.h"
#include "expect_counts.h"
#include "text/range_text.h"
#include "slow_equity.h"

#include "tallyforge/Tallyforge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

using namespace tallyforge;

namespace {

LongedEvaluation preflop(const std::string& range1, const std::string& range2, const std::string& dead = "")
{
    volatile bool stop = false;
    return getEquity(range1, range2, dead, stop);
}

TEST(PreflopEquity, AcesAgainstKingsByHand)
{
    const LongedEvaluation r = preflop("AA", "KK");
    EXPECT_EQ(r.total, 61642944u);
    EXPECT_EQ(r.wins1, 50371344u);
    EXPECT_EQ(r.wins2, 10986372u);
    EXPECT_EQ(r.ties, 285228u);
    const LongedEvaluation reversed = preflop("KK", "AA");
    EXPECT_EQ(reversed.total, 61642944u);
    EXPECT_EQ(reversed.wins1, 10986372u);
    EXPECT_EQ(reversed.wins2, 50371344u);
    EXPECT_EQ(reversed.ties, 285228u);
    for (unsigned long long further : r.further)
        EXPECT_EQ(further, 0u);
}

TEST(PreflopEquity, TwoCharacterClassIsBothHalves)
{
    const LongedEvaluation both = preflop("AK", "QQ");
    LongedEvaluation halves = preflop("AKo", "QQ");
    halves += preflop("AKs", "QQ");
    EXPECT_EQ(both.total, (72u + 24u) * 1712304u);
    EXPECT_EQ(both.total, halves.total);
    EXPECT_EQ(both.wins1, halves.wins1);
    EXPECT_EQ(both.wins2, halves.wins2);
    EXPECT_EQ(both.ties, halves.ties);
}

// Entries of the table as figured independently of this library.
TEST(ClassPairTable, HoldsTheKnownEntries)
{
    struct Entry
    {
        const char* a;
        const char* b;
        std::uint32_t wins;
        std::uint32_t ties;
    };
    for (const Entry& e : {Entry{"AA", "AA", 223260, 9827304}, Entry{"AA", "AKs", 17924040, 258036},
                           Entry{"AA", "AKo", 57028332, 811116}, Entry{"AA", "KK", 50371344, 285228},
                           Entry{"AKs", "AKo", 2941344, 37260912}, Entry{"AKs", "QQ", 18834720, 178116},
                           Entry{"AKo", "22", 57996648, 760500}, Entry{"A2s", "22", 7638792, 323928},
                           Entry{"22", "22", 214008, 9845808}}) {
        const int a = classIndexOfToken(e.a);
        const int b = classIndexOfToken(e.b);
        ASSERT_LE(a, b);
        const ClassPairEntry& entry = classPairTable[classPairPosition(a, b)];
        EXPECT_EQ(entry.wins, e.wins) << e.a << " " << e.b;
        EXPECT_EQ(entry.ties, e.ties) << e.a << " " << e.b;
    }
}

// A sample of entries played out pair by pair and board by board (classes with few combinations).
TEST(ClassPairTable, SampleMatchesDirectEnumeration)
{
    for (const auto& pair :
         {std::pair<const char*, const char*>{"T9s", "54s"}, {"A5s", "A4s"}, {"77", "76s"}, {"J8s", "J8s"}}) {
        const int a = classIndexOfToken(pair.first);
        const int b = classIndexOfToken(pair.second);
        const ClassPairEntry& entry = classPairTable[classPairPosition(std::min(a, b), std::max(a, b))];
        const slow::Counts expected =
            slow::preflopEquity(a <= b ? pair.first : pair.second, a <= b ? pair.second : pair.first, "");
        EXPECT_EQ(entry.wins, expected.wins1) << pair.first << " " << pair.second;
        EXPECT_EQ(entry.ties, expected.ties) << pair.first << " " << pair.second;
        EXPECT_EQ(classPairComboCount(a, b) * kBoardsPerHandPair, expected.total);
    }
}

// Every entry splits evenly over the combinations of either class, as renaming suits requires.
TEST(ClassPairTable, EntriesAreConsistent)
{
    for (int a = 0; a < kHandClassCount; ++a) {
        for (int b = a; b < kHandClassCount; ++b) {
            const ClassPairEntry& entry = classPairTable[classPairPosition(a, b)];
            const std::uint64_t total = classPairComboCount(a, b) * kBoardsPerHandPair;
            ASSERT_LE(std::uint64_t{entry.wins} + entry.ties, total);
            for (int combos : {classComboCount(handClassAt(a)), classComboCount(handClassAt(b))}) {
                ASSERT_EQ(entry.wins % combos, 0u) << a << " " << b;
                ASSERT_EQ(entry.ties % combos, 0u) << a << " " << b;
            }
        }
    }
}

// For every rank of the dead card (in a different suit each time), class against class from the dead-card table
// gives exactly the counts of the boards holding it played out.
TEST(ClassPairDeadCardTable, EveryRankMatchesPlayedBoards)
{
    const std::vector<std::string> classes1 = splitRangeClasses("AA,AKs,T9o,55,72o");
    const std::vector<std::string> classes2 = splitRangeClasses("KK,A5s,QJo,T9s,55");
    volatile bool stop = false;
    for (int rank = 0; rank < kRankCount; ++rank) {
        const BoardType dead = BoardType{1} << (13 * (rank % 4) + rank);
        const auto fromTable = preflopShowdownsByToken(classes1, classes2, dead, stop, PreflopMethod::Cheapest);
        const auto played =
            preflopShowdownsByToken(classes1, classes2, dead, stop, PreflopMethod::AllLessBoardsWithDead);
        for (std::size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(fromTable[i].total, played[i].total) << "rank " << rank << " token " << i;
            EXPECT_EQ(fromTable[i].wins1, played[i].wins1) << "rank " << rank << " token " << i;
            EXPECT_EQ(fromTable[i].wins2, played[i].wins2) << "rank " << rank << " token " << i;
            EXPECT_EQ(fromTable[i].ties, played[i].ties) << "rank " << rank << " token " << i;
        }
    }
}

// A single combination against a whole class over the boards holding a dead card is a share of a dead-suit
// table entry: for every rank of the first dead card (in a different suit each time), with a second dead card,
// combinations of every part (a pair or suited class with a card of the dead card's suit or without, an offsuit
// class with its higher, its lower or neither card of it) against classes, on either side, as the boards holding
// a dead card played out give them. Only one side holds combinations, so no board of all is played.
TEST(ClassPairDeadSuitTable, EveryRankAndPartMatchesPlayedBoards)
{
    const std::string ranks = "23456789TJQKA";
    const std::string suits = "cdhs";
    volatile bool stop = false;
    for (int rank = 0; rank < kRankCount; ++rank) {
        const std::string s(1, suits[rank % 4]);
        const std::string t(1, suits[(rank + 1) % 4]);
        const std::string u(1, suits[(rank + 2) % 4]);
        const std::string dead = ranks[rank] + s + ranks[(rank + 6) % kRankCount] + t;
        // Classes of ranks no dead card has: no hand of theirs is taken away as a combination.
        auto rankAbove = [&](int steps) { return std::string(1, ranks[(rank + steps) % kRankCount]); };
        const std::string classes = rankAbove(2) + rankAbove(2) + "," + rankAbove(3) + rankAbove(4) + "s," +
                                    rankAbove(2) + rankAbove(5) + "o";
        const std::string combinations = "J" + s + "J" + t + ",J" + t + "J" + u + ",8" + s + "7" + s + ",8" + t + "7" +
                                         t + ",A" + s + "3" + t + ",A" + t + "3" + s + ",A" + t + "3" + u;
        for (const auto& [range1, range2] : {std::pair{classes, combinations}, std::pair{combinations, classes}}) {
            SCOPED_TRACE(range1 + " vs " + range2 + " dead " + dead);
            const auto fromTables = preflopShowdownsByToken(splitRangeClasses(range1), splitRangeClasses(range2),
                                                            getBoardFromNonSeperatedString(dead), stop,
                                                            PreflopMethod::Cheapest);
            const auto played = preflopShowdownsByToken(splitRangeClasses(range1), splitRangeClasses(range2),
                                                        getBoardFromNonSeperatedString(dead), stop,
                                                        PreflopMethod::AllLessBoardsWithDead);
            ASSERT_EQ(fromTables.size(), played.size());
            for (std::size_t i = 0; i < played.size(); ++i) {
                EXPECT_EQ(fromTables[i].total, played[i].total) << "token " << i;
                EXPECT_EQ(fromTables[i].wins1, played[i].wins1) << "token " << i;
                EXPECT_EQ(fromTables[i].wins2, played[i].wins2) << "token " << i;
                EXPECT_EQ(fromTables[i].ties, played[i].ties) << "token " << i;
            }
        }
    }
}

TEST(HandClasses, ComboPairCountsMatchCounting)
{
    for (int a = 0; a < kHandClassCount; ++a) {
        for (int b = 0; b < kHandClassCount; ++b) {
            int disjoint = 0;
            for (std::uint16_t h1 : handsOfClass(a))
                for (std::uint16_t h2 : handsOfClass(b))
                    disjoint += (handCards(h1).mask & handCards(h2).mask) == 0;
            ASSERT_EQ(classPairComboCount(a, b), disjoint) << a << " " << b;
            // Without each card (the count by shares of the pairs holding it).
            for (int card = 0; card < kDeckSize; ++card) {
                int without = 0;
                for (std::uint16_t h1 : handsOfClass(a))
                    for (std::uint16_t h2 : handsOfClass(b))
                        without += ((handCards(h1).mask | handCards(h2).mask) >> card & 1) == 0 &&
                                   (handCards(h1).mask & handCards(h2).mask) == 0;
                ASSERT_EQ(classPairComboCountWithout(a, b, card), without) << a << " " << b << " card " << card;
            }
        }
    }
    EXPECT_EQ(classIndexOfToken("AA"), 0);
    EXPECT_EQ(classIndexOfToken("KK"), 14);
    EXPECT_EQ(classIndexOfToken("22"), 168);
    EXPECT_EQ(classIndexOfToken("AKs"), 1);
    EXPECT_EQ(classIndexOfToken("A2s"), 12);
    EXPECT_EQ(classIndexOfToken("AKo"), 13);
    EXPECT_EQ(classIndexOfToken("32o"), 167);
}

struct PreflopCase
{
    const char* range1;
    const char* range2;
    const char* dead;
};

std::ostream& operator<<(std::ostream& out, const PreflopCase& c)
{
    return out << c.range1 << " vs " << c.range2 << " dead " << c.dead;
}

class PreflopAgainstPlainLoop : public ::testing::TestWithParam<PreflopCase>
{
};

// Both ways of counting with dead cards, token by token, and the exported total (twice).
TEST_P(PreflopAgainstPlainLoop, CountsAreExactlyThoseOfThePlainLoop)
{
    const PreflopCase& c = GetParam();
    const std::vector<slow::Counts> expected = slow::preflopEquityByToken(c.range1, c.range2, c.dead);
    slow::Counts sum;
    for (const slow::Counts& t : expected) {
        sum.total += t.total;
        sum.wins1 += t.wins1;
        sum.wins2 += t.wins2;
        sum.ties += t.ties;
    }
    expectSameCounts(preflop(c.range1, c.range2, c.dead), sum);
    expectSameCounts(preflop(c.range1, c.range2, c.dead), sum); // again, from the boards the first call kept

    volatile bool stop = false;
    for (PreflopMethod method :
         {PreflopMethod::Cheapest, PreflopMethod::BoardsWithoutDead, PreflopMethod::AllLessBoardsWithDead}) {
        const auto byToken = preflopShowdownsByToken(splitRangeClasses(c.range1), splitRangeClasses(c.range2),
                                                     getBoardFromNonSeperatedString(c.dead), stop, method);
        ASSERT_EQ(byToken.size(), expected.size());
        for (std::size_t i = 0; i < byToken.size(); ++i) {
            EXPECT_EQ(byToken[i].total, expected[i].total) << "token " << i;
            EXPECT_EQ(byToken[i].wins1, expected[i].wins1) << "token " << i;
            EXPECT_EQ(byToken[i].wins2, expected[i].wins2) << "token " << i;
            EXPECT_EQ(byToken[i].ties, expected[i].ties) << "token " << i;
        }
    }
}

// One dead card, two dead cards (hands holding one dead card meeting hands holding the other), three dead cards
// (boards holding any of them made from three starting cards, two suits renamed only with each other), single
// combinations against classes (table shares) and against each other, repeated and overlapping tokens; one dead
// card of a rank both sides hold. Single combinations against each other with dead cards of their ranks and suits
// (one, two, three); classes whose hands hold different dead cards on both sides, met over the boards holding the
// third. Without dead cards, tokens listed twice on either side. Four dead cards: of both sides' ranks, with three of
// a suit beside suited hands of it, four of one suit. Five dead cards. Four and five dead cards of one suit beside
// single combinations and classes holding none, one or two cards of it.
INSTANTIATE_TEST_SUITE_P(
    Paths, PreflopAgainstPlainLoop,
    ::testing::Values(PreflopCase{"AA", "KK", "2c"}, PreflopCase{"QQ,T9s", "JTs", "Tc"},
                      PreflopCase{"AKs", "QQ", "2c3d"}, PreflopCase{"AhKd", "QQ", ""},
                      PreflopCase{"66", "AsKs,7h7d", ""}, PreflopCase{"AhKd,QsQc", "QhJh", ""},
                      PreflopCase{"AhKd", "QsQc", "2h"}, PreflopCase{"KK,KK", "AhAd", ""},
                      PreflopCase{"AhKd,QQ", "JJ,Qc2d", "Qh"}, PreflopCase{"22,AKs", "33,2h3h", "2c3d"},
                      PreflopCase{"T9s,8h8d", "98s,T9s", "9c"}, PreflopCase{"JJ,A5s", "77,AhKd", "2c7h7s"},
                      PreflopCase{"AKo,K2s", "KK,72s", "Kd"}, PreflopCase{"QsTh", "7h9c", "Qd"},
                      PreflopCase{"QsTh", "7h9c", "Qd9sTc"}, PreflopCase{"QsTh,AhKd,5c5d", "7h9c,JsJd,As2s", "Kc9d"},
                      PreflopCase{"AsJc", "Q2o,AQs", "TdQs"}, PreflopCase{"AA,QhJh", "KK,Kc2c", "AhKd2s"},
                      PreflopCase{"AKs,QhJh,9s9d", "AKo,Js9s,QQ", "AhJsQd"},
                      PreflopCase{"AhKd,QsQc,AhKd", "QhJh,JJ,QhJh", ""},
                      PreflopCase{"AA,KQs", "KK,QhJh", "AhKd2s7c"}, PreflopCase{"T9s,8h8d", "98s,Th9h", "9c8d2h3h"},
                      PreflopCase{"JdTd", "9d8d", "Qd7d6d2d"}, PreflopCase{"AKs,Ah2h", "A2s,QhJh", "Kh9h4h2c"},
                      PreflopCase{"AKs,QQ", "Qh9h,A2s", "Kh9d4h2c7h"}, PreflopCase{"JdTd", "9d8d", "Qd7d6d2d3d"},
                      PreflopCase{"AKs,Ac5c,QQ", "KQs,Tc8c,7c7d,Ks9d", "Jc6c2c9c"},
                      PreflopCase{"AKo,Kc9d,66", "Qc5c,QJs,T9o", "Jc6c2c9cAc"},
                      PreflopCase{"AsKs,AhKh,AdKd,AcKc,AsKh,QsQh,QsQd,QhQd,Ts9s", "KsQs,KhQd,9h9d,99,AQs", "Kc9h"},
                      PreflopCase{"AsAh,AsAd,AhAd,AsKs,AdKc,JsTs,JhTh,5h4h", "KhQh,Ac5c,TsTh,KQs,T9s", "Kc9h5d"}));

// Seeded random dead cards (one to five) and small ranges of classes and single combinations, some of the dead
// cards' ranks and suits: the cheapest way, token by token, gives the plain loop's counts.
TEST(PreflopEquity, RandomDeadCardsAndRangesMatchThePlainLoop)
{
    const std::vector<std::string> pool = {"AKs", "KQs", "T9s", "76s", "QQ", "AhKd", "QsTh", "9h8h", "JdTd", "7c7d",
                                           "Ks2s", "Ad5c"};
    const std::string ranks = "AKQT98765";
    const std::string suits = "cdhs";
    std::mt19937 random(2076);
    volatile bool stop = false;
    for (int round = 0; round < 10; ++round) {
        std::string dead;
        for (int k = 0; k <= round % 5; ++k) {
            std::string card;
            do
                card = std::string{ranks[random() % ranks.size()], suits[random() % (round % 2 == 0 ? 1 : 4)]};
            while (dead.find(card) != std::string::npos);
            dead += card;
        }
        const std::string range1 = pool[random() % pool.size()];
        const std::string range2 = pool[random() % pool.size()] + "," + pool[random() % pool.size()];
        SCOPED_TRACE(range1 + " vs " + range2 + " dead " + dead);
        const std::vector<slow::Counts> expected = slow::preflopEquityByToken(range1, range2, dead);
        const auto byToken = preflopShowdownsByToken(splitRangeClasses(range1), splitRangeClasses(range2),
                                                     getBoardFromNonSeperatedString(dead), stop);
        ASSERT_EQ(byToken.size(), expected.size());
        for (std::size_t i = 0; i < byToken.size(); ++i)
            expectSameCounts(toEvaluation(byToken[i]), expected[i]);
    }
}

// Two dead cards: class against class over the boards holding one is kept per dead cards and side-2 classes. A
// request reads what an earlier one played (side-2 tokens in another order, side-1 classes added, repeated or
// dropped) and plays only the rest; a third dead card makes another set. Other side-2 classes mend a kept count
// by the classes added (wider) or taken away (narrower), played or read from kept parts, also for a side-1
// class counted before against other opponents only. Every answer exactly the plain loop's.
TEST(PreflopEquity, TwoDeadCardsReuseWhatEarlierRequestsPlayed)
{
    const PreflopCase sequence[] = {{"AKs", "JJ,QQ", "4h5s"},
                                    {"AKs,KQs", "QQ,JJ", "4h5s"},
                                    {"KQs,AKs,KQs", "JJ,QQ", "4h5s"},
                                    {"KQs", "JJ,QQ", "4h5sQh"},
                                    {"KQs,T9s", "JJ,QQ,QhQd", "4h5s"},
                                    {"AKs,KQs", "QQ", "4h5s"},
                                    {"AKs", "QQ,QQ", "4h5s"},
                                    {"AKs", "JJ,QQ,TT", "4h5s"},
                                    {"AKs", "JJ,TT", "4h5s"},
                                    {"T9s", "JJ,QQ,99", "4h5s"},
                                    {"AKs", "TT,99", "4h5s"}};
    volatile bool stop = false;
    for (const PreflopCase& c : sequence) {
        const std::vector<slow::Counts> expected = slow::preflopEquityByToken(c.range1, c.range2, c.dead);
        const auto byToken = preflopShowdownsByToken(splitRangeClasses(c.range1), splitRangeClasses(c.range2),
                                                     getBoardFromNonSeperatedString(c.dead), stop);
        ASSERT_EQ(byToken.size(), expected.size()) << c;
        slow::Counts sum;
        for (std::size_t i = 0; i < byToken.size(); ++i) {
            expectSameCounts(toEvaluation(byToken[i]), expected[i]);
            sum.total += expected[i].total;
            sum.wins1 += expected[i].wins1;
            sum.wins2 += expected[i].wins2;
            sum.ties += expected[i].ties;
        }
        expectSameCounts(preflop(c.range1, c.range2, c.dead), sum);
    }
}

// Range 1 edited against the same side-2 classes: from the second request on, the boards holding several dead
// cards are played once for every hand and read by class, also for classes holding a dead card and for a class
// both sides hold. Two dead cards (one set of boards) and three (three pairs added, the three taken away).
TEST(PreflopEquity, ClassesAddedAgainstTheSameOpponentsReadTheBoardsHoldingSeveralDeadCards)
{
    for (const char* dead : {"9c5h", "2c3d4h"}) {
        const char* range2 = "33,A4s,95s";
        volatile bool stop = false;
        for (const char* range1 : {"AA", "32s,KK", "99,A5s"}) {
            const PreflopCase c{range1, range2, dead};
            const std::vector<slow::Counts> expected = slow::preflopEquityByToken(c.range1, c.range2, c.dead);
            const auto byToken = preflopShowdownsByToken(splitRangeClasses(c.range1), splitRangeClasses(c.range2),
                                                         getBoardFromNonSeperatedString(c.dead), stop);
            ASSERT_EQ(byToken.size(), expected.size()) << c;
            for (std::size_t i = 0; i < byToken.size(); ++i) {
                SCOPED_TRACE(testing::PrintToString(c) + ", token " + std::to_string(i));
                expectSameCounts(toEvaluation(byToken[i]), expected[i]);
            }
        }
    }
}

struct EditWalk
{
    const char* dead;
    std::vector<std::string> pool; // tokens a range takes or gives up, many sharing a rank or a card with the dead
    unsigned seed;
};

std::ostream& operator<<(std::ostream& out, const EditWalk& w)
{
    return out << "dead " << w.dead << " seed " << w.seed;
}

std::string joinedTokens(const std::vector<std::string>& tokens)
{
    std::string text;
    for (const std::string& t : tokens)
        text += (text.empty() ? "" : ",") + t;
    return text;
}

class PreflopEditWalk : public ::testing::TestWithParam<EditWalk>
{
};

// A player's edits in random order: each step adds a token of the pool to one range or drops one, and every
// answer, token by token and whole, is that of the plain loop. Earlier requests' kept counts are read and mended
// on the way.
TEST_P(PreflopEditWalk, EveryStepIsExact)
{
    const EditWalk& walk = GetParam();
    std::mt19937 random(walk.seed);
    std::vector<std::string> ranges[2] = {{walk.pool[0]}, {walk.pool[1]}};
    volatile bool stop = false;
    for (int step = 0; step < 8; ++step) {
        std::vector<std::string>& edited = ranges[random() % 2];
        const std::string& token = walk.pool[random() % walk.pool.size()];
        const auto held = std::find(edited.begin(), edited.end(), token);
        if (held != edited.end() && edited.size() > 1)
            edited.erase(held);
        else if (edited.size() < 3)
            edited.push_back(token);
        const std::string range1 = joinedTokens(ranges[0]);
        const std::string range2 = joinedTokens(ranges[1]);
        const std::vector<slow::Counts> expected = slow::preflopEquityByToken(range1, range2, walk.dead);
        const auto byToken = preflopShowdownsByToken(splitRangeClasses(range1), splitRangeClasses(range2),
                                                     getBoardFromNonSeperatedString(walk.dead), stop);
        ASSERT_EQ(byToken.size(), expected.size());
        slow::Counts sum;
        for (std::size_t i = 0; i < byToken.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(step) + ": " + range1 + " vs " + range2 + ", token " +
                         std::to_string(i));
            expectSameCounts(toEvaluation(byToken[i]), expected[i]);
            sum.total += expected[i].total;
            sum.wins1 += expected[i].wins1;
            sum.wins2 += expected[i].wins2;
            sum.ties += expected[i].ties;
        }
        SCOPED_TRACE("step " + std::to_string(step) + ": " + range1 + " vs " + range2);
        expectSameCounts(preflop(range1, range2, walk.dead), sum);
    }
}

// Two and three dead cards; classes of a dead card's rank on both sides (hands holding one dead card meeting hands
// holding another), single combinations holding a dead card or not, a class both sides hold. Single combinations and
// classes added, removed and added again on both sides without dead cards, with one of their rank, and with three of
// the ranges' ranks (hands holding different dead cards on both sides); four dead cards of the ranges' ranks. Three
// dead cards of three suits and of both ranges' ranks: offsuit and suited classes of the same ranks one after another,
// whose hands of the same ranks in other suits share their counts. Four and five dead cards of one suit. Single
// combinations of one class beside each other and their class, with three dead cards of their ranks; and with four
// dead cards of one suit (combinations whose suits play the same part against them, one holding a card of it). Five
// dead cards of three suits, single combinations and classes of mixed ranges, whose boards holding three to five of
// them are counted by ranks or pair by pair as they cost.
INSTANTIATE_TEST_SUITE_P(
    DeadCards, PreflopEditWalk,
    ::testing::Values(EditWalk{"9c5h", {"95s", "T9s", "55", "AhKd", "9d5d", "A5s", "KQs", "9h8h", "5s5d"}, 1},
                      EditWalk{"9c5h", {"98s", "A5s", "99", "5c4c", "T9s", "KQs", "9s8s"}, 2},
                      EditWalk{"2c3d4h", {"32s", "A4s", "44", "4c3c", "Ah2h", "KQs", "43s", "A2s"}, 3},
                      EditWalk{"Ks7s", {"KQs", "76s", "Ks7d", "77", "AhKh", "JTs"}, 4},
                      EditWalk{"", {"QsTh", "7h9c", "AhKd", "AQs", "KK", "AsJc", "T9s", "Kd9d"}, 5},
                      EditWalk{"Qd", {"QsTh", "7h9c", "QJs", "AQs", "Qh9h", "T9s", "9c9d"}, 6},
                      EditWalk{"AhKd2s", {"AA", "KK", "AhQs", "Kc2c", "A2s", "QhJh", "AKs", "Ks2d"}, 7},
                      EditWalk{"Td9hQc", {"QsTh", "7h9c", "QJs", "T9s", "9s9d", "AQs", "JhTh"}, 8},
                      EditWalk{"AhKd2s7c", {"AKs", "KK", "AhQs", "Kc2c", "72s", "QhJh", "7d7s"}, 9},
                      EditWalk{"AdKcQh", {"KQo", "AQo", "KQs", "AQs", "QJs", "KJo", "AKo", "QQ", "AsQs"}, 10},
                      EditWalk{"AdKcQh", {"AKo", "QJo", "KQo", "KQs", "AQs", "JJ", "KK", "QhJh"}, 11},
                      EditWalk{"Jh6h2h9h", {"KQs", "AhTh", "QQ", "Kh8d", "T9s", "A5o", "7h7d"}, 12},
                      EditWalk{"Jc6c2c9cAc", {"KQs", "Kc8c", "QQ", "AKo", "T9s", "Qc5d", "7c7d"}, 13},
                      EditWalk{"Kc9h5d", {"AsKs", "AhKh", "AKs", "KsQs", "KhQd", "9s9d", "Ts9s", "Ad5d", "QQ"}, 14},
                      EditWalk{"Ac8c5c3c", {"AsAh", "KcQc", "AhAd", "KsQs", "KhQh", "KQs", "7c7d", "Kd9d", "AdAs"}, 15},
                      EditWalk{"Jc6c2c9c", {"KsQs", "AhAd", "KhQh", "QcJd", "AsAh", "KQo", "7h7d", "Ac5c"}, 16},
                      EditWalk{"QcTh5h8d2s", {"AhQd", "KQs", "98s", "Kd9d", "AhKd", "JJ", "7h6h", "Ts9s"}, 17}));

// Every class against a wide range under one dead card after another: the oldest dead cards' pairs go, the pairs
// kept stay within the budget, and a request whose pairs went counts them again to the same numbers.
TEST(PreflopEquity, KeptPairsStayWithinTheirBudget)
{
    std::string everyClass;
    const std::string ranks = "AKQJT98765432";
    for (std::size_t i = 0; i < ranks.size(); ++i)
        for (std::size_t j = i; j < ranks.size(); ++j)
            everyClass += (everyClass.empty() ? "" : ",") + std::string{ranks[i], ranks[j]};
    const std::vector<std::string> classes1 = splitRangeClasses(everyClass);
    const std::vector<std::string> classes2 =
        splitRangeClasses("AA,KK,QQ,JJ,TT,99,88,77,66,55,44,33,22,AKs,AQs,AJs,ATs,A9s,A8s,A7s,A6s,A5s,A4s,A3s,A2s,KQs,"
                          "KJs,KTs,K9s,QJs,QTs,JTs,AKo,AQo,AJo,ATo,KQo,KJo");
    volatile bool stop = false;
    std::vector<ShowdownTally> first;
    for (int card = 0; card < 24; ++card) {
        const auto byToken = preflopShowdownsByToken(classes1, classes2, BoardType{1} << card, stop);
        if (card == 0)
            first = byToken;
        EXPECT_LE(keptTokenPairCount(), kKeptTokenPairs);
    }
    const auto again = preflopShowdownsByToken(classes1, classes2, BoardType{1}, stop);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].total, first[i].total) << classes1[i];
        EXPECT_EQ(again[i].wins1, first[i].wins1) << classes1[i];
        EXPECT_EQ(again[i].ties, first[i].ties) << classes1[i];
    }
}

// A request stopped while its pairs are counted keeps none of them: asked again, every pair is counted whole, as the
// boards without a dead card played give it.
TEST(PreflopEquity, AStopWhileCountingKeepsNoPairHalfCounted)
{
    const std::vector<std::string> classes1 = splitRangeClasses("AA,KK,QQ,AKs,T9s,87s,AhQd");
    const std::vector<std::string> classes2 = splitRangeClasses("TT,99,88,77,AQs,AJs,ATs,KQs,KJs,QJs,Ks9s");
    const BoardType dead = getBoardFromNonSeperatedString("4h5s9d");
    volatile bool stop = false;
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        __atomic_store_n(&stop, true, __ATOMIC_RELEASE);
    });
    try {
        preflopShowdownsByToken(classes1, classes2, dead, stop);
    } catch (const TerminationOccured&) {
    }
    stopper.join();
    stop = false;
    const auto counted = preflopShowdownsByToken(classes1, classes2, dead, stop);
    const auto played = preflopShowdownsByToken(classes1, classes2, dead, stop, PreflopMethod::BoardsWithoutDead);
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(counted[i].total, played[i].total) << classes1[i];
        EXPECT_EQ(counted[i].wins1, played[i].wins1) << classes1[i];
        EXPECT_EQ(counted[i].ties, played[i].ties) << classes1[i];
    }
}

// Ranges wide enough that the parts holding dead cards of one suit go by ranks, where that suit's flushes are counted
// once for all the parts holding one of its dead cards and once for those holding several: three, four and five dead
// cards of one suit, three or four beside one of another, three alone (where only the parts holding several are walked
// together). Hands holding one or two dead cards, suited hands of the dead cards' suit and single combinations on both
// sides. Each token's counts are those of the boards without dead cards played one by one.
TEST(PreflopEquity, DeadCardsOfOneSuitCountedOnceForTheirPartsMatchPlayedBoards)
{
    struct Case
    {
        const char* range1;
        const char* range2;
        const char* dead;
    };
    const char* mixed1 = "AhKd,KQs,JJ,A5s,76s,AJo,Tc9c,5h4h,62s,QsTh,8c8d,KhQc,Ac5c";
    const char* mixed2 = "AA,KK,99,66,22,AKs,AQs,A9s,A6s,A2s,KJs,K9s,QJs,JTs,AKo,AJo,KQo,Kd9d,QcJc,7c6d,5s5c,7h6h,Jh9h";
    // Fewer single combinations: one part holding one dead card goes pair by pair, the other four by ranks.
    const Case cases[] = {{mixed1, mixed2, "Jc6c2c9c"},
                          {mixed1, mixed2, "Jc6c2c9cAc"},
                          {mixed1, mixed2, "Kh9h4h2h7c"},
                          {mixed1, mixed2, "Jc6c2c9d"},
                          {mixed1, mixed2, "Kh9h4h"},
                          {"AhKd,KQs,JJ,A5s,76s,AJo,Tc9c,5h4h,62s",
                           "AA,KK,99,66,22,AKs,AQs,A9s,A6s,A2s,KJs,K9s,QJs,JTs,AKo,AJo,KQo,Kd9d,QcJc,7c6d",
                           "Jc6c2c9cKc"}};
    volatile bool stop = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.range1) + " vs " + c.range2 + " dead " + c.dead);
        const std::vector<std::string> classes1 = splitRangeClasses(c.range1);
        const std::vector<std::string> classes2 = splitRangeClasses(c.range2);
        const BoardType dead = getBoardFromNonSeperatedString(c.dead);
        const auto counted = preflopShowdownsByToken(classes1, classes2, dead, stop);
        const auto played = preflopShowdownsByToken(classes1, classes2, dead, stop, PreflopMethod::BoardsWithoutDead);
        ASSERT_EQ(counted.size(), played.size());
        for (std::size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(counted[i].total, played[i].total) << classes1[i];
            EXPECT_EQ(counted[i].wins1, played[i].wins1) << classes1[i];
            EXPECT_EQ(counted[i].wins2, played[i].wins2) << classes1[i];
            EXPECT_EQ(counted[i].ties, played[i].ties) << classes1[i];
        }
    }
}

TEST(PreflopEquity, OneDeadCardCountsOnlyBoardsWithoutIt)
{
    // Only the total is cheap to know by hand: 36 pairs, C(47, 5) boards each.
    EXPECT_EQ(preflop("AA", "KK", "2c").total, 36u * 1533939u);
    // A dead ace leaves 3 combinations of aces.
    EXPECT_EQ(preflop("AA", "KK", "Ac").total, 18u * 1533939u);
}

TEST(PreflopEquity, ClassTokensAreCheckedAndNormalised)
{
    volatile bool stop = false;
    for (const char* bad : {"ZZ", " QQ", "qq", "ak", "AKs,1A", "AX"}) {
        try {
            getEquity(bad, "KK", "", stop);
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Invalid card.") << bad;
        }
    }
    const LongedEvaluation aks = preflop("AKs", "QQ");
    EXPECT_EQ(preflop("KAs", "QQ").wins1, aks.wins1);
    EXPECT_EQ(preflop("QQx", "AKs").total, aks.total);
    EXPECT_EQ(preflop("QQs", "AKs").wins2, aks.wins1);
    // Tokens of another length count nothing, as in the range expansion.
    EXPECT_EQ(preflop("AKs,A,AKsAK", "QQ").total, aks.total);
    EXPECT_EQ(preflop("", "QQ").total, 0u);
}

TEST(PreflopEquity, StopFlagIsPolledOnlyWhileEnumerating)
{
    volatile bool stop = true;
    EXPECT_EQ(getEquity("AA,KK", "QQ", "", stop).total, 72u * 1712304u); // table only
    EXPECT_THROW(getEquity("AA", "KK", "2c", stop), TerminationOccured);
    EXPECT_THROW(getEquity("AhKd", "QsQc", "", stop), TerminationOccured);
    EXPECT_THROW(getEquity("AhKd", "QQ", "", stop), TerminationOccured);
    EXPECT_THROW(getEquity("AhAd", "AhKd", "", stop), TerminationOccured); // colliding pairs are still pairs
    EXPECT_EQ(getEquity("AhKd", "QQ", "QhQdQs", stop).total, 0u);          // every queen pair is dead
}

TEST(PreflopEquity, TokenResultsAddUpToTheWhole)
{
    volatile bool stop = false;
    const std::vector<std::string> classes1 = {"AA", "AhKd", "T9s"};
    const std::vector<std::string> classes2 = {"KK", "QsQc", "AKo"};
    const auto byToken = preflopShowdownsByToken(classes1, classes2, 0, stop);
    ASSERT_EQ(byToken.size(), 3u);
    const LongedEvaluation whole = preflop("AA,AhKd,T9s", "KK,QsQc,AKo");
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < byToken.size(); ++i) {
        const LongedEvaluation one = preflop(classes1[i], "KK,QsQc,AKo");
        EXPECT_EQ(byToken[i].total, one.total);
        EXPECT_EQ(byToken[i].wins1, one.wins1);
        total += one.total;
    }
    EXPECT_EQ(whole.total, total);
}

} // namespace
