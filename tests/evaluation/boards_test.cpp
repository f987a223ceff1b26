#include "boards/boards.h"
#include "boards/boards_holding_any.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using tallyforge::allBoards;
using tallyforge::getBoardCompletions;

BoardType cards(const char* text)
{
    return getBoardFromNonSeperatedString(text);
}

std::vector<BoardType> boardsHoldingAny(BoardType held)
{
    const tallyforge::BoardsHoldingAny boards(held);
    std::vector<BoardType> listed;
    boards.forEach(0, boards.size(), [&](BoardType board) {
        listed.push_back(board);
        return true;
    });
    return listed;
}

TEST(AllBoards, HoldsEveryFiveCardBoardOnceInEnumerationOrder)
{
    const std::vector<BoardType>& boards = allBoards();
    ASSERT_EQ(boards.size(), 2598960u); // 52 choose 5
    EXPECT_EQ(boards.front(), cards("2d3d4d5d6d"));
    EXPECT_EQ(boards[1], cards("2d3d4d5d7d"));
    EXPECT_EQ(boards.back(), cards("TcJcQcKcAc"));

    for (const BoardType board : boards) {
        ASSERT_EQ(__builtin_popcountll(board), 5);
        ASSERT_EQ(board >> 52, 0u);
    }
    std::vector<BoardType> sorted = boards;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST(AllBoards, IsBuiltOnceWhateverTheNumberOfCallsAndThreads)
{
    testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([] {
            initializeAllBoardsBeforeCalculation();
            ASSERT_EQ(allBoards().size(), 2598960u);
        });
    for (std::thread& thread : threads)
        thread.join();
    initializeAllBoardsBeforeCalculation();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(output.empty() || output == "Board created.\n") << output;
    EXPECT_EQ(allBoards().size(), 2598960u);
}

TEST(BoardCompletions, OfARiverIsTheBoardWhateverTheDeadCards)
{
    EXPECT_EQ(getBoardCompletions("AhKhQhJhTh", "2c3c"), std::vector<BoardType>{cards("AhKhQhJhTh")});
    EXPECT_EQ(getBoardCompletions("AhKhQhJhTh", "Ah"), std::vector<BoardType>{cards("AhKhQhJhTh")});
}

TEST(BoardCompletions, OfATurnAddEachLiveCardAscending)
{
    const BoardType turn = cards("AhKhQhJh");
    const std::vector<BoardType> completions = getBoardCompletions("AhKhQhJh", "2c");
    std::vector<BoardType> expected;
    for (int card = 0; card < 52; ++card) {
        const BoardType mask = BoardType{1} << card;
        if ((mask & (turn | cards("2c"))) == 0)
            expected.push_back(turn | mask);
    }
    ASSERT_EQ(expected.size(), 47u);
    EXPECT_EQ(completions, expected);
}

TEST(BoardCompletions, OfAFlopAreEveryPairOfLiveCardsInOrder)
{
    const BoardType flop = cards("AhKhQh");
    const BoardType dead = cards("2c3c");
    std::vector<BoardType> expected;
    for (int first = 0; first < 52; ++first)
        for (int second = first + 1; second < 52; ++second) {
            const BoardType added = BoardType{1} << first | BoardType{1} << second;
            if ((added & (flop | dead)) == 0)
                expected.push_back(flop | added);
        }
    ASSERT_EQ(expected.size(), 47u * 46u / 2u);
    EXPECT_EQ(getBoardCompletions("AhKhQh", "2c3c"), expected);
    EXPECT_EQ(getBoardCompletions("AhKhQh", "").size(), 1176u);
}

TEST(BoardCompletions, DeadCardsOnTheBoardAreExcludedOnce)
{
    EXPECT_EQ(getBoardCompletions("AhKhQh", "Ah2c").size(), 48u * 47u / 2u);
}

TEST(BoardCompletions, OfNoBoardAreAllBoards)
{
    EXPECT_EQ(getBoardCompletions("", ""), allBoards());
}

class InvalidBoardText : public testing::TestWithParam<std::pair<const char*, const char*>>
{
};

// The plain rule for comparison: every board of the full list that holds one of the cards.
TEST(BoardsHoldingAny, AreTheBoardsOfTheFullListHoldingOneOfTheCards)
{
    for (const char* text : {"2c", "2c3d", "AhKsQd7c", "2d"}) {
        const BoardType held = cards(text);
        std::vector<BoardType> expected;
        std::copy_if(allBoards().begin(), allBoards().end(), std::back_inserter(expected),
                     [held](BoardType board) { return (board & held) != 0; });
        std::vector<BoardType> listed = boardsHoldingAny(held);
        std::sort(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected) << text; // each once: no repeats after sorting
    }
    EXPECT_EQ(tallyforge::BoardsHoldingAny(cards("2c")).size(), 249900); // 51 choose 4
    EXPECT_EQ(tallyforge::BoardsHoldingAny(0).size(), 0);
}

// A walk may start at any index, as each thread of a board loop starts its chunks.
TEST(BoardsHoldingAny, WalksFromAnyIndexAsFromTheStart)
{
    const tallyforge::BoardsHoldingAny boards(cards("2c9hAs"));
    const std::vector<BoardType> whole = boardsHoldingAny(cards("2c9hAs"));
    ASSERT_EQ(static_cast<std::int64_t>(whole.size()), boards.size());
    for (std::int64_t begin : {std::int64_t{0}, std::int64_t{1}, std::int64_t{249899}, std::int64_t{249900},
                               std::int64_t{300001}, boards.size() - 1}) {
        std::vector<BoardType> part;
        boards.forEach(begin, std::min(boards.size(), begin + 70), [&](BoardType board) {
            part.push_back(board);
            return true;
        });
        EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.begin() + begin)) << begin;
    }
}

TEST_P(InvalidBoardText, ThrowsBeforeAnyWork)
{
    try {
        getBoardCompletions(GetParam().first, GetParam().second);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Invalid card.");
    }
}

INSTANTIATE_TEST_SUITE_P(RepeatedTooManyOrOdd, InvalidBoardText,
                         testing::Values(std::make_pair("AhAhKh", ""),       // repeated board card
                                         std::make_pair("AhKhQhJhTh9h", ""), // six board cards
                                         std::make_pair("AhKhQhJhTh9h8h7h", "2c"),
                                         std::make_pair("AhKhQ", ""),      // odd length
                                         std::make_pair("AhKhQh", "2c2c"), // repeated dead card
                                         std::make_pair("AhKhQh", "2c3"), std::make_pair("AhKhQh", "2x")));

} // namespace
