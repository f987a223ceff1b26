#include "preflop/class_pair_table.h"
#include "text/hand_class.h"
#include "preflop/hand_pair_table.h"
#include "boards/hands.h"
#include "slow_equity.h"
#include "preflop/table_tallies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace tallyforge;

namespace {

// The smallest of a pair's renamings: the same for two pairs exactly when one is a renaming of the other.
std::pair<int, int> smallestRenaming(int hand1, int hand2)
{
    std::pair<int, int> smallest{kHandCount, kHandCount};
    for (const SuitPermutation& p : allSuitPermutations())
        smallest = std::min(smallest, std::make_pair(handNumberOfMask(permuteSuits(handCards(hand1).mask, p)),
                                                     handNumberOfMask(permuteSuits(handCards(hand2).mask, p))));
    return smallest;
}

// Every ordered pair of hands sharing no card has a position, two pairs the same one exactly when one is a renaming
// of the other, and every position holds a pair: the key misses no pair and merges no two that count differently.
TEST(HandPairTable, OnePositionForEachPairUpToRenamingSuits)
{
    std::vector<std::pair<int, int>> pairAt(kHandPairCount, {-1, -1});
    for (int h1 = 0; h1 < kHandCount; ++h1) {
        for (int h2 = 0; h2 < kHandCount; ++h2) {
            const int position = handPairPosition(h1, h2);
            if (handCards(h1).mask & handCards(h2).mask) {
                ASSERT_EQ(position, -1);
                continue;
            }
            ASSERT_GE(position, 0);
            ASSERT_LT(position, kHandPairCount);
            const std::pair<int, int> smallest = smallestRenaming(h1, h2);
            if (pairAt[position].first < 0)
                pairAt[position] = smallest;
            ASSERT_EQ(pairAt[position], smallest) << "hands " << h1 << " and " << h2;
        }
    }
    for (int p = 0; p < kHandPairCount; ++p) {
        ASSERT_GE(pairAt[p].first, 0) << "position " << p;
        const HandPair pair = handPairAt(p);
        ASSERT_EQ(handPairPosition(pair.hand1, pair.hand2), p);
    }
    std::sort(pairAt.begin(), pairAt.end());
    EXPECT_EQ(std::unique(pairAt.begin(), pairAt.end()), pairAt.end());
}

// Pairs played out board by board: pocket pairs, suited and offsuit hands, shared ranks and suits, and each
// pair the other way round.
TEST(HandPairTable, SampleMatchesPlayedBoards)
{
    const char* samples[][2] = {{"AsAh", "KdKc"}, {"QsTh", "7h9c"}, {"AhKh", "AsKs"},
                                {"AdKc", "AhKs"}, {"7s6s", "Ad2d"}, {"2c2d", "3c3d"},
                                {"JhTh", "Jc9c"}, {"AcQd", "AdQc"}, {"9s8s", "9h8h"}};
    for (const auto& sample : samples) {
        for (const auto& [first, second] : {std::pair{sample[0], sample[1]}, std::pair{sample[1], sample[0]}}) {
            const BoardType h1 = getBoardFromNonSeperatedString(first);
            const BoardType h2 = getBoardFromNonSeperatedString(second);
            slow::Counts expected;
            slow::playAll(h1, h2, allBoards(), 0, expected);
            const ShowdownTally tally = handPairTally(handNumberOfMask(h1), handNumberOfMask(h2));
            EXPECT_EQ(tally.total, expected.total) << first << " " << second;
            EXPECT_EQ(tally.wins1, expected.wins1) << first << " " << second;
            EXPECT_EQ(tally.wins2, expected.wins2) << first << " " << second;
            EXPECT_EQ(tally.ties, expected.ties) << first << " " << second;
        }
    }
}

// Over every pair of classes, the hand pairs add up to the class-pair table's entry, which a different count made.
TEST(HandPairTable, HandsAddUpToEveryClassPair)
{
    for (int a = 0; a < kHandClassCount; ++a) {
        for (int b = a; b < kHandClassCount; ++b) {
            std::uint64_t wins = 0;
            std::uint64_t ties = 0;
            for (std::uint16_t h1 : handsOfClass(a)) {
                for (std::uint16_t h2 : handsOfClass(b)) {
                    const ShowdownTally tally = handPairTally(h1, h2);
                    wins += tally.wins1;
                    ties += tally.ties;
                }
            }
            const ClassPairEntry& entry = classPairTable[classPairPosition(a, b)];
            ASSERT_EQ(wins, entry.wins) << a << " " << b;
            ASSERT_EQ(ties, entry.ties) << a << " " << b;
        }
    }
}

} // namespace
