/*
 * Compares the text that two float formatters produce with exact expected strings. Each suite
 * takes a table of NumberText rows, and its one TEST_P body runs once per row, so a new case is
 * just another row.
 */
#include "common/Formatting.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct NumberText
{
    float value;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NumberText.
void PrintTo(const NumberText& number, std::ostream* out)
{
    *out << number.value << " as " << number.text;
}

class PercentStringTest : public testing::TestWithParam<NumberText>
{
};

TEST_P(PercentStringTest, ShowsTheFractionAsPercentWithTwoDecimals)
{
    EXPECT_EQ(toPercentString(GetParam().value).toStdString(), GetParam().text);
}

// 0.00004 is 0.004 percent and rounds down to 0.00, while 0.99996 is 99.996 percent and rounds up
// to 100.00.
INSTANTIATE_TEST_SUITE_P(Fractions, PercentStringTest,
                         testing::Values(NumberText{0.5f, "50.00 %"}, NumberText{0.4567f, "45.67 %"},
                                         NumberText{0.0f, "0.00 %"}, NumberText{1.0f, "100.00 %"},
                                         NumberText{0.00004f, "0.00 %"}, NumberText{0.99996f, "100.00 %"},
                                         NumberText{-0.25f, "-25.00 %"}, NumberText{0.1234f, "12.34 %"}));

class TwoDecimalStringTest : public testing::TestWithParam<NumberText>
{
};

TEST_P(TwoDecimalStringTest, ShowsExactlyTwoDecimals)
{
    EXPECT_EQ(toTwoDecimalString(GetParam().value).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, TwoDecimalStringTest,
                         testing::Values(NumberText{3.1f, "3.10"}, NumberText{0.0f, "0.00"}, NumberText{-2.5f, "-2.50"},
                                         NumberText{1234.567f, "1234.57"}, NumberText{12.5f, "12.50"},
                                         NumberText{100.0f, "100.00"}));

} // namespace
