#include "evfe/EvFeTabState.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <rapidxml/rapidxml.hpp>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string writtenState(float rakePercentage, float rakeCap, Street street, int player, int line, int variant)
{
    std::ostringstream stream;
    writeEvFeTabXml(stream, rakePercentage, rakeCap, street, player, line, variant);
    return stream.str();
}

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

TEST(EvFeTabStateTest, KeepsInfinityAndNotANumber)
{
    const std::string text = writtenState(std::numeric_limits<float>::infinity(),
                                          std::numeric_limits<float>::quiet_NaN(), Street::Preflop, 0, 0, 0);
    EXPECT_NE(text.find("<rakePercentage>infinity</rakePercentage>"), std::string::npos);
    EXPECT_NE(text.find("<rakeCap>nan</rakeCap>"), std::string::npos);
    const EvFeTabValues values = readEvFeTabXml(text);
    EXPECT_EQ(values.rakePercentage, std::numeric_limits<float>::infinity());
    ASSERT_TRUE(values.rakeCap.has_value());
    EXPECT_TRUE(std::isnan(*values.rakeCap));

    const EvFeTabValues capitals =
        readEvFeTabXml("<EV_FE_Tab><rakePercentage>INFINITY</rakePercentage><rakeCap>NAN</rakeCap></EV_FE_Tab>");
    EXPECT_EQ(capitals.rakePercentage, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(*capitals.rakeCap));
}

struct DecimalComma : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

TEST(EvFeTabStateTest, WritesADecimalPointUnderADecimalCommaLocale)
{
    const std::locale previousGlobal = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    const std::string previousNumeric = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name))
            break;
    }
    const std::string text = writtenState(2.5f, 0.1f, Street::Turn, 1, 3, 4);
    const EvFeTabValues values = readEvFeTabXml(text);
    std::setlocale(LC_NUMERIC, previousNumeric.c_str());
    std::locale::global(previousGlobal);

    EXPECT_NE(text.find("<rakePercentage>2.5</rakePercentage>"), std::string::npos) << text;
    EXPECT_NE(text.find("<rakeCap>0.100000001</rakeCap>"), std::string::npos) << text;
    EXPECT_EQ(values.rakePercentage, 2.5f);
    EXPECT_EQ(values.rakeCap, 0.1f);
    EXPECT_EQ(values.selectedVariant, 4);
}

TEST(EvFeTabStateTest, ReadsChildrenInAnyOrderUnderAnyRootName)
{
    const EvFeTabValues values = readEvFeTabXml("<Other><selectedVariant>2</selectedVariant>"
                                                "<selectedStreet>Turn</selectedStreet><selectedLine>1</selectedLine>"
                                                "<selectedLine>7</selectedLine></Other>");
    EXPECT_EQ(values.selectedVariant, 2);
    EXPECT_EQ(values.selectedStreet, Street::Turn);
    EXPECT_EQ(values.selectedLine, 7);
    EXPECT_FALSE(values.rakePercentage.has_value());
    EXPECT_FALSE(values.rakeCap.has_value());
    EXPECT_FALSE(values.selectedPlayer.has_value());
}

TEST(EvFeTabStateTest, ADocumentWithoutElementsReadsNothing)
{
    const EvFeTabValues values = readEvFeTabXml("<EV_FE_Tab/>");
    EXPECT_FALSE(values.selectedStreet.has_value());
    EXPECT_FALSE(values.rakeCap.has_value());
}

TEST(EvFeTabStateTest, RefusesBadStateTexts)
{
    try {
        readEvFeTabXml("");
        FAIL() << "empty text read";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "File to read is not existing or empty.");
    }
    try {
        readEvFeTabXml("<EV_FE_Tab><selectedStreet>flop</selectedStreet></EV_FE_Tab>");
        FAIL() << "unknown street read";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unknown Street: flop");
    }
    EXPECT_THROW(readEvFeTabXml("<EV_FE_Tab><rakeCap>3</EV_FE_Tab>"), rapidxml::parse_error);
    EXPECT_THROW(readEvFeTabXml("<EV_FE_Tab><rakeCap>3</rakeCop></EV_FE_Tab>"), rapidxml::parse_error);
    const std::pair<const char*, const char*> unknown[] = {
        {"<Other><selectedVariant>2</selectedVariant><unknown>x</unknown></Other>",
         "Unknown element \"unknown\" in \"Other\" at line 1, column 45."},
        {"<EV_FE_Tab>\n<rakeCap>3</rakeCap>x</EV_FE_Tab>",
         "Text where \"EV_FE_Tab\" holds only elements at line 2, column 21."},
        {"<EV_FE_Tab><rakeCap at=\"1\">3</rakeCap></EV_FE_Tab>",
         "Unknown attribute \"at\" of \"rakeCap\" at line 1, column 21."},
    };
    for (const auto& [text, message] : unknown) {
        try {
            readEvFeTabXml(text);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    EXPECT_THROW(readEvFeTabXml("not xml"), rapidxml::parse_error);
    EXPECT_THROW(readEvFeTabXml("<a><rakeCap>3,5</rakeCap></a>"), boost::bad_lexical_cast);
    EXPECT_THROW(readEvFeTabXml("<a><selectedLine>1.5</selectedLine></a>"), boost::bad_lexical_cast);
    EXPECT_THROW(readEvFeTabXml("<a><selectedPlayer></selectedPlayer></a>"), boost::bad_lexical_cast);
}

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
        EXPECT_STREQ(error.what(), "The XML is nested too deeply.");
    }

    // Unknown nested content of moderate depth is parsed and told.
    std::string moderate = "<EV_FE_Tab><selectedLine>3</selectedLine><extra>";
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
