#include "text/cards_internal.h"
#include "evaluator/evaluator.h"
#include "evaluations/hand_detail.h"
#include "hand_strength_test_util.h"

#include <gtest/gtest.h>

using namespace tallyforge;
namespace B = HandStrengthBit;

namespace {

using DetailCase = FlagsCase;

class HandDetailCases : public ::testing::TestWithParam<DetailCase>
{
};

TEST_P(HandDetailCases, GivesTheExpectedBits)
{
    const DetailCase& c = GetParam();
    const BoardType board = getBoardFromNonSeperatedString(c.board);
    const BoardType hand = getBoardFromNonSeperatedString(c.hand);
    const unsigned n = static_cast<unsigned>(std::string(c.board).size() / 2);
    EXPECT_EQ(bitList(evaluateHandInDetail(board, hand, n)), bitList(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, HandDetailCases,
    ::testing::Values(
        DetailCase{"Kd7c2h", "KsQd", flagsOf({7, 9, 19, 48})}, // top pair, the king on the board costs a kicker grade
        DetailCase{"Kd7c2h", "KsAd", flagsOf({7, 9, 18, 47, 49})}, DetailCase{"Kd7c2h", "9s9d", flagsOf({7, 48, 51})},
        DetailCase{"Kd7c2h", "AsAh", flagsOf({7, 15, 48})},
        DetailCase{"Kd7c2h", "7s6s", flagsOf({7, 10, 48})}, // middle pair, no kicker grade for a six
        DetailCase{"Kd7c2h", "5s5h", flagsOf({7, 48, 52})}, DetailCase{"Kd7c3h", "2s2h", flagsOf({7, 48, 53})},
        DetailCase{"Kd7c2h", "2sAh", flagsOf({7, 11, 18, 47, 49})},
        DetailCase{"KdKc2h", "AsQh", flagsOf({7, 14, 47, 49})}, // the pair is the board's
        DetailCase{"7d7c7h", "AhKd", flagsOf({5, 17, 18, 46, 49})},
        DetailCase{"Kd7c2h", "7s7h", flagsOf({5, 16, 48})}, // a set
        DetailCase{"9d9c5h", "7s7d", flagsOf({6, 22, 23, 48})}, DetailCase{"9d9c5h", "4s4d", flagsOf({6, 22, 24, 48})},
        DetailCase{"9d9c5h", "TsTd", flagsOf({6, 15, 22, 48})},
        DetailCase{"Kd7c2h", "Ks7h", flagsOf({6, 9, 16, 48})},  // top two pair
        DetailCase{"Kd7c2h", "Ks2s", flagsOf({6, 10, 16, 48})}, // top and bottom
        DetailCase{"Kd7c2h", "7s2s", flagsOf({6, 11, 16, 48})}, // bottom two on the flop
        DetailCase{"9d9c5h", "Ks5s", flagsOf({6, 9, 17, 47})},  // a hole card pairs the paired flop's other card
        DetailCase{"KdKc7h7s", "AhQd", flagsOf({6, 14, 47, 49})},
        DetailCase{"Kd7c7h2s2c", "8s8h", flagsOf({6, 15, 22, 48})}, DetailCase{"KdKc9h9s5c", "Ks2d", flagsOf({2})},
        DetailCase{"Kd9c9h5s5c", "7s5d", flagsOf({2})}, DetailCase{"KdKcKhKs5c", "Ah2d", flagsOf({1, 14, 47, 49})},
        DetailCase{"KdKcKh5s5c", "Ks2d", flagsOf({1, 48})},
        DetailCase{"AdKd2d7c", "QdJd", flagsOf({3, 9, 48})}, // nut flush: the ace and king are on the board
        DetailCase{"QdJd2d7c", "9d8d", flagsOf({3, 12, 48})},
        DetailCase{"AdKdQdJd9d", "2d3c", flagsOf({3, 14, 48})}, // the flush is all on the board
        DetailCase{"9d8d7d", "6dTd", flagsOf({0, 47})}, DetailCase{"9d8c7h", "6sTd", flagsOf({4, 47})},
        DetailCase{"", "AsKd", flagsOf({8, 46, 49})}, DetailCase{"", "7s2d", flagsOf({8, 46})},
        DetailCase{"", "9s9d", flagsOf({7, 15, 48})},
        // Three pairs with the board pair in the middle (the board pair ranks between the hand's pairs).
        DetailCase{"5s9d5h2hKc", "2d9c", flagsOf({6, 10, 17, 48})},
        DetailCase{"Ks9d9h2hKc", "2d5c", flagsOf({6, 14, 48})}));

TEST(HandDetail, HighcardHeight)
{
    EXPECT_EQ(highcardHeight(kAceRank), 1);
    EXPECT_EQ(highcardHeight(1u << 11), 2);
    EXPECT_EQ(highcardHeight(1u), 13);
}

int categoryOfShowdownValue(ShowdownValue value)
{
    for (unsigned bit = 33; bit >= 26; --bit)
        if ((value >> bit) & 1)
            return static_cast<int>(33 - bit); // straight flush 0 .. one pair 7
    return B::HighCard;
}

// Random hands on random boards of every size the program uses: one category bit, never an unused bit, and the
// category that of the seven-card evaluator on the river.
TEST(HandDetail, InvariantsOverRandomHands)
{
    std::mt19937_64 random(20261214);
    const HandStrengthFlags categoryBits = flagsOf({0, 1, 2, 3, 4, 5, 6, 7, 8});
    const HandStrengthFlags neverSet = flagsOf({25, 40, 41, 42, 43, 44, 45, 50, 57, 58, 59, 60, 61, 62, 63});
    for (int i = 0; i < 400000; ++i) {
        const unsigned n = std::array<unsigned, 4>{0, 3, 4, 5}[i % 4];
        const BoardType board = randomCards(random, static_cast<int>(n), 0);
        const BoardType hand = randomCards(random, 2, board);
        const HandStrengthFlags made = evaluateHandInDetail(board, hand, n);
        const HandStrengthFlags flags = made | getDrawFlags(board | hand, hand);
        SCOPED_TRACE(handToText(board) + " / " + handToText(hand) + " " + bitList(flags));

        ASSERT_EQ(__builtin_popcountll(made & categoryBits), 1);
        ASSERT_EQ(flags & neverSet, 0u);
        if (n == 5) {
            ASSERT_EQ(made & categoryBits, handStrengthFlag(categoryOfShowdownValue(evaluateSevenCards(board | hand))));
        }
        if (flags & handStrengthFlag(B::NoOvercard)) {
            ASSERT_EQ(flags & flagsOf({46, 47}), 0u);
        }
        if (flags & flagsOf({12, 13})) {
            ASSERT_TRUE(flags & handStrengthFlag(B::Flush));
        }
        if (flags & handStrengthFlag(B::FullHouse)) {
            ASSERT_EQ(flags & flagsOf({14, 16, 17}), 0u);
        }
    }
}

} // namespace
