#include "text/cards_internal.h"
#include "dead_cards/hand_pair_boards.h"
#include "boards/hands.h"
#include "slow_equity.h"

#include "tallyforge/Tallyforge.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace tallyforge;

namespace {

// Every board holding all of `held` beside the two hands, two evaluations a board.
slow::Counts playedBoardsHolding(int hand1, int hand2, BoardType held)
{
    const BoardType h1 = handCards(hand1).mask;
    const BoardType h2 = handCards(hand2).mask;
    std::vector<BoardType> boards;
    slow::completions(held, h1 | h2, 0, boards);
    slow::Counts counts;
    slow::playAll(h1, h2, boards, 0, counts);
    return counts;
}

void expectSame(int hand1, int hand2, BoardType held)
{
    const ShowdownTally counted = handPairOverBoardsHolding(hand1, hand2, HeldCards(held));
    const slow::Counts played = playedBoardsHolding(hand1, hand2, held);
    const auto trace =
        handToText(handCards(hand1).mask) + " " + handToText(handCards(hand2).mask) + " holding " + handToText(held);
    EXPECT_EQ(counted.total, played.total) << trace;
    EXPECT_EQ(counted.wins1, played.wins1) << trace;
    EXPECT_EQ(counted.wins2, played.wins2) << trace;
    EXPECT_EQ(counted.ties, played.ties) << trace;
}

int drawCard(std::mt19937& random, BoardType& used)
{
    int card = 0;
    do
        card = static_cast<int>(random() % 52);
    while (used >> card & 1);
    used |= BoardType{1} << card;
    return card;
}

// Random hands and one to three held cards: the boards counted by ranks (and those that may make a flush played)
// give what every board played gives.
TEST(HandPairBoards, RandomPairsMatchPlayedBoards)
{
    std::mt19937 random(62);
    for (int round = 0; round < 60; ++round) {
        BoardType used = 0;
        const int hand1 = handNumber(drawCard(random, used), drawCard(random, used));
        const int hand2 = handNumber(drawCard(random, used), drawCard(random, used));
        BoardType held = 0;
        for (int k = 0; k <= round % 3; ++k)
            held |= BoardType{1} << drawCard(random, used);
        expectSame(hand1, hand2, held);
    }
}

// Hands and one to five held cards drawn mostly from one suit, so that most boards may make a flush for one hand or both, or
// one more card of the suit makes it: the flush boards taken by the ranks of their other cards give what every board
// played gives.
TEST(HandPairBoards, CardsMostlyOfOneSuitMatchPlayedBoards)
{
    std::mt19937 random(76);
    auto drawMostlyOfSuit = [&](BoardType& used) {
        int card = 0;
        do
            card = random() % 4 != 0 ? static_cast<int>(random() % 13) : static_cast<int>(random() % 52);
        while (used >> card & 1);
        used |= BoardType{1} << card;
        return card;
    };
    for (int round = 0; round < 45; ++round) {
        BoardType used = 0;
        const int hand1 = handNumber(drawMostlyOfSuit(used), drawMostlyOfSuit(used));
        const int hand2 = handNumber(drawMostlyOfSuit(used), drawMostlyOfSuit(used));
        BoardType held = 0;
        for (int k = 0; k <= round % 5; ++k)
            held |= BoardType{1} << drawMostlyOfSuit(used);
        expectSame(hand1, hand2, held);
    }
}

// Flushes the rank count must leave to play: suited hands of the held cards' suit on either side or both, so that
// two, one or no missing card of the suit lets a hand make one; held cards of one suit with a suited hand of it
// (every board may make a flush); a hand of the held card's rank; one hand alone able to make a flush, the other
// holding one card of its suit or a pair of its ranks; both hands holding one card of the suit, so both flush.
TEST(HandPairBoards, FlushesAndSharedRanksMatchPlayedBoards)
{
    const char* cases[][3] = {{"AhKh", "QdQc", "2h"},   {"AhKh", "QhJh", "2h"},     {"7h6h", "7s6s", "8h"},
                              {"AsKs", "QhJh", "2s3s"}, {"AsKs", "QsJs", "2s3s4s"}, {"Ad2c", "Ac2d", "Ah2h"},
                              {"9h9d", "8c7c", "9s9c"}, {"AhKd", "QsQc", "KhKs2h"}, {"5h4h", "AhAd", "3h2h"},
                              {"AhJh", "Tc9c", "Th"},   {"AhJh", "Tc9c", "Jc"},     {"Th9h", "JcJh", "2h"},
                              {"AhKh", "Qh2c", "3c4d"}, {"6d5d", "6c6h", "AdKs"},   {"AhJh", "Tc9c", "JcTh"},
                              {"AsJc", "KsQd", "2s"},   {"AsJc", "Ks7d", "Ah"},     {"AsJc", "Qs9c", "2s3d"},
                              {"JdTd", "9d8d", "Qd7d6d"}, {"JdTd", "9d8d", "Qd"},     {"AdKd", "QdJd", "2d3d"},
                              {"AdKd", "Qd2c", "3d4d5d"}, {"5d4d", "AhAd", "3d2d6d"}};
    for (const auto& c : cases)
        expectSame(handNumberOfMask(getBoardFromNonSeperatedString(c[0])),
                   handNumberOfMask(getBoardFromNonSeperatedString(c[1])), getBoardFromNonSeperatedString(c[2]));
}

// Hands of the same ranks in other suits, with held cards of the same ranks in other suits: one after another, each
// pair reads the count by ranks of the one before it, and its boards that may make a flush are its own.
TEST(HandPairBoards, PairsOfTheSameRanksInOtherSuitsMatchPlayedBoards)
{
    const char* cases[][3] = {{"KcQs", "QhJh", "Ad"},   {"KcQd", "QhJh", "Ad"},   {"KsQc", "QdJd", "Ah"},
                              {"KhQh", "QsJs", "Ad"},   {"KdQd", "QcJh", "Ah"},   {"KhQh", "QdJd", "Ah"},
                              {"KcQs", "QhJh", "Ad2c"}, {"KsQc", "QdJh", "Ah2d"}, {"KhQh", "QdJs", "Ad2h"},
                              {"KhQh", "QsJs", "Ah2h"}, {"QhJh", "KcQs", "Ad"},   {"QdJd", "KsQc", "Ah"}};
    for (const auto& c : cases)
        expectSame(handNumberOfMask(getBoardFromNonSeperatedString(c[0])),
                   handNumberOfMask(getBoardFromNonSeperatedString(c[1])), getBoardFromNonSeperatedString(c[2]));
}

// No card held: a suit's flush boards may then hold all five of its missing cards.
TEST(HandPairBoards, NoHeldCardMatchesEveryBoard)
{
    const char* cases[][2] = {{"AhKh", "QhJh"}, {"7h6d", "AsAd"}};
    for (const auto& c : cases)
        expectSame(handNumberOfMask(getBoardFromNonSeperatedString(c[0])),
                   handNumberOfMask(getBoardFromNonSeperatedString(c[1])), 0);
}

} // namespace
