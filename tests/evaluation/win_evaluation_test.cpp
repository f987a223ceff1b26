/*
 * Checks win, tie and loss counts, given per hand and per strength category, against a slow
 * enumeration and against getEquity. slowCountsByHand plays out the pairs of combinations, while
 * countsOf and sumOf bring the library's different results into one Counts form so that they
 * compare directly. With a board the by-hand call gives a record per combination; without one it
 * gives a record per class or single hand. The DetailWinEvaluation tests split the same showdowns
 * by key and tie them back to equity and to the by-hand records.
 */
#include "boards/boards.h"
#include "text/cards_internal.h"
#include "evaluations/hand_detail.h"
#include "hand_strength_test_util.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tallyforge;
namespace B = HandStrengthBit;

namespace {

// Holds only whole numbers seen from the first player, so comparisons are exact and need no float
// tolerance.
struct Counts
{
    std::uint64_t total = 0, wins = 0, ties = 0, losses = 0;
    bool operator==(const Counts& o) const
    {
        return total == o.total && wins == o.wins && ties == o.ties && losses == o.losses;
    }
};

// GoogleTest uses this operator to print both sides when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Counts& c)
{
    return out << c.total << " (" << c.wins << " won, " << c.ties << " tied, " << c.losses << " lost)";
}

Counts countsOf(const WinEvaluationByHand& record)
{
    return {record.total, record.wins, record.ties, record.losses};
}

// The plain rule: every pair of combinations sharing no card, with every completion avoiding both.
std::vector<Counts> slowCountsByHand(const std::string& range1, const std::string& range2, const std::string& board,
                                     const std::string& dead)
{
    const BoardType boardCards = getBoardFromNonSeperatedString(board);
    const BoardType deadCards = getBoardFromNonSeperatedString(dead);
    // Completions are listed once for the known cards and filtered per pair later, since the hole
    // cards differ from pair to pair.
    const std::vector<BoardType> completions = getBoardCompletions(boardCards, deadCards);
    std::vector<Counts> result;
    for (BoardType h1 : getCardsInOne(range1, boardCards | deadCards)) {
        // A combination that collides with the whole second range still gets its record, with
        // zeros, so the results stay in step with the expansion of the first range.
        Counts counts;
        for (BoardType h2 : getCardsInOne(range2, boardCards | deadCards)) {
            if (h1 & h2)
                continue;
            for (BoardType b : completions) {
                if (b & (h1 | h2))
                    continue;
                // A completion already includes the known board cards, so with two hole cards it
                // makes the seven the evaluator is told to expect.
                const ShowdownValue v1 = evaluateBoard(b | h1, 7);
                const ShowdownValue v2 = evaluateBoard(b | h2, 7);
                ++counts.total;
                // Each comparison adds 0 or 1 and exactly one of the three is true, so wins, ties
                // and losses always add up to the total.
                counts.wins += v1 > v2;
                counts.ties += v1 == v2;
                counts.losses += v1 < v2;
            }
        }
        result.push_back(counts);
    }
    return result;
}

Counts sumOf(const std::vector<WinEvaluationByHand>& records)
{
    Counts sum;
    for (const auto& r : records) {
        sum.total += r.total;
        sum.wins += r.wins;
        sum.ties += r.ties;
        sum.losses += r.losses;
    }
    return sum;
}

// The second player's wins are the first player's losses, which puts equity results in the same
// order as the by-hand records.
Counts countsOf(const LongedEvaluation& e)
{
    return {e.total, e.wins1, e.ties, e.wins2};
}

struct ByHandCase
{
    const char* range1;
    const char* range2;
    const char* board;
    const char* dead;
};

std::ostream& operator<<(std::ostream& out, const ByHandCase& c)
{
    return out << c.range1 << " vs " << c.range2 << " on " << c.board << " dead " << c.dead;
}

class WinByHandCases : public ::testing::TestWithParam<ByHandCase>
{
};

// Per-hand counts against the plain rule, on boards where suit renamings apply (monotone, two-tone) and
// where they do not, with duplicates and single combinations in the ranges.
TEST_P(WinByHandCases, EqualThePlainRule)
{
    const ByHandCase& c = GetParam();
    volatile bool stop = false;
    const std::vector<WinEvaluationByHand> records = getWinEvaluationByHand(c.range1, c.range2, c.board, c.dead, stop);
    const std::vector<Counts> expected = slowCountsByHand(c.range1, c.range2, c.board, c.dead);
    // Board and dead cards are both removed from the expansion, as in the slow count, so hands,
    // expected and records share one index.
    const BoardType known = getBoardFromNonSeperatedString(std::string(c.board) + c.dead);
    const std::vector<BoardType> hands = getCardsInOne(c.range1, known);
    // Fatal on purpose: the loop below indexes the other lists by the position in records.
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].hand, handToText(hands[i]));
        EXPECT_EQ(countsOf(records[i]), expected[i]) << records[i].hand;
    }
    volatile bool noStop = false;
    // Adding up the hands must give the equity of the whole range, which checks the records
    // against a second library function.
    EXPECT_EQ(sumOf(records), countsOf(getEquity(c.range1, c.range2, c.board, c.dead, noStop)));
}

// On Kd7d2c5c hearts and spades could trade places, but AhKh in the second range breaks that
// symmetry; the next case drops it, so the swap leaves both ranges unchanged. In the fifth case
// the dead Ac does the same to spades and clubs. AsKs is listed twice to show that duplicates keep
// separate records.
INSTANTIATE_TEST_SUITE_P(Boards, WinByHandCases,
                         ::testing::Values(ByHandCase{"AA,KQs,T9s,54o", "QQ,AJo,87s", "Kd7d2d", ""},
                                           ByHandCase{"AA,KK,AsKs,AsKs,JTs", "QQ,AK,76s", "Kd7c2h", "Qs"},
                                           ByHandCase{"JJ,AQs,98o", "TT,KQ,AhKh,65s", "Kd7d2c5c", ""},
                                           ByHandCase{"JJ,AQs,98o,AK", "TT,KQ,65s", "Kd7d2c5c", ""},
                                           ByHandCase{"AA,KK,QJs,T9", "22,A5s,KJo", "Qh7h2d5d", "Ac"},
                                           ByHandCase{"AA,KK", "QQ,JJ,AK", "Ah8h3d7s2c", ""}));

TEST(WinEvaluationByHand, RiverAcesAgainstKings)
{
    volatile bool stop = false;
    const auto records = getWinEvaluationByHand("AA", "KK", "Qh7c2d9s3h", "", stop);
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].hand, "AdAh");
    EXPECT_EQ(records[5].hand, "AsAc");
    for (const auto& r : records) {
        // The board is complete, so a pair of hands has one showdown: six combinations of kings,
        // all beaten.
        EXPECT_EQ(countsOf(r), (Counts{6, 6, 0, 0}));
        EXPECT_EQ(r.winShare, 1.0f);
        EXPECT_EQ(r.tieShare, 0.0f);
        EXPECT_EQ(r.lossShare, 0.0f);
    }
    // An ace on the board leaves three combinations.
    EXPECT_EQ(getWinEvaluationByHand("AA", "KK", "Ah7c2d9s3h", "", stop).size(), 3u);
}

TEST(WinEvaluationByHand, CollidingAndDeadCombinations)
{
    volatile bool stop = false;
    const auto records = getWinEvaluationByHand("AhKh,QQ", "AhAd", "2c7d9s", "", stop);
    // One record for AhKh and six for QQ. AhKh stays in the list although its only opponent also
    // holds Ah.
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[0].hand, "KhAh");
    EXPECT_EQ(countsOf(records[0]), Counts{});
    // With no showdowns the share is 0 divided by 0, so callers must expect NaN here and not zero.
    EXPECT_TRUE(std::isnan(records[0].winShare));
    EXPECT_EQ(records[1].total, 990u); // 45 cards left: C(45, 2) runouts
    // Combinations holding a dead or board card are no hands.
    EXPECT_EQ(getWinEvaluationByHand("AhKh,AdKd", "QQ", "2c7d9s", "Ah", stop).size(), 1u);
    // The same ace on the board instead of among the dead cards has the same effect: only AdKd is
    // left.
    EXPECT_EQ(getWinEvaluationByHand("AhKh,AdKd", "QQ", "2c7dAh", "", stop).size(), 1u);
    EXPECT_TRUE(getWinEvaluationByHand("", "QQ", "2c7d9s", "", stop).empty());
}

TEST(WinEvaluationByHand, PreflopRecordsPerClassToken)
{
    volatile bool stop = false;
    // This overload takes no board; its third text is the dead cards. AK is split into its offsuit
    // and suited classes, each with a record of its own.
    const auto split = getWinEvaluationByHand("AK", "QQ", "", stop);
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0].hand, "AKo");
    EXPECT_EQ(split[1].hand, "AKs");
    // Two hands leave 48 cards, and C(48, 5) = 1712304 boards. AKo has 12 combinations and QQ has
    // 6, none sharing a card, so 72 pairs; for AKs it is 4 * 6 = 24.
    EXPECT_EQ(split[0].total, 72u * 1712304u);
    EXPECT_EQ(split[1].total, 24u * 1712304u);

    const auto aces = getWinEvaluationByHand("AA", "KK", "", stop);
    ASSERT_EQ(aces.size(), 1u);
    // 6 * 6 pairs times 1712304 boards give 61642944 showdowns, listed as total, wins, ties and
    // losses.
    EXPECT_EQ(countsOf(aces[0]), (Counts{61642944, 50371344, 285228, 10986372}));
    const auto kings = getWinEvaluationByHand("KK", "AA", "", stop);
    // Swapping the ranges must swap wins and losses and leave the ties alone.
    EXPECT_EQ(countsOf(kings[0]), (Counts{61642944, 10986372, 285228, 50371344}));
    EXPECT_FLOAT_EQ(aces[0].winShare, 50371344.0f / 61642944.0f);
}

// The by-hand records add up to the preflop equity, on the table path, with single combinations and with a
// dead card; a combination holding the dead card has a record with no showdowns.
TEST(WinEvaluationByHand, PreflopSumsToEquity)
{
    struct Case
    {
        const char* range1;
        const char* range2;
        const char* dead;
    };
    for (const Case& c : {Case{"AA,KK,AK,T9s,72o", "QQ,JJ,AQ,54s", ""}, Case{"AA,AhKd", "KK,QsJs", ""},
                          Case{"AA,KK,AKs", "QQ,JTs", "2c"}, Case{"AhKd,QQ", "JJ", "Ah"}}) {
        volatile bool stop = false;
        const auto records = getWinEvaluationByHand(c.range1, c.range2, c.dead, stop);
        EXPECT_EQ(sumOf(records), countsOf(getEquity(c.range1, c.range2, c.dead, stop))) << c.range1 << " " << c.dead;
        for (const auto& r : records) {
            // Preflop a single combination is named by its token, AhKd, while the form with a
            // board writes the cards by index, as in KhAh above.
            if (r.hand == "AhKd" && std::string(c.dead) == "Ah") {
                EXPECT_EQ(r.total, 0u);
            }
        }
    }
}

TEST(WinEvaluationByHand, StopFlagEndsTheCall)
{
    volatile bool stop = true;
    // Three routes have to notice the flag: with a board, preflop, and preflop with a dead card.
    EXPECT_THROW(getWinEvaluationByHand("AA,KK", "QQ", "Kd7c2h", "", stop), TerminationOccured);
    EXPECT_THROW(getWinEvaluationByHand("AA,KK", "QQ", "", stop), TerminationOccured);
    EXPECT_THROW(getWinEvaluationByHand("AA,KK", "QQ", "2c", stop), TerminationOccured);
    // The flag is still set, yet the unknown suit x is expected to surface as a
    // std::runtime_error.
    EXPECT_THROW(getWinEvaluationByHand("AA", "KK", "Kd7x2h", "", stop), std::runtime_error);
}

std::vector<DetailWinEvaluation> categoriesOf(std::initializer_list<HandStrengthKey> keys)
{
    std::vector<DetailWinEvaluation> categories;
    for (const auto& key : keys)
        categories.emplace_back(key);
    return categories;
}

TEST(DetailWinEvaluation, EmptyKeyEqualsEquityAndCategoriesSplitTheHands)
{
    const std::string range1 = "AA,KK,QQ,AK,AQs,KQs,T9s,87s,A5s,KJo";
    const std::string range2 = "JJ,TT,99,AJs,KTs,QJs,65s";
    for (const std::string board : {"Kd7c2h", "Jh9h8c", "Kd7c2h5s"}) {
        const HandStrengthKey pair(handStrengthFlag(B::Pair), 0);
        const HandStrengthKey topPair(handStrengthFlag(B::Pair) | handStrengthFlag(B::FirstGrade), 0);
        const HandStrengthKey noPair(0, handStrengthFlag(B::Pair));
        // The checks below go by position: 0 holds all hands, 1 the pairs, 2 the top pairs and 3
        // everything without a pair.
        auto categories = categoriesOf({HandStrengthKey(0, 0), pair, topPair, noPair});
        volatile bool stop = false;
        getDetailWinEvaluation(range1, range2, board, "", categories, stop);

        const LongedEvaluation equity = getEquity(range1, range2, board, "", stop);
        // The empty key selects the whole first range, so its counts must equal the equity, with
        // wins2 as the losses.
        EXPECT_EQ(categories[0].wins, equity.wins1) << board;
        EXPECT_EQ(categories[0].losses, equity.wins2) << board;
        EXPECT_EQ(categories[0].ties, equity.ties) << board;
        // Pair and no pair split the hands; top pair is inside pair.
        EXPECT_EQ(categories[1].wins + categories[3].wins, categories[0].wins);
        EXPECT_EQ(categories[1].ties + categories[3].ties, categories[0].ties);
        // A top pair needs the pair bit as well, so it can never win more often than the wider
        // category.
        EXPECT_LE(categories[2].wins, categories[1].wins);

        // Top pair against the by-hand records of the hands that have it.
        const BoardType boardCards = getBoardFromNonSeperatedString(board);
        const auto records = getWinEvaluationByHand(range1, range2, board, "", stop);
        const auto hands = getCardsInOne(range1, boardCards);
        std::uint64_t wins = 0;
        // records[i] belongs to hands[i] because both follow the expansion order of the first
        // range; the wins of the hands with top pair are picked out by that index.
        for (std::size_t i = 0; i < hands.size(); ++i) {
            const auto n = static_cast<unsigned>(board.size() / 2);
            const HandStrengthFlags flags =
                evaluateHandInDetail(boardCards, hands[i], n) | getDrawFlags(boardCards | hands[i], hands[i]);
            if ((flags & topPair.required) == topPair.required)
                wins += records[i].wins;
        }
        EXPECT_EQ(categories[2].wins, wins) << board;
    }
}

TEST(DetailWinEvaluation, AddsToTheGivenCountsAndKeepsKeys)
{
    // The second key requires and excludes the same bit, so no hand can match it and its counts
    // must stay zero.
    auto categories = categoriesOf({HandStrengthKey(0, 0, "all"), HandStrengthKey(1, 1, "none")});
    categories[0].wins = 5;
    volatile bool stop = false;
    getDetailWinEvaluation("AA", "KK", "Qh7c2d9s3h", "", categories, stop);
    // Six combinations of aces beat six of kings on one finished board, 36 wins on top of the 5
    // already there.
    EXPECT_EQ(categories[0].wins, 5u + 36u);
    EXPECT_EQ(categories[0].key.name, "all");
    EXPECT_EQ(categories[1].wins + categories[1].losses + categories[1].ties, 0u);
}

TEST(DetailWinEvaluation, RefusesWithoutAFlopAndStops)
{
    auto categories = categoriesOf({HandStrengthKey(0, 0)});
    volatile bool stop = false;
    // No cards, two cards and six cards: the call accepts neither fewer than three board cards nor
    // more than five.
    for (const char* board : {"", "AhKd", "Kd7c2h9s3h4d"}) {
        try {
            getDetailWinEvaluation("AA", "KK", board, "", categories, stop);
            ADD_FAILURE() << board;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Invalid card.");
        }
    }
    stop = true;
    EXPECT_THROW(getDetailWinEvaluation("AA", "KK", "Kd7c2h", "", categories, stop), TerminationOccured);
    // Covers the three refused calls as well as the stopped one, since they all share these
    // categories: none may leave partial counts behind.
    EXPECT_EQ(categories[0].wins + categories[0].losses + categories[0].ties, 0u);
    // Nothing to play: nothing to poll.
    getDetailWinEvaluation("", "KK", "Kd7c2h", "", categories, stop);
}

} // namespace
