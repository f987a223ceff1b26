#include "evaluations/draw_tables.h"
#include "evaluations/hand_detail.h"
#include "text/cards_internal.h"
#include "hand_strength_test_util.h"

#include <gtest/gtest.h>

using namespace tallyforge;
namespace B = HandStrengthBit;

namespace {

std::uint32_t ranksOf(const std::string& text)
{
    static const std::string kRanks = "23456789TJQKA";
    std::uint32_t ranks = 0;
    for (char c : text)
        ranks |= 1u << kRanks.find(c);
    return ranks;
}

using DrawCase = FlagsCase;

class DrawFlagCases : public ::testing::TestWithParam<DrawCase>
{
};

TEST_P(DrawFlagCases, GivesTheExpectedBits)
{
    const DrawCase& c = GetParam();
    const BoardType board = getBoardFromNonSeperatedString(c.board);
    const BoardType hand = getBoardFromNonSeperatedString(c.hand);
    EXPECT_EQ(bitList(getDrawFlags(board | hand, hand)), bitList(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, DrawFlagCases,
    ::testing::Values(
        DrawCase{"Kd7d2c", "AdQd", flagsOf({26, 31, 39, 54, 56})},
        DrawCase{"Kd7d2c", "9d8d", flagsOf({26, 35, 36, 54, 56})}, DrawCase{"Kd7d2c", "Ad5c", flagsOf({21, 29, 31})},
        DrawCase{"9d8d2c", "7d6d", flagsOf({26, 27, 54, 56})}, // straight-flush draw: no nut grade
        DrawCase{"9d8d2c", "7d6c", flagsOf({21, 27, 29, 56})}, DrawCase{"8d7c2h", "6s5s", flagsOf({27, 56})},
        DrawCase{"Jd7c2h", "Th9s", flagsOf({28, 56})}, DrawCase{"Ad7c2h", "5s4s", flagsOf({30, 37, 56})},
        DrawCase{"9d8d2c5h", "7d6c", 0}, // a made straight draws to nothing
        DrawCase{"9d8d2c5h3s", "7d6c", 0}, DrawCase{"Kd7d2c5s", "9d8d", flagsOf({26, 28, 35, 54, 56})},
        DrawCase{"Kd7d2dJc", "Ad3c", flagsOf({21, 26, 31})}, DrawCase{"Kd7d2d", "As3s", 0}, DrawCase{"", "AdKd", 0}));

TEST(DrawFlags, RiverAndPreflopHaveNoDraws)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const BoardType river = randomCards(random, 5, 0);
        const BoardType hand = randomCards(random, 2, river);
        ASSERT_EQ(getDrawFlags(river | hand, hand), 0u);
        ASSERT_EQ(getDrawFlags(hand, hand), 0u);
    }
}

TEST(DrawFlags, BackdoorDrawsOnlyOnTheFlop)
{
    std::mt19937_64 random(11);
    // (A flush draw names its suit's straight shape with bits 36..39 on the turn too.)
    const HandStrengthFlags backdoor = flagsOf({29, 30});
    const HandStrengthFlags flushDrawOnly = flagsOf({21, 54});
    for (int i = 0; i < 50000; ++i) {
        const int n = i % 2 == 0 ? 3 : 4;
        const BoardType board = randomCards(random, n, 0);
        const BoardType hand = randomCards(random, 2, board);
        const HandStrengthFlags flags = getDrawFlags(board | hand, hand);
        if (n == 4) {
            ASSERT_EQ(flags & backdoor, 0u) << handToText(board) << " " << handToText(hand);
        }
        // A hand side for flushes comes only with a flush or backdoor flush draw.
        if (flags & flushDrawOnly) {
            ASSERT_NE(flags & flagsOf({26, 29}), 0u);
        }
        // A flush draw never carries a backdoor draw bit.
        if (flags & handStrengthFlag(B::FlushDraw)) {
            ASSERT_EQ(flags & flagsOf({29, 30}), 0u);
        }
    }
}

TEST(DrawTables, StraightDrawExamples)
{
    for (const char* ranks : {"6543", "7654", "8765", "9876", "T987", "JT98", "QJT9", "KQJT"})
        EXPECT_TRUE(openEndedTable[ranksOf(ranks)] && !gutshotTable[ranksOf(ranks)]) << ranks;
    for (const char* ranks : {"6532", "7643", "AQJT", "AKQJ", "5432", "A432"})
        EXPECT_TRUE(gutshotTable[ranksOf(ranks)] && !openEndedTable[ranksOf(ranks)]) << ranks;
    for (const char* ranks : {"A532", "A542", "A543", "T9"})
        EXPECT_TRUE(!gutshotTable[ranksOf(ranks)] && !openEndedTable[ranksOf(ranks)]) << ranks;
    // Made straights draw to nothing, except a wheel without the six.
    for (const char* ranks : {"65432", "AKQJT", "765432", "A65432"})
        EXPECT_TRUE(!gutshotTable[ranksOf(ranks)] && !openEndedTable[ranksOf(ranks)]) << ranks;
    for (const char* ranks : {"A5432", "A75432", "AK5432"})
        EXPECT_TRUE(gutshotTable[ranksOf(ranks)] && !openEndedTable[ranksOf(ranks)]) << ranks;
}

TEST(DrawTables, ExceptionRowsHold)
{
    for (const char* ranks : {"AKQJ2", "AKQJ32", "AKQJ42", "AKQJ52", "AKQJ62", "AKQJ72", "AKQJ82", "AKQJ92"})
        EXPECT_TRUE(!openEndedTable[ranksOf(ranks)] && !gutshotTable[ranksOf(ranks)]) << ranks;
    for (const char* ranks : {"A7543", "A87543", "A97543", "AT7543", "AJ7543", "AQ7543", "AK7543", "976532", "T87643",
                              "J98754", "QT9865", "KJT976", "AQJT87"})
        EXPECT_TRUE(openEndedTable[ranksOf(ranks)] && gutshotTable[ranksOf(ranks)]) << ranks;
    for (const char* ranks : {"986532", "T97643", "JT8754", "QJ9865", "KQT976", "AKJT87"})
        EXPECT_TRUE(!openEndedTable[ranksOf(ranks)] && gutshotTable[ranksOf(ranks)]) << ranks;
    for (const char* ranks : {"A543", "A754", "A8543", "A8753", "A9543", "A9753", "A9754", "AT543", "AT754", "AJ543",
                              "AJ754", "AQ543", "AQ754", "AK543", "AK754"})
        EXPECT_TRUE(backdoorTable1[ranksOf(ranks)]) << ranks;
    for (const char* ranks : {"97632", "T8643", "T8743", "J9754", "J9854", "QT865", "QT965", "KJ976", "KJT76", "AQT87"})
        EXPECT_FALSE(backdoorTable1[ranksOf(ranks)]) << ranks;
    for (const char* ranks : {"A753", "AT753", "AJ753", "AQ753", "AK753"})
        EXPECT_TRUE(backdoorTable2[ranksOf(ranks)]) << ranks;
    for (const char* ranks : {"97532", "A743", "A8743", "A9743", "AT743", "AJ743", "AQ743", "AK743", "AQJ87"})
        EXPECT_FALSE(backdoorTable2[ranksOf(ranks)]) << ranks;
}

TEST(DrawTables, BackdoorExamples)
{
    const DrawTable* tables[] = {&backdoorTable1, &backdoorTable2, &backdoorTable3, &backdoorTable4};
    auto tablesHolding = [&](const char* ranks) {
        std::string which;
        for (int t = 0; t < 4; ++t)
            if ((*tables[t])[ranksOf(ranks)])
                which += std::to_string(t + 1);
        return which;
    };
    for (const char* ranks : {"765", "JT9"})
        EXPECT_EQ(tablesHolding(ranks), "1") << ranks;
    for (const char* ranks : {"543", "643", "KQJ"})
        EXPECT_EQ(tablesHolding(ranks), "2") << ranks;
    for (const char* ranks : {"532", "642", "AKQ"})
        EXPECT_EQ(tablesHolding(ranks), "4") << ranks;
    for (const char* ranks : {"9652", "T763", "J874", "Q985", "KT96", "AJT7"})
        EXPECT_EQ(tablesHolding(ranks), "3") << ranks;
    for (std::uint32_t ranks = 0; ranks < (1u << 13); ++ranks)
        if (__builtin_popcount(ranks) <= 3) {
            ASSERT_FALSE(backdoorTable3[ranks]) << ranks;
        }
}

} // namespace
