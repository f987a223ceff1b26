/*
 * Checks the small XML format that keeps the tab's rake settings and selections. Values go through
 * writeEvFeTabXml into text, and readEvFeTabXml turns text back into optional fields, so an absent
 * element stays distinct from a stored value. The tests cover the exact layout, lossless floats
 * under foreign locales, the accepted bounds, and the precise message for each kind of refused
 * input. EV_FE_TabState is tested apart from these, as a plain holder of the text that does no
 * parsing.
 */
#include "evfe/EvFeTabState.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// The stream is created inside the call, so it takes on the global C++ locale of that moment. The
// locale test depends on this: its decimal comma reaches the writer's stream without being passed
// in.
std::string writtenState(float rakePercentage, float rakeCap, Street street, int player, int line, int variant)
{
    std::ostringstream stream;
    writeEvFeTabXml(stream, rakePercentage, rakeCap, street, player, line, variant);
    return stream.str();
}

// Fixes the layout byte for byte, including tab indents, whole floats without a decimal point, the
// street as a word and the blank line after the closing tag.
TEST(EvFeTabStateTest, WritesTheSixChildrenInOrder)
{
    EXPECT_EQ(writtenState(5, 3, Street::Flop, 1, 2, 0), "<EV_FE_Tab>\n"
                                                         "\t<rakePercentage>5</rakePercentage>\n"
                                                         "\t<rakeCap>3</rakeCap>\n"
                                                         "\t<selectedStreet>Flop</selectedStreet>\n"
                                                         "\t<selectedPlayer>1</selectedPlayer>\n"
                                                         "\t<selectedLine>2</selectedLine>\n"
                                                         "\t<selectedVariant>0</selectedVariant>\n"
                                                         "</EV_FE_Tab>\n\n");
}

// The floats are compared with plain equality, so the writer must give enough digits to restore
// the same bits; nine significant digits do that for a float. The -1 for line and variant must
// survive as a stored value and not turn into an absent one.
TEST(EvFeTabStateTest, ReadsBackWhatItWrites)
{
    const EvFeTabValues values = readEvFeTabXml(writtenState(0.1f, 99.99f, Street::River, 0, -1, -1));
    EXPECT_EQ(values.rakePercentage, 0.1f);
    EXPECT_EQ(values.rakeCap, 99.99f);
    EXPECT_EQ(values.selectedStreet, Street::River);
    EXPECT_EQ(values.selectedPlayer, 0);
    EXPECT_EQ(values.selectedLine, -1);
    EXPECT_EQ(values.selectedVariant, -1);
}

// 99.9899979 is the nine-digit form of 99.99f, so the upper rake limit must accept the text the
// writer gives for its own maximum. The other values sit on their limits too: 0 for the
// percentage, -1 for player and variant, and the largest 32-bit int for the line.
TEST(EvFeTabStateTest, ReadsTheBoundsOfEachField)
{
    const EvFeTabValues values = readEvFeTabXml("<EV_FE_Tab><rakePercentage>0</rakePercentage><rakeCap>99.9899979"
                                                "</rakeCap><selectedPlayer>-1</selectedPlayer><selectedLine>2147483647"
                                                "</selectedLine><selectedVariant>-1</selectedVariant></EV_FE_Tab>");
    EXPECT_EQ(values.rakePercentage, 0.0f);
    EXPECT_EQ(values.rakeCap, 99.99f);
    EXPECT_EQ(values.selectedPlayer, -1);
    EXPECT_EQ(values.selectedLine, 2147483647);
    EXPECT_EQ(values.selectedVariant, -1);
}

// Gives the C++ streams a decimal comma without needing any locale installed on the machine.
struct DecimalComma : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

// C++ streams and C functions such as strtof take their decimal sign from separate settings, so
// the test changes both. Output and input must use a point under either one.
TEST(EvFeTabStateTest, WritesADecimalPointUnderADecimalCommaLocale)
{
    // The new locale object takes ownership of the facet, so nothing deletes it here. A locale
    // combined this way has no name, so making it global leaves the C locale as it was, and the
    // loop below has to set that one.
    const std::locale previousGlobal = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string previousNumeric = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null for a locale that is not installed, so the loop stops at the first
    // one that works. If none is installed, the test still runs with the C++ comma alone.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name))
            break;
    }
    const std::string text = writtenState(2.5f, 0.1f, Street::Turn, 1, 3, 4);
    const EvFeTabValues values = readEvFeTabXml(text);
    // Both settings are global to the process, so they are put back before the expectations, and
    // later tests start from the usual ones.
    std::setlocale(LC_NUMERIC, previousNumeric.c_str());
    std::locale::global(previousGlobal);

    EXPECT_NE(text.find("<rakePercentage>2.5</rakePercentage>"), std::string::npos) << text;
    // 0.1f is not exactly 0.1, and nine significant digits show it as 0.100000001. 2.5 is exact
    // and stays short, as trailing zeros are not written.
    EXPECT_NE(text.find("<rakeCap>0.100000001</rakeCap>"), std::string::npos) << text;
    EXPECT_EQ(values.rakePercentage, 2.5f);
    EXPECT_EQ(values.rakeCap, 0.1f);
    EXPECT_EQ(values.selectedVariant, 4);
}

// Children are matched by name and not by position, the root's name is not checked, and a comment
// between children is skipped. Fields without an element stay empty instead of getting a default,
// so the caller can tell what was stored.
TEST(EvFeTabStateTest, ReadsChildrenInAnyOrderUnderAnyRootName)
{
    const EvFeTabValues values = readEvFeTabXml("<Other><selectedVariant>2</selectedVariant>"
                                                "<selectedStreet>Turn</selectedStreet><!-- chosen -->"
                                                "<selectedLine>7</selectedLine></Other>");
    EXPECT_EQ(values.selectedVariant, 2);
    EXPECT_EQ(values.selectedStreet, Street::Turn);
    EXPECT_EQ(values.selectedLine, 7);
    EXPECT_FALSE(values.rakePercentage.has_value());
    EXPECT_FALSE(values.rakeCap.has_value());
    EXPECT_FALSE(values.selectedPlayer.has_value());
}

// An empty root is a valid state with nothing set, unlike empty text, which is refused as a
// missing file.
TEST(EvFeTabStateTest, ADocumentWithoutElementsReadsNothing)
{
    const EvFeTabValues values = readEvFeTabXml("<EV_FE_Tab/>");
    EXPECT_FALSE(values.selectedStreet.has_value());
    EXPECT_FALSE(values.rakeCap.has_value());
}

struct BadState
{
    const char* name;
    std::string text;
    const char* message;
};

class EvFeTabBadState : public ::testing::TestWithParam<BadState>
{
};

// The whole message is compared, so wording, line and column are all part of what the reader must
// keep.
TEST_P(EvFeTabBadState, IsRefusedWithWhatWhereAndWhy)
{
    try {
        readEvFeTabXml(GetParam().text);
        // FAIL records the failure and returns from the test without throwing, so the handler
        // below does not see it. An exception of another type is not caught here, and GoogleTest
        // reports it as a failure.
        FAIL() << "state read";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// Columns count from 1, and for a rejected element they point at its name, after the opening
// bracket: in NegativeRake the root tag fills columns 1 to 3, the bracket is 4 and the name starts
// at 5. Mismatched closing tags are reported at the bracket that ends them. Numbers fail in
// distinct ways: "3,5" is no number, "infinity" is a number but not finite, and 99999999999 is a
// whole number outside the range, so it must not wrap around or be called malformed.
INSTANTIATE_TEST_SUITE_P(
    EvFeTabState, EvFeTabBadState,
    ::testing::Values(
        BadState{"Empty", "", "File to read is not existing or empty."},
        BadState{"NotXml", "not xml", "Malformed XML at line 1, column 1: Start tag expected."},
        BadState{"UnclosedValue", "<EV_FE_Tab><rakeCap>3</EV_FE_Tab>",
                 "Malformed XML at line 1, column 33: Opening and ending tag mismatch."},
        BadState{"MisspelledClosingTag", "<EV_FE_Tab><rakeCap>3</rakeCop></EV_FE_Tab>",
                 "Malformed XML at line 1, column 31: Opening and ending tag mismatch."},
        BadState{"UndefinedEntity", "<EV_FE_Tab><selectedStreet>&flop;</selectedStreet></EV_FE_Tab>",
                 "Malformed XML at line 1, column 33: Entity 'flop' not declared."},
        BadState{"DocumentType", "<!DOCTYPE EV_FE_Tab><EV_FE_Tab/>",
                 "The XML holds a document type declaration at line 1, column 20, which Velmarquint's files never "
                 "hold."},
        BadState{"UnknownElement", "<Other><selectedVariant>2</selectedVariant><unknown>x</unknown></Other>",
                 "Unknown element \"unknown\" in \"Other\" at line 1, column 45."},
        BadState{"TextBetweenChildren", "<EV_FE_Tab>\n<rakeCap>3</rakeCap>x</EV_FE_Tab>",
                 "Text where \"EV_FE_Tab\" holds only elements at line 2, column 21."},
        BadState{"AttributeOfAValue", "<EV_FE_Tab><rakeCap at=\"1\">3</rakeCap></EV_FE_Tab>",
                 "Unknown attribute \"at\" of \"rakeCap\" at line 1, column 21."},
        BadState{"DoubledChild",
                 "<EV_FE_Tab><selectedLine>1</selectedLine>\n<selectedLine>7</selectedLine></EV_FE_Tab>",
                 "A second \"selectedLine\" in \"EV_FE_Tab\" at line 2, column 2, which holds one only."},
        BadState{"CommentInsideAValue", "<EV_FE_Tab><rakeCap>4<!-- c -->5</rakeCap></EV_FE_Tab>",
                 "Markup where \"rakeCap\" holds only text at line 1, column 22."},
        BadState{"InstructionInsideAValue", "<EV_FE_Tab><rakeCap>4<?pi x?>5</rakeCap></EV_FE_Tab>",
                 "Markup where \"rakeCap\" holds only text at line 1, column 22."},
        BadState{"StreetInSmallLetters", "<EV_FE_Tab><selectedStreet>flop</selectedStreet></EV_FE_Tab>",
                 "\"selectedStreet\" at line 1, column 13 holds \"flop\", which is no street (\"Preflop\", "
                 "\"Flop\", \"Turn\" or \"River\")."},
        BadState{"DecimalComma", "<a><rakeCap>3,5</rakeCap></a>",
                 "\"rakeCap\" at line 1, column 5 holds \"3,5\", which is no number."},
        BadState{"NegativeRake", "<a><rakePercentage>-5</rakePercentage></a>",
                 "\"rakePercentage\" at line 1, column 5 holds \"-5\", which is below 0."},
        BadState{"RakeAboveItsField", "<a><rakePercentage>100</rakePercentage></a>",
                 "\"rakePercentage\" at line 1, column 5 holds \"100\", which is above 99.99."},
        BadState{"InfiniteRake", "<a><rakePercentage>infinity</rakePercentage></a>",
                 "\"rakePercentage\" at line 1, column 5 holds \"infinity\", which is no finite number."},
        BadState{"RakeCapNotANumber", "<a><rakeCap>NAN</rakeCap></a>",
                 "\"rakeCap\" at line 1, column 5 holds \"NAN\", which is no finite number."},
        BadState{"FractionalLine", "<a><selectedLine>1.5</selectedLine></a>",
                 "\"selectedLine\" at line 1, column 5 holds \"1.5\", which is no whole number."},
        BadState{"EmptyPlayer", "<a><selectedPlayer></selectedPlayer></a>",
                 "\"selectedPlayer\" at line 1, column 5 holds \"\", which is no whole number."},
        BadState{"PlayerBelowNone", "<a><selectedPlayer>-5</selectedPlayer></a>",
                 "\"selectedPlayer\" at line 1, column 5 holds -5, which lies outside -1 to 1."},
        BadState{"ThirdPlayer", "<a><selectedPlayer>2</selectedPlayer></a>",
                 "\"selectedPlayer\" at line 1, column 5 holds 2, which lies outside -1 to 1."},
        BadState{"VariantBelowNone", "<a><selectedVariant>-2</selectedVariant></a>",
                 "\"selectedVariant\" at line 1, column 5 holds -2, which lies outside -1 to 2147483647."},
        BadState{"LineBeyondItsType", "<a><selectedLine>99999999999</selectedLine></a>",
                 "\"selectedLine\" at line 1, column 5 holds 99999999999, which lies outside -1 to 2147483647."}),
    [](const ::testing::TestParamInfo<BadState>& info) { return info.param.name; });

// The text never closes its elements, yet the message is about depth and not about malformed XML,
// which shows that the depth check comes first. The root tag takes 11 columns and each nested tag
// 3, so the 1000th nested tag starts at 11 + 999 * 3 + 1 = 3009 and its name is at 3010, the
// column reported.
TEST(EvFeTabStateTest, RefusesADeeplyNestedStateBeforeParsing)
{
    // Tab states travel in analysis files and undo snapshots; nesting like this would overflow the parser's stack.
    std::string deep = "<EV_FE_Tab>";
    for (int level = 0; level < 100000; ++level)
        deep += "<a>";
    try {
        readEvFeTabXml(deep);
        FAIL() << "deep state read";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The XML is nested too deeply at line 1, column 3010.");
    }

    // Unknown nested content of moderate depth is parsed and told.
    std::string moderate = "<EV_FE_Tab><selectedLine>3</selectedLine><extra>";
    // With the root and the extra element this is 202 levels deep, which the depth check must let
    // through. The error then names the outermost unknown element and not one of those inside it.
    for (int level = 0; level < 200; ++level)
        moderate += "<a>";
    for (int level = 0; level < 200; ++level)
        moderate += "</a>";
    moderate += "</extra></EV_FE_Tab>";
    try {
        readEvFeTabXml(moderate);
        FAIL() << "unknown content read";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unknown element \"extra\" in \"EV_FE_Tab\" at line 1, column 43.");
    }
}

// The text is kept as given: "x" is no XML, yet the constructor accepts it, so mistakes come to
// light when readEvFeTabXml is called. A default-constructed state holds empty text, which that
// function would refuse, so callers need to check for it first.
TEST(EvFeTabStateTest, HoldsItsText)
{
    EV_FE_TabState state;
    EXPECT_TRUE(state.getXml().empty());
    state.setXml("<EV_FE_Tab/>");
    const EV_FE_TabState copy = state;
    EXPECT_EQ(copy.getXml(), "<EV_FE_Tab/>");
    EXPECT_EQ(EV_FE_TabState("x").getXml(), "x");
}

} // namespace
