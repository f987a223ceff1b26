/*
 * Pins down how floats are written to and read from XML text: nine significant digits, words for
 * infinity and NaN, and boost::bad_lexical_cast for malformed input. The writer is checked against
 * fixed strings, the reader against the writer's output and hand-written text. The last fixture
 * repeats a few cases under a decimal-comma locale, since the text must not depend on the locale.
 */
#include "common/LexicalFloat.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

namespace {

const float infinity = std::numeric_limits<float>::infinity();

struct WrittenFloat
{
    float value;
    const char* text;
};

void PrintTo(const WrittenFloat& written, std::ostream* out)
{
    *out << written.text;
}

class FloatToXmlTextTest : public testing::TestWithParam<WrittenFloat>
{
};

TEST_P(FloatToXmlTextTest, WritesNineSignificantDigitsAndWordsForNonFinite)
{
    EXPECT_EQ(floatToXmlText(GetParam().value), GetParam().text);
}

// Nine digits show the stored float, not the literal: 0.1f is about 0.10000000149, hence
// 0.100000001. Exact values such as 5 get no padding zeros.
INSTANTIATE_TEST_SUITE_P(Values, FloatToXmlTextTest,
                         testing::Values(WrittenFloat{0.1f, "0.100000001"}, WrittenFloat{5.0f, "5"},
                                         WrittenFloat{1.20205f, "1.20204997"}, WrittenFloat{-2.5f, "-2.5"},
                                         WrittenFloat{0.0f, "0"}, WrittenFloat{1e-10f, "1.00000001e-10"},
                                         WrittenFloat{infinity, "infinity"}, WrittenFloat{-infinity, "-infinity"},
                                         WrittenFloat{std::numeric_limits<float>::quiet_NaN(), "nan"}));

TEST(FloatFromXmlTextTest, ReadsBackWhatItWrites)
{
    // Nine significant digits are enough to restore a float exactly, so plain equality holds here.
    // NaN never equals itself and needs the isnan check.
    for (const float value : {0.1f, 5.0f, 1.20205f, -2.5f, 99.99f, 1e-10f, 3.4e38f, infinity, -infinity})
        EXPECT_EQ(floatFromXmlText(floatToXmlText(value)), value) << floatToXmlText(value);
    EXPECT_TRUE(std::isnan(floatFromXmlText(floatToXmlText(std::numeric_limits<float>::quiet_NaN()))));
}

TEST(FloatFromXmlTextTest, AcceptsNonFiniteWordsInEitherCase)
{
    for (const char* word : {"infinity", "INFINITY", "Infinity", "inf", "INF", "+infinity"})
        EXPECT_EQ(floatFromXmlText(word), infinity) << word;
    EXPECT_EQ(floatFromXmlText("-INFINITY"), -infinity);
    for (const char* word : {"nan", "NAN", "NaN"})
        EXPECT_TRUE(std::isnan(floatFromXmlText(word))) << word;
}

TEST(FloatFromXmlTextTest, RefusesTextThatIsNotOneNumber)
{
    // The whole text must form the number: "infinite" fails although it starts with "inf", and
    // "1e99" is beyond the float range and throws instead of becoming infinity.
    for (const char* text : {"", " 1", "1 ", "1,5", "abc", "1.5x", "1e", "1e+", "-", "infinite", "1e99"})
        EXPECT_THROW(floatFromXmlText(text), boost::bad_lexical_cast) << '"' << text << '"';
}

// A decimal comma without any installed locale: the number facet of the C++ library.
struct DecimalComma : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

// Puts the process under a decimal-comma locale, both in C++ streams and (when the system has one) in the C
// library that sprintf and Qt's start-up use, and restores the previous locales.
class DecimalCommaLocale : public testing::Test
{
protected:
    void SetUp() override
    {
        // The locale takes ownership of the facet, so the new has no matching delete.
        previousGlobal = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
        // Kept as a std::string because later setlocale calls may overwrite the returned buffer.
        previousNumeric = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            // A null result means this name is not available and leaves the locale unchanged, so
            // the next one is tried.
            if (std::setlocale(LC_NUMERIC, name)) {
                cLocaleHasComma = true;
                break;
            }
        }
    }

    void TearDown() override
    {
        std::setlocale(LC_NUMERIC, previousNumeric.c_str());
        std::locale::global(previousGlobal);
    }

    bool cLocaleHasComma = false;

private:
    std::locale previousGlobal;
    std::string previousNumeric;
};

TEST_F(DecimalCommaLocale, WritesAndReadsADecimalPoint)
{
    EXPECT_EQ(floatToXmlText(0.1f), "0.100000001");
    EXPECT_EQ(floatToXmlText(99.99f), "99.9899979");
    EXPECT_EQ(floatFromXmlText("0.100000001"), 0.1f);
    EXPECT_EQ(floatFromXmlText("2.5"), 2.5f);
    // The global locale now has a comma as its decimal point, so a reader that followed it would
    // accept this text.
    EXPECT_THROW(floatFromXmlText("2,5"), boost::bad_lexical_cast);
    if (!cLocaleHasComma)
        std::cout << "No decimal-comma C locale installed; checked the C++ locale only.\n";
}

} // namespace
