/*
 * Checks how range text becomes card combinations. getCardsInOne expands a comma-separated range
 * into one mask per combination, getCardsFromSingleHand appends the card pairs of a single token
 * to a list, and splitRangeClasses rewrites the tokens as text. Order and duplicates are part of
 * the results, so the tests compare whole lists and not sets.
 */
#include "text/range_text.h"

#include "text/cards_internal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A mask has no card order of its own, so the text shows the cards by ascending index: the token
// AhKd reads KdAh here.
std::vector<std::string> texts(const std::vector<BoardType>& combinations)
{
    std::vector<std::string> result;
    for (const BoardType combination : combinations)
        result.push_back(tallyforge::handToText(combination));
    return result;
}

BoardType cards(const char* text)
{
    return getBoardFromNonSeperatedString(text);
}

struct ExpansionCase
{
    const char* range;
    const char* excluded;
    std::vector<std::string> expected; // each combination as its cards in ascending index
};

class RangeExpansion : public testing::TestWithParam<ExpansionCase>
{
};

TEST_P(RangeExpansion, GivesTheCombinationsInTheLibrarysOrder)
{
    EXPECT_EQ(texts(getCardsInOne(GetParam().range, cards(GetParam().excluded))), GetParam().expected);
}

// Three cases are easy to misjudge: 77+ gives just the six sevens, the dashed ranges give nothing
// and do not throw, and a repeated token gives its combinations twice.
INSTANTIATE_TEST_SUITE_P(Tokens, RangeExpansion,
                         testing::Values(ExpansionCase{"AA", "", {"AdAh", "AdAs", "AdAc", "AhAs", "AhAc", "AsAc"}},
                                         ExpansionCase{"AA", "Ah", {"AdAs", "AdAc", "AsAc"}},
                                         ExpansionCase{"77+", "", {"7d7h", "7d7s", "7d7c", "7h7s", "7h7c", "7s7c"}},
                                         ExpansionCase{"AKs", "", {"KdAd", "KhAh", "KsAs", "KcAc"}},
                                         ExpansionCase{"AKs", "Kh", {"KdAd", "KsAs", "KcAc"}},
                                         ExpansionCase{"AKS", "", {"KdAd", "KhAh", "KsAs", "KcAc"}},
                                         ExpansionCase{"AhKd", "", {"KdAh"}},
                                         ExpansionCase{"AhKd", "Ah", {}}, // holds a dead card: cannot be dealt
                                         ExpansionCase{"AhAh", "", {}},   // the same card twice is no hand
                                         ExpansionCase{"22-55,AKs-AQs", "", {}}, ExpansionCase{"", "", {}},
                                         ExpansionCase{",", "", {}},
                                         ExpansionCase{"KK,KK",
                                                       "",
                                                       {"KdKh", "KdKs", "KdKc", "KhKs", "KhKc", "KsKc", "KdKh", "KdKs",
                                                        "KdKc", "KhKs", "KhKc", "KsKc"}}));

TEST(RangeExpansion, OffsuitClassesRunFirstSuitOuterSecondSuitInner)
{
    const std::vector<std::string> offsuit = texts(getCardsInOne("AKo", 0));
    ASSERT_EQ(offsuit.size(), 12u);
    // Ad runs through the kings of the other three suits before the ace moves on to hearts, hence
    // KdAh in fourth place.
    EXPECT_EQ(std::vector<std::string>(offsuit.begin(), offsuit.begin() + 4),
              (std::vector<std::string>{"AdKh", "AdKs", "AdKc", "KdAh"}));
    // The suffix x means the same as o, in the same order.
    EXPECT_EQ(texts(getCardsInOne("AKx", 0)), offsuit);
    EXPECT_EQ(getCardsInOne("AK", 0).size(), 16u);
    // AK without a suffix has 4 suited and 12 offsuit combinations, KK adds 6, and the empty token
    // between the commas adds nothing: 22.
    EXPECT_EQ(getCardsInOne("AK,,KK", 0).size(), 22u);
}

class InvalidRangeToken : public testing::TestWithParam<const char*>
{
};

TEST_P(InvalidRangeToken, ThrowsInvalidCard)
{
    try {
        getCardsInOne(GetParam(), 0);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Invalid card.");
    }
}

// A plus sign is refused after a suited class although 77+ is accepted, and a leading space is not
// skipped. In the last range one bad token spoils the valid ones before it.
INSTANTIATE_TEST_SUITE_P(Tokens, InvalidRangeToken, testing::Values("A9s+", " AK", "ZZ", "1K", "AhKx", "AA,KQs,Ah1d"));

TEST(SingleHand, AppendsCardPairsWithoutClearing)
{
    // Starts with an arbitrary entry to show that existing content stays; the three pairs of aces
    // without Ah then bring the size to 4.
    std::vector<std::pair<BoardType, BoardType>> out{{1, 2}};
    getCardsFromSingleHand("AA", out, cards("Ah"));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1], std::make_pair(cards("Ad"), cards("As")));
    EXPECT_EQ(out[3], std::make_pair(cards("As"), cards("Ac")));

    getCardsFromSingleHand("AsKd", out, 0);
    // The pair keeps the cards as written, As before Kd, unlike a mask, which would lose that
    // order.
    EXPECT_EQ(out.back(), std::make_pair(cards("As"), cards("Kd")));
    // This call and the next two add nothing: a dead card, the same card twice and text of the
    // wrong length. The size stays at 4 + 1 = 5.
    getCardsFromSingleHand("AsKd", out, cards("Kd"));
    getCardsFromSingleHand("AsAs", out, 0);
    getCardsFromSingleHand("AA,KK", out, 0); // five characters: not one token's form
    EXPECT_EQ(out.size(), 5u);
}

TEST(SingleHand, LeavesTheOutputAloneWhenTheTokenIsInvalid)
{
    std::vector<std::pair<BoardType, BoardType>> out;
    EXPECT_THROW(getCardsFromSingleHand("A1s", out, 0), std::runtime_error);
    // The output must still be empty after the exception, so a caller never sees part of a bad
    // token.
    EXPECT_TRUE(out.empty());
}

TEST(RangeClasses, SplitsTwoCharacterClassesAtTheEnd)
{
    using tallyforge::splitRangeClasses;
    EXPECT_TRUE(splitRangeClasses("").empty());
    EXPECT_EQ(splitRangeClasses("AK"), (std::vector<std::string>{"AKo", "AKs"}));
    EXPECT_EQ(splitRangeClasses("AK,QQ,T9s"), (std::vector<std::string>{"QQ", "T9s", "AKo", "AKs"}));
    // Only classes of two different ranks without a suffix are split, offsuit before suited, and
    // they move behind the rest in their original order. Pairs such as 22 stay whole and so come
    // first.
    EXPECT_EQ(splitRangeClasses("AK,QJ,22"), (std::vector<std::string>{"22", "AKo", "AKs", "QJo", "QJs"}));
    EXPECT_EQ(splitRangeClasses("AhKd,22"), (std::vector<std::string>{"AhKd", "22"}));
}

} // namespace
