#include "text/cards_internal.h"
#include "evaluator/evaluator.h"
#include "text/hand_class.h"
#include "text/range_text.h"
#include "slow_equity.h"
#include "dead_cards/token_pair_sweep.h"
#include "dead_cards/token_pairs_by_ranks.h"

#include "tallyforge/Tallyforge.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace tallyforge;

namespace {

// Each hand listed 1 to 3 times at random, or once where `weighted` is false.
std::vector<SweepEntry> entriesOf(const std::vector<std::string>& tokens, std::mt19937& random, BoardType excluded = 0,
                                  bool weighted = true)
{
    std::vector<SweepEntry> entries;
    for (std::size_t group = 0; group < tokens.size(); ++group) {
        std::vector<BoardType> hands;
        expandRangeToken(tokens[group], excluded, hands);
        for (BoardType hand : hands)
            entries.push_back({static_cast<std::uint16_t>(handNumberOfMask(hand)), static_cast<std::uint16_t>(group),
                               weighted ? 1 + static_cast<std::uint32_t>(random() % 3) : 1});
    }
    return entries;
}

// Row against column, hand against hand, on one board: side-1 weight times side-2 weight times the board's.
void playPairs(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int columns, BoardType board,
               std::uint32_t weight, TokenPairCounts& counts)
{
    for (const SweepEntry& e1 : side1) {
        for (const SweepEntry& e2 : side2) {
            const BoardType h1 = handCards(e1.hand).mask;
            const BoardType h2 = handCards(e2.hand).mask;
            if ((h1 & h2) || ((h1 | h2) & board))
                continue;
            const ShowdownValue v1 = evaluateSevenCards(board | h1);
            const ShowdownValue v2 = evaluateSevenCards(board | h2);
            const std::uint64_t times = std::uint64_t{e1.weight} * e2.weight * weight;
            const std::size_t cell = std::size_t{e1.group} * static_cast<std::size_t>(columns) + e2.group;
            counts.wins[cell] += v1 > v2 ? times : 0;
            counts.notLost[cell] += v1 >= v2 ? times : 0;
        }
    }
}

BoardType randomBoard(std::mt19937& random, BoardType suitBias)
{
    BoardType board = 0;
    while (__builtin_popcountll(board) < 5) {
        // Some cards from one suit, for boards that make flushes possible.
        const int card = suitBias != 0 && random() % 2 == 0
                             ? 13 * static_cast<int>(__builtin_ctzll(suitBias) / 13) + static_cast<int>(random() % 13)
                             : static_cast<int>(random() % 52);
        board |= BoardType{1} << card;
    }
    return board;
}

// Classes and combinations of common ranks and suits on both sides, hands on both sides, weights beyond one: the
// counts by row and column over boards with and without flushes are those of every pair of hands played.
TEST(TokenPairSweep, RowsAgainstColumnsMatchEveryPairPlayed)
{
    std::mt19937 random(7);
    const std::vector<std::string> rows = {"AKs", "QQ", "AhKh", "T9o", "AcQd", "22"};
    const std::vector<std::string> columns = {"AKo", "QJs", "KK", "AhKh", "Ts9s", "AQs", "72o"};
    const std::vector<SweepEntry> side1 = entriesOf(rows, random);
    const std::vector<SweepEntry> side2 = entriesOf(columns, random);
    const int rowCount = static_cast<int>(rows.size());
    const int columnCount = static_cast<int>(columns.size());
    TokenPairSweep sweep(side1, side2, rowCount, columnCount);
    TokenPairCounts played{std::vector<std::uint64_t>(rows.size() * columns.size()),
                           std::vector<std::uint64_t>(rows.size() * columns.size())};
    for (int round = 0; round < 400; ++round) {
        const BoardType board = randomBoard(random, round % 3 == 0 ? 0 : BoardType{1} << (13 * (round % 4)));
        const std::uint32_t weight = 1 + static_cast<std::uint32_t>(random() % 24);
        sweep.play(board, weight);
        playPairs(side1, side2, columnCount, board, weight, played);
    }
    TokenPairCounts swept{std::vector<std::uint64_t>(played.wins.size()),
                          std::vector<std::uint64_t>(played.wins.size())};
    sweep.moveCountsInto(swept);
    for (std::size_t cell = 0; cell < played.wins.size(); ++cell) {
        EXPECT_EQ(swept.wins[cell], played.wins[cell])
            << rows[cell / columns.size()] << " " << columns[cell % columns.size()];
        EXPECT_EQ(swept.notLost[cell], played.notLost[cell])
            << rows[cell / columns.size()] << " " << columns[cell % columns.size()];
    }
}

struct RanksCase
{
    const char* held;
    const char* unused;
};

class TokenPairsByRanks : public ::testing::TestWithParam<RanksCase>
{
};

void expectRankCountsOfEveryPair(const char* heldText, const char* unusedText, const std::vector<std::string>& rows,
                                 const std::vector<std::string>& columns, bool weighted = true)
{
    std::mt19937 random(11);
    const BoardType held = getBoardFromNonSeperatedString(heldText);
    const BoardType unused = getBoardFromNonSeperatedString(unusedText);
    const std::vector<SweepEntry> side1 = entriesOf(rows, random, held | unused, weighted);
    const std::vector<SweepEntry> side2 = entriesOf(columns, random, held | unused, weighted);
    const int columnCount = static_cast<int>(columns.size());
    TokenPairCounts played{std::vector<std::uint64_t>(rows.size() * columns.size()),
                           std::vector<std::uint64_t>(rows.size() * columns.size())};
    std::vector<BoardType> boards;
    slow::completions(held, unused, 0, boards);
    for (BoardType board : boards)
        playPairs(side1, side2, columnCount, board, 1, played);
    volatile bool stop = false;
    const TokenPairCounts counted =
        countTokenPairsByRanks(side1, side2, static_cast<int>(rows.size()), columnCount, held, unused, stop);
    for (std::size_t cell = 0; cell < played.wins.size(); ++cell) {
        EXPECT_EQ(counted.wins[cell], played.wins[cell])
            << rows[cell / columns.size()] << " " << columns[cell % columns.size()];
        EXPECT_EQ(counted.notLost[cell], played.notLost[cell])
            << rows[cell / columns.size()] << " " << columns[cell % columns.size()];
    }
}

// Counted by rank multisets (and the boards that may make a flush corrected) as every pair played on every board:
// two held cards of two suits or of one, three held cards, a flop and a turn with an unused card; suited hands of
// the held cards' suits on both sides.
TEST_P(TokenPairsByRanks, MatchEveryPairPlayed)
{
    expectRankCountsOfEveryPair(GetParam().held, GetParam().unused, {"AKs", "QQ", "AhKh", "T9o", "Jd9d", "65s"},
                                {"AKo", "QJs", "KK", "AhKh", "Ts9s", "A5s", "72o", "Qc8c"});
}

// One held card, four missing: with no suited hand of a suit, only boards with four cards of it may make a flush.
TEST(TokenPairsByRanks, OneHeldCardMatchesEveryPairPlayed)
{
    expectRankCountsOfEveryPair("Qh", "", {"AhKh", "QQ", "Ad7c"}, {"JTs", "Kc9d", "AQo"});
    expectRankCountsOfEveryPair("5d", "", {"AcKs", "Th9d"}, {"6c6h", "Qs8h"});
}

// Random held cards (one to four, at most two of a suit, an unused card beside three or four) and random classes and
// single combinations on both sides, suited ones of the held suits among them: every way the boards that may make a
// flush are grouped (sets filling the board or leaving other cards, hands of the other cards' ranks, a flush on either
// side or both, five cards of a suit on the board) against every pair played.
TEST(TokenPairsByRanks, RandomTokensMatchEveryPairPlayed)
{
    std::mt19937 random(62);
    const std::vector<std::string> classes = {"AKs", "AKo", "QQ", "T9s", "76s", "A5o", "KJs", "88", "Q2o", "J7s", "44"};
    auto pick = [&](int count, BoardType held) {
        std::vector<std::string> tokens;
        while (static_cast<int>(tokens.size()) < count) {
            if (random() % 3 == 0) {
                // A combination, suited in a held card's suit half the time.
                const int suit = random() % 2 == 0 ? __builtin_ctzll(held) / 13 : static_cast<int>(random() % 4);
                const int first = suit * 13 + static_cast<int>(random() % 13);
                const int second = random() % 2 == 0 ? suit * 13 + static_cast<int>(random() % 13)
                                                     : static_cast<int>(random() % 52);
                if (first != second)
                    tokens.push_back(handToText((BoardType{1} << first) | (BoardType{1} << second)));
            } else {
                tokens.push_back(classes[random() % classes.size()]);
            }
        }
        return tokens;
    };
    for (int round = 0; round < 20; ++round) {
        const int heldCount = 1 + round % 4;
        BoardType held = 0;
        while (__builtin_popcountll(held) < heldCount) {
            const BoardType card = BoardType{1} << (random() % 52);
            const BoardType suit = ((BoardType{1} << 13) - 1) << (13 * (__builtin_ctzll(card) / 13));
            if (__builtin_popcountll(held & suit) < 2)
                held |= card;
        }
        BoardType unused = 0;
        while (heldCount >= 3 && unused == 0) {
            const BoardType card = BoardType{1} << (random() % 52);
            unused = (card & held) == 0 ? card : 0;
        }
        // Fewer tokens where four cards are missing: every pair is played on some 180,000 boards.
        const int tokens = heldCount == 1 ? 2 : 4;
        SCOPED_TRACE("round " + std::to_string(round) + ", held " + handToText(held));
        expectRankCountsOfEveryPair(handToText(held).c_str(), unused ? handToText(unused).c_str() : "",
                                    pick(tokens, held), pick(tokens + 1, held));
    }
}

// Held cards with three of a suit or more, where every board holds three of it (the preflop parts of dead cards of
// one suit): three, four and five of one suit, three beside a card of another, an unused card of the suit beside
// three; hands holding none, one or two cards of the suit on both sides.
TEST(TokenPairsByRanks, HeldCardsWithThreeOfASuitMatchEveryPairPlayed)
{
    const RanksCase cases[] = {{"Jc6c2c", ""},   {"Jc6c2c9c", ""}, {"Jc6c2c9cAc", ""},
                               {"Ac8c5c3c", ""}, {"Kh9h4h2c", ""}, {"Jh6h2h", "9h"}};
    for (const RanksCase& c : cases) {
        SCOPED_TRACE(std::string("held ") + c.held + " unused " + c.unused);
        expectRankCountsOfEveryPair(c.held, c.unused, {"AKs", "QQ", "AcKc", "T9o", "Jd9d", "65s", "Tc8c", "Kc9d"},
                                    {"AKo", "QJs", "KK", "AhKh", "Ts9s", "A5s", "72o", "Qc8c", "Qc8d", "7c7d"});
    }
}

// Single combinations of one class beside each other and beside their class on both sides (rows and columns of one
// rank pair, counted once by ranks and told apart by their pairs of hands), over one, two and three held cards.
TEST(TokenPairsByRanks, CombinationsOfOneClassMatchEveryPairPlayed)
{
    for (const char* held : {"5d", "5d9h", "Kc9h5d"}) {
        SCOPED_TRACE(std::string("held ") + held);
        expectRankCountsOfEveryPair(held, "", {"AsKs", "AhKh", "AKs", "AdKc", "KsQs", "KQs", "QsQh", "QQ"},
                                    {"AKo", "KhQd", "KQs", "9s9d", "99", "Ts9s", "KdQd"});
    }
}

// Suits that swap keeping the held and free cards, three of them or two: counted once for all where both sides' hands
// swap too (classes, each hand listed once), once with the hands renamed into each where they do not (hands listed
// unevenly, or a single combination).
TEST(TokenPairsByRanks, SuitsAlikeMatchEveryPairPlayed)
{
    const RanksCase held[] = {{"Jc6c", ""}, {"Jc6c2c", "9c"}, {"Kh9d", ""}, {"Qc5h", ""}};
    const std::vector<std::string> classes1 = {"AKs", "QQ", "T9o", "65s"};
    const std::vector<std::string> classes2 = {"AKo", "QJs", "KK", "A5s"};
    for (const RanksCase& c : held) {
        SCOPED_TRACE(std::string("held ") + c.held + " unused " + c.unused);
        expectRankCountsOfEveryPair(c.held, c.unused, classes1, classes2, false);
        expectRankCountsOfEveryPair(c.held, c.unused, classes1, classes2);
        expectRankCountsOfEveryPair(c.held, c.unused, {"AKs", "QQ", "AhKh", "65s"}, {"AKo", "QJs", "Ts9s", "A5s"},
                                    false);
    }
}

struct AlikeCase
{
    const char* held;
    std::vector<std::string> rows;
    std::vector<std::string> columns;
};

std::ostream& operator<<(std::ostream& out, const AlikeCase& c)
{
    return out << "held " << c.held;
}

class HandsAlikeAcrossTokens : public ::testing::TestWithParam<AlikeCase>
{
};

// Hands of one rank pair holding the same cards of a suit and the same ranks of the others, listed by different
// tokens on each side (a class spelt out combination by combination, combinations whose suits play the same part,
// beside their classes), with weights beyond one: their boards that may make a flush are counted once for all of them
// and split among the tokens by their pairs of hands, which must give every pair played. The parts of the dead cards
// of many single combinations against a wide range and of mixed ranges: held cards of mixed suits, of one suit, and
// one held card.
TEST_P(HandsAlikeAcrossTokens, MatchEveryPairPlayed)
{
    expectRankCountsOfEveryPair(GetParam().held, "", GetParam().rows, GetParam().columns);
}

const std::vector<std::string> kSpeltOut = {"AsAh", "AsAd", "AsAc", "AhAd", "AhAc", "AdAc", "AsKs", "AhKh",
                                            "AdKd", "AcKc", "AsKh", "AdKc", "JsTs", "JcTc", "9h8h", "8d7d"};
const std::vector<std::string> kClassesAndHands = {"AA",  "AKs",  "AKo",  "KQs",  "T9s",
                                                   "98s", "Kd9d", "QcJc", "5s5c", "7h6h"};

INSTANTIATE_TEST_SUITE_P(
    PartsOfDeadCards, HandsAlikeAcrossTokens,
    ::testing::Values(AlikeCase{"2c3d", kSpeltOut, kClassesAndHands}, AlikeCase{"Kc9h", kSpeltOut, kClassesAndHands},
                      AlikeCase{"Kc9h5d", kSpeltOut, kClassesAndHands},
                      AlikeCase{"Kh9h4h", kSpeltOut, kClassesAndHands}, AlikeCase{"Jc6c", kSpeltOut, kClassesAndHands},
                      AlikeCase{"Jc6c2c", kSpeltOut, kClassesAndHands},
                      AlikeCase{"Jc6c2c9c", kSpeltOut, kClassesAndHands},
                      AlikeCase{"Qc5h8d2s", kSpeltOut, kClassesAndHands},
                      AlikeCase{"Jc", {"AsAh", "AhAd", "AcAd", "AsKs", "AhKh", "AcKc"}, {"AKs", "QcJc", "KQs"}},
                      AlikeCase{"5h", {"KhQh", "KsQs", "KdQd", "KQo"}, {"AhAs", "AsAd", "7h6h", "Ah9h"}}));

INSTANTIATE_TEST_SUITE_P(Boards, TokenPairsByRanks,
                         ::testing::Values(RanksCase{"2c3d", ""}, RanksCase{"2h7h", ""}, RanksCase{"4s8d", "Qh"},
                                           RanksCase{"2c3d4h", ""}, RanksCase{"Ah2hKd", ""}, RanksCase{"Ks7d2c", ""},
                                           RanksCase{"Jh8h7d", "2c"}, RanksCase{"Ks7d2c5h", "Ah"},
                                           RanksCase{"Th9h3s3d", ""}));

} // namespace
