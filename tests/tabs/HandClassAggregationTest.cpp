/*
 * Checks how hand records are folded into the classes of an equity table, how equity follows from
 * the counts, and how many card combinations a hand text stands for. The key from handClassOf
 * links the steps: aggregateHands sums records under it, toDisplayedHands turns the sums into
 * equities, and the tests look results up with the same key. No test leaves state behind for
 * another.
 */
#include "EquityTableRecords.h"

#include "tabs/equitytable/model/HandClassAggregation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// The rank order depends on the kind: offsuit hands put the higher rank first, suited hands the
// lower. AKs gives K, A, S and AKo gives A, K, O, whichever way round the text names the cards.
struct ClassCase
{
    const char* hand;
    char first;
    char second;
    const char* kind;
};

class HandClassOf : public testing::TestWithParam<ClassCase>
{
};

TEST_P(HandClassOf, placesTheRanksByKind)
{
    const ClassCase& c = GetParam();
    const DisplayedHand key = handClassOf(c.hand);
    EXPECT_EQ(key.first, c.first);
    EXPECT_EQ(key.second, c.second);
    EXPECT_EQ(key.kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(Records, HandClassOf,
                         testing::Values(ClassCase{"KdAs", 'A', 'K', "O"}, ClassCase{"AsKd", 'A', 'K', "O"},
                                         ClassCase{"AsKs", 'K', 'A', "S"}, ClassCase{"KsAs", 'K', 'A', "S"},
                                         ClassCase{"AdAs", 'A', 'A', "P"}, ClassCase{"2c7c", '2', '7', "S"},
                                         ClassCase{"AKs", 'K', 'A', "S"}, ClassCase{"KAs", 'K', 'A', "S"},
                                         ClassCase{"AKo", 'A', 'K', "O"}, ClassCase{"KAo", 'A', 'K', "O"},
                                         ClassCase{"AA", 'A', 'A', "P"}, ClassCase{"T9s", '9', 'T', "S"}));

TEST(HandClassOf, refusesTextsThatAreNoHand)
{
    EXPECT_THROW(handClassOf(""), std::runtime_error);
    EXPECT_THROW(handClassOf("AKsx1"), std::runtime_error);
    EXPECT_THROW(handClassOf("Z9"), std::runtime_error);
}

TEST(AggregateHands, sumsTheRecordsOfEachClass)
{
    // The start value shows that the total is overwritten: adding to it would give 103, not 4.
    std::uint32_t total = 99;
    const AggregatedHands aggregated = aggregateHands(
        {record("AsKs", 10, 1, 5), record("KhAh", 20, 2, 6), record("AdKd", 30, 3, 7), record("AhKd", 1, 0, 0)}, total);
    EXPECT_EQ(total, 4u);
    ASSERT_EQ(aggregated.size(), 2u);
    // Three records share this key although KhAh names its cards the other way round: wins 10 + 20
    // + 30 = 60, splits 1 + 2 + 3 = 6, losses 5 + 6 + 7 = 18.
    const AggregatedCounts& suited = aggregated.at(handClassOf("AKs"));
    EXPECT_EQ(suited.wins, 60u);
    EXPECT_EQ(suited.splits, 6u);
    EXPECT_EQ(suited.losses, 18u);
    EXPECT_EQ(suited.combinations, 3u);
    EXPECT_EQ(aggregated.at(handClassOf("AKo")).combinations, 1u);
}

TEST(ToDisplayedHands, takesTheEquityOfTheSums)
{
    std::uint32_t total = 0;
    AggregatedHands aggregated = aggregateHands({record("AA", 3, 2, 5), record("KK", 0, 0, 0)}, total);
    const DisplayedHands displayed = toDisplayedHands(aggregated);
    ASSERT_EQ(displayed.size(), 2u);
    // A tie counts half: (3 + 2 / 2) / 10 = 0.4. The key is made from the text alone and still
    // finds the entry, so equity takes no part in the match.
    EXPECT_FLOAT_EQ(displayed.find(handClassOf("AA"))->equity, 0.4f);
    EXPECT_TRUE(std::isnan(displayed.find(handClassOf("KK"))->equity));
    EXPECT_EQ(displayed.find(handClassOf("AA"))->kind, "P");
}

TEST(EquityOf, halvesTheTiesAndHasNoNumberWithoutShowdowns)
{
    EXPECT_FLOAT_EQ(equityOf(record("AA", 3, 2, 5)), 0.4f);
    EXPECT_TRUE(std::isnan(equityOf(record("AA", 0, 0, 0))));
    // Compares 0.4 with 1 / 10. Equal equities give false below, which keeps the comparison
    // strict, as sorting needs.
    EXPECT_TRUE(hasHigherEquity(record("AA", 3, 2, 5), record("KK", 1, 0, 9)));
    EXPECT_FALSE(hasHigherEquity(record("AA", 3, 2, 5), record("KK", 3, 2, 5)));
}

struct ComboCase
{
    const char* hand;
    const char* excluded;
    std::uint32_t combinations;
};

class CombinationsOfHandText : public testing::TestWithParam<ComboCase>
{
};

TEST_P(CombinationsOfHandText, countsTheCombinationsLeft)
{
    const ComboCase& c = GetParam();
    const std::string excluded = c.excluded;
    EXPECT_EQ(combinationsOfHandText(c.hand, excluded.empty() ? 0 : getBoardFromNonSeperatedString(excluded)),
              c.combinations);
}

// AKo without As and Ks leaves three aces and three kings: 9 pairings less 3 suited ones make 6. A
// text such as Zz9 counts 0 here, where handClassOf throws for a text that is no hand.
INSTANTIATE_TEST_SUITE_P(Texts, CombinationsOfHandText,
                         testing::Values(ComboCase{"AA", "", 6}, ComboCase{"AKs", "", 4}, ComboCase{"AKo", "", 12},
                                         ComboCase{"AsKd", "", 1}, ComboCase{"AA", "As", 3}, ComboCase{"AA", "AsAh", 1},
                                         ComboCase{"AKs", "As", 3}, ComboCase{"AKo", "AsKs", 6},
                                         ComboCase{"AsKd", "Kd", 0}, ComboCase{"", "", 0}, ComboCase{"Zz9", "", 0}));

} // namespace
