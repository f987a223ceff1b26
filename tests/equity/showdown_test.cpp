/*
 * Checks the fast showdown and suit symmetry code against slower, plainer computations of the same
 * results. Random hands show that hand ranks sort as evaluated values do, then a whole sweep is
 * compared with a double loop over both sides' hands. The symmetry tests go from the group
 * findSuitSymmetries returns, through the board weights taken from it, to the quick form of those
 * weights. Fixed seeds and plain remainders make each run draw the same cases.
 */
#include "boards/boards.h"
#include "evaluator/showdown.h"
#include "board_equity/showdown_enumeration.h"
#include "boards/suit_symmetry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace tallyforge;

namespace {

// Draws until `count` distinct cards are set: a repeated card leaves the popcount as it was, and a
// card in `avoid` is dropped. At least `count` cards must lie outside `avoid`, or the loop never
// ends.
BoardType randomCards(std::mt19937_64& random, int count, BoardType avoid = 0)
{
    BoardType cards = 0;
    while (__builtin_popcountll(cards) < count) {
        const BoardType card = BoardType{1} << (random() % 52);
        if (!(card & avoid))
            cards |= card;
    }
    return cards;
}

// The sweeps sort hands by their hand rank: it must order them as their showdown values do.
TEST(HandRank, KeepsTheOrderOfShowdownValues)
{
    std::mt19937_64 random(7);
    std::vector<std::pair<ShowdownValue, std::uint32_t>> hands;
    for (int i = 0; i < 300000; ++i) {
        const BoardType cards = randomCards(random, 7);
        hands.emplace_back(evaluateBoard(cards, 7), handRankOf(cardSumOf(cards)));
    }
    std::sort(hands.begin(), hands.end());
    // Neighbours are enough: equal values must share one rank and a higher value must have a
    // higher rank, so the order holds across the whole sorted list. The first hand's rank needs no
    // bound of its own, as it is never above the second's.
    for (std::size_t i = 1; i < hands.size(); ++i) {
        ASSERT_LT(hands[i].second, 1u << kHandRankBits);
        if (hands[i].first == hands[i - 1].first)
            ASSERT_EQ(hands[i].second, hands[i - 1].second);
        else
            ASSERT_LT(hands[i - 1].second, hands[i].second) << hands[i - 1].first << " " << hands[i].first;
    }
}

// One board, random weighted hand lists (repeats included), against every pair played out by hand.
TEST(ShowdownSweep, MatchesEveryPairPlayedOut)
{
    std::mt19937_64 random(11);
    for (int round = 0; round < 200; ++round) {
        WeightedHands weights;
        // Odd rounds make 1 to 40 draws for sparse lists, even rounds up to 1326 for dense ones.
        // Draws may repeat, so a hand can gain weight several times and on both sides.
        const int hands = 1 + static_cast<int>(random() % (round % 2 ? 40 : 1326));
        for (int i = 0; i < hands; ++i) {
            const int h = static_cast<int>(random() % kHandCount);
            (random() % 2 ? weights.weight1 : weights.weight2)[h] += 1 + random() % 3;
        }
        const BoardType board = randomCards(random, 5);
        ShowdownSweep sweep(weights);
        std::vector<HandTally> perHand(kHandCount);
        // The tallies reported for a side 1 hand count side 2's weights but not the hand's own,
        // which is why they are compared with `one` before it is multiplied.
        const ShowdownTally fast = sweep.play(board, [&](int h, std::uint32_t w, std::uint32_t t, std::uint32_t l) {
            perHand[h] = {w, t, l};
        });

        ShowdownTally expected;
        for (int h1 = 0; h1 < kHandCount; ++h1) {
            if (!weights.weight1[h1] || (handCards(h1).mask & board))
                continue;
            HandTally one;
            const ShowdownValue v1 = evaluateBoard(board | handCards(h1).mask, 7);
            for (int h2 = 0; h2 < kHandCount; ++h2) {
                // Hands sharing a card cannot meet, so each side 1 hand faces its own set of
                // opponents.
                if (!weights.weight2[h2] || (handCards(h2).mask & (board | handCards(h1).mask)))
                    continue;
                const ShowdownValue v2 = evaluateBoard(board | handCards(h2).mask, 7);
                (v1 > v2 ? one.wins : v1 < v2 ? one.losses : one.ties) += weights.weight2[h2];
            }
            ASSERT_EQ(perHand[h1].wins, one.wins);
            ASSERT_EQ(perHand[h1].ties, one.ties);
            ASSERT_EQ(perHand[h1].losses, one.losses);
            // A side 1 hand of weight 2 that beats side 2 hands of total weight 3 adds 2 * 3 = 6
            // to wins1.
            expected.total += weights.weight1[h1] * one.total();
            expected.wins1 += weights.weight1[h1] * one.wins;
            expected.wins2 += weights.weight1[h1] * one.losses;
            expected.ties += weights.weight1[h1] * one.ties;
        }
        ASSERT_EQ(fast.total, expected.total);
        ASSERT_EQ(fast.wins1, expected.wins1);
        ASSERT_EQ(fast.wins2, expected.wins2);
        ASSERT_EQ(fast.ties, expected.ties);
    }
}

// The weights of the boards kept under a group of renamings add up to all boards.
TEST(SuitSymmetry, BoardClassWeightsCoverEveryBoardOnce)
{
    struct Case
    {
        BoardType dead;
        // Five cards from those not dead: C(52,5), C(51,5) and C(50,5) for none, one and two dead
        // cards.
        std::uint64_t boards;
        // Suits without a dead card may be permuted freely: 4! = 24, 3! = 6 and 2! = 2.
        std::size_t groupSize;
    };
    // Each suit takes 13 bits, so bit 39 is the lowest rank of the fourth suit and bit 1 the
    // second rank of the first.
    const BoardType twoClubs = BoardType{1} << 39;
    const BoardType threeDiamonds = BoardType{1} << 1;
    for (const Case& c :
         {Case{0, 2598960, 24}, Case{twoClubs, 2349060, 6}, Case{twoClubs | threeDiamonds, 2118760, 2}}) {
        WeightedHands weights;
        const auto symmetries = findSuitSymmetries(weights, {c.dead}, {});
        ASSERT_EQ(symmetries.size(), c.groupSize);
        std::uint64_t sum = 0;
        std::uint64_t played = 0;
        for (int a = 0; a < 52; ++a)
            for (int b = a + 1; b < 52; ++b)
                for (int d = b + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e)
                        for (int f = e + 1; f < 52; ++f) {
                            const BoardType board = BoardType{1} << a | BoardType{1} << b | BoardType{1} << d |
                                                    BoardType{1} << e | BoardType{1} << f;
                            if (board & c.dead)
                                continue;
                            const std::uint32_t weight = boardClassWeight(board, symmetries);
                            sum += weight;
                            // A weight of zero marks a board that another board of its class
                            // stands for.
                            played += weight != 0;
                        }
        EXPECT_EQ(sum, c.boards);
        // The sum alone would also hold if every board kept weight 1, so this demands real
        // savings: with 24 renamings, fewer than 2598960 / 12 = 216580 boards may be kept.
        EXPECT_LT(played * (c.groupSize / 2), c.boards);
    }
}

// The comparisons of suits' rank masks against the plain renaming of each board, over groups that rename orbits
// freely (fixed dead cards, free hands) and one that does not (two suits swapped only with two others).
TEST(SuitSymmetry, QuickClassWeightsAreThoseOfRenamingEachBoard)
{
    auto hands = [](std::initializer_list<const char*> texts) {
        WeightedHands weights;
        for (const char* text : texts)
            weights.weight1[handNumberOfMask(getBoardFromNonSeperatedString(text))] = 1;
        return weights;
    };
    const std::vector<std::vector<SuitPermutation>> groups = {
        findSuitSymmetries(WeightedHands{}, {}, {}),
        findSuitSymmetries(WeightedHands{}, {getBoardFromNonSeperatedString("2c")}, {}),
        findSuitSymmetries(WeightedHands{}, {getBoardFromNonSeperatedString("2c2d7h7s")}, {}),
        findSuitSymmetries(WeightedHands{}, {getBoardFromNonSeperatedString("2c3d")}, {}),
        findSuitSymmetries(hands({"AdKh", "AsKc"}), {}, {})};
    // Clubs swap with diamonds and hearts with spades, each independently: 2 * 2 renamings.
    EXPECT_EQ(groups[2].size(), 4u);
    // Swapping diamonds with spades alone turns AdKh into AsKh, which is not listed; swapping
    // hearts with clubs as well gives AsKc, which is.
    EXPECT_EQ(groups[4].size(), 2u);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const BoardClassWeights quick(groups[g]);
        for (const BoardType board : allBoards())
            ASSERT_EQ(quick(board), boardClassWeight(board, groups[g])) << "group " << g << " board " << board;
    }
}

TEST(SuitSymmetry, RenamingsKeepWeightsAndFixedHands)
{
    WeightedHands weights;
    const int ahKd = handNumberOfMask(getIndexByCards("Ah") | getIndexByCards("Kd"));
    weights.weight1[ahKd] = 1;
    // Only the renamings fixing hearts and diamonds (and so the other two as a set) keep AhKd.
    EXPECT_EQ(findSuitSymmetries(weights, {}, {}).size(), 2u);
    const int asKs = handNumberOfMask(getIndexByCards("As") | getIndexByCards("Ks"));
    // Added to the AhKd weight still in place: swapping spades and clubs would now move this hand
    // to AcKc, leaving just the identity.
    weights.weight2[asKs] = 1;
    EXPECT_EQ(findSuitSymmetries(weights, {}, {}).size(), 1u);
}

} // namespace
