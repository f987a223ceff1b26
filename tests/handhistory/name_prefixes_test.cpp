// Which player's name starts a text at a place: the longest one, found without comparing every name.

#include "handhistory/NamePrefixes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PrefixCase
{
    const char* name;
    std::wstring text;
    std::size_t position;
    std::size_t length;
};

class NamePrefixesTest : public ::testing::TestWithParam<PrefixCase>
{
};

TEST_P(NamePrefixesTest, FindsTheLongestNameAtThePlace)
{
    // Unsorted on purpose, with names that begin other names and characters beyond the first plane.
    const NamePrefixes prefixes({L"Bobby", L"Al", L"Bob", L"B", L"\u20ACuro", L"\U0001F600x", L"Bobbz"});
    EXPECT_EQ(prefixes.longestAt(GetParam().text, GetParam().position), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamePrefixesTest,
    ::testing::Values(PrefixCase{"LongestOfNested", L"Bobby calls", 0, 5}, PrefixCase{"Shorter", L"Bob calls", 0, 3},
                      PrefixCase{"ShortestWhenTheRestDiffers", L"Bobcat", 0, 3}, PrefixCase{"OneLetter", L"Bx", 0, 1},
                      PrefixCase{"SiblingOfALongerName", L"Bobbz!", 0, 5}, PrefixCase{"NameCutByTheEnd", L"Bobb", 0, 3},
                      PrefixCase{"AtAPosition", L"x\nAl folds", 2, 2}, PrefixCase{"NoName", L"Carl", 0, 0},
                      PrefixCase{"AtTheEnd", L"Al", 2, 0}, PrefixCase{"PastTheEnd", L"Al", 5, 0},
                      PrefixCase{"CurrencySign", L"\u20ACuro: x", 0, 4},
                      PrefixCase{"BeyondTheFirstPlane", L"\U0001F600x y", 0, 2}),
    [](const ::testing::TestParamInfo<PrefixCase>& info) { return std::string(info.param.name); });

TEST(NamePrefixes, NoNamesMatchNothing)
{
    EXPECT_EQ(NamePrefixes({}).longestAt(L"Bob", 0), 0u);
}

} // namespace
