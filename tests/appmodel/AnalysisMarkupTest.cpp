// An analysis read to the letter of XML: a value in a CDATA section is the same value, a sub-range holding hands its
// parent lacks and an index past the lines it picks from are refused with their place, and names holding tabs or
// line breaks read back as written. The file is written here by hand from the format, one element a line.

#include "AnalysisTestSupport.h"

#include "evfe/EvFeTabState.h"
#include "evfe/Line.h"

#include <gtest/gtest.h>

namespace {

// Runs analyses written out by hand through the reader and compares the whole error text or, where
// none is expected, what the result writes again. The string action is joined into handWritten, so
// it has to be defined first: strings at this level are initialised in the order they stand.
// Variants of that text come from single replacements, become Fixture values and pass through one
// parameterised test. The expected messages carry line and column numbers, so a line added to
// either string shifts them. The last test starts instead from names set in memory.
const std::string action = "<LineAction action=\"b\">\n"
                           "<equityP1>0.75</equityP1>\n"
                           "<equityP2>0.25</equityP2>\n"
                           "<EV_P1>0</EV_P1>\n"
                           "<EV_P2>0</EV_P2>\n"
                           "<deadmoney>6.5</deadmoney>\n"
                           "<rangeCombinations>12</rangeCombinations>\n"
                           "<rangePercentage>0.125</rangePercentage>\n"
                           "<size>4.5</size>\n"
                           "<firstToAct>true</firstToAct>\n"
                           "<needsOwnSize>true</needsOwnSize>\n"
                           "<parentRangePercentage>0.5</parentRangePercentage>\n"
                           "<player1FirstToAct>true</player1FirstToAct>\n"
                           "<player1sEffectiveStackSizeBeforeAction>97</player1sEffectiveStackSizeBeforeAction>\n"
                           "<player1sLastInvestmentBeforeAction>0</player1sLastInvestmentBeforeAction>\n"
                           "<player2sEffectiveStackSizeBeforeAction>97</player2sEffectiveStackSizeBeforeAction>\n"
                           "<player2sLastInvestmentBeforeAction>0</player2sLastInvestmentBeforeAction>\n"
                           "<previousMoney>0</previousMoney>\n"
                           "<range>KK+</range>\n"
                           "<addition>thin</addition>\n"
                           "<verb>bet</verb>\n"
                           "</LineAction>\n";

// One scenario with one line of one variant of one action; the tab shows that line and variant.
const std::string handWritten = "<VelmarquintAnalysis version=\"1.20204997\">\n"
                                "<selectedScenario>0</selectedScenario>\n"
                                "<Scenarios>\n"
                                "<Scenario name=\"Hand\">\n"
                                "<Player1>\n"
                                "<range name=\"Full Range\" text=\"QQ+,AKs\" usesColor=\"false\" exclusive=\"false\">\n"
                                "<range name=\"Value\" text=\"KK+\" usesColor=\"false\" exclusive=\"true\" "
                                "insertMode=\"block\"/>\n"
                                "</range>\n"
                                "</Player1>\n"
                                "<Player2>\n"
                                "<range name=\"Full Range\" text=\"TT+\" usesColor=\"false\" exclusive=\"false\"/>\n"
                                "</Player2>\n"
                                "<Board>AhKd2c</Board>\n"
                                "<Deadcards/>\n"
                                "<EV_FE_Lines>\n"
                                "<Line name=\"Bet/Call\">\n"
                                "<forStreet>Flop</forStreet>\n"
                                "<actionSequence>bc</actionSequence>\n"
                                "<LineVariants>\n"
                                "<LineVariant name=\"Main Variant\">\n"
                                "<deadmoney>6.5</deadmoney>\n"
                                "<player1sEffectiveStackSize>97</player1sEffectiveStackSize>\n"
                                "<player1sLastInvestment>0</player1sLastInvestment>\n"
                                "<player2sEffectiveStackSize>97</player2sEffectiveStackSize>\n"
                                "<player2sLastInvestment>0</player2sLastInvestment>\n"
                                "<EV_P1>1</EV_P1>\n"
                                "<EV_P2>-1</EV_P2>\n"
                                "<FE_P1>0.5</FE_P1>\n"
                                "<FE_P2>0.25</FE_P2>\n"
                                "<actionSequence>bc</actionSequence>\n"
                                "<forPlayer>Player1</forPlayer>\n"
                                "<LineActions>\n" +
                                action +
                                "</LineActions>\n"
                                "</LineVariant>\n"
                                "</LineVariants>\n"
                                "</Line>\n"
                                "</EV_FE_Lines>\n"
                                "</Scenario>\n"
                                "</Scenarios>\n"
                                "<EV_FE_Wrapper>\n"
                                "<EV_FE_Tab>\n"
                                "<rakePercentage>5</rakePercentage>\n"
                                "<rakeCap>3</rakeCap>\n"
                                "<selectedStreet>Flop</selectedStreet>\n"
                                "<selectedPlayer>0</selectedPlayer>\n"
                                "<selectedLine>0</selectedLine>\n"
                                "<selectedVariant>0</selectedVariant>\n"
                                "</EV_FE_Tab>\n"
                                "</EV_FE_Wrapper>\n"
                                "</VelmarquintAnalysis>\n";

std::string handWrittenWith(const std::string& from, const std::string& to)
{
    // A from that no longer occurs has to be reported here: a case that expects no error could
    // otherwise pass on a text that never received its change. EXPECT is used because ASSERT needs
    // a function that returns nothing.
    EXPECT_NE(handWritten.find(from), std::string::npos) << from;
    return withReplaced(handWritten, from, to);
}

// Reads a text that must be accepted and gives it back as the program writes it. Comparing two
// such results leaves out differences of layout: the hand-written text has no indentation, so it
// can't be compared with written output byte for byte.
std::string written(const std::string& text)
{
    AnalysisData analysis;
    EXPECT_EQ(readErrorOf(text, analysis), "");
    return xmlOf(analysis);
}

// One case: a text and what reading it must yield. The message decides which checks run, so a
// refusal that is expected must never be given an empty message.
struct Fixture
{
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* name;
    std::string text;
    std::string message; // the whole error text; empty: the file reads as the hand-written one
};

// Carries only the parameter. The plain test further down shares the name but not this class, and
// the prefix AnalysisFile keeps the parameterised cases in a suite of their own, so the two kinds
// do not clash.
class AnalysisMarkup : public ::testing::TestWithParam<Fixture>
{
};

TEST_P(AnalysisMarkup, IsReadToTheLetter)
{
    AnalysisData analysis;
    const std::string error = readErrorOf(GetParam().text, analysis);
    // Compared as a whole, so a changed word, line or column fails the case. This also covers
    // accepted texts, whose error must be empty.
    EXPECT_EQ(error, GetParam().message);
    if (GetParam().message.empty()) {
        // An empty error alone would not show that the value arrived. If the CDATA around 4.5 were
        // skipped without complaint, the size would differ here from that of the hand-written
        // text.
        EXPECT_EQ(xmlOf(analysis), written(handWritten));
    }
}

// Opens elements without closing them, three characters a level. The result is never well-formed,
// so the case that uses it passes only if the depth is refused before the missing end tags are
// noticed.
std::string nested(std::size_t depth)
{
    std::string text;
    for (std::size_t level = 0; level < depth; ++level)
        text += "<a>";
    return text;
}

// An index must lie below the number of lines left after street and player are applied. With one
// line, 0 is accepted and 5 refused; on the Turn, or with player 1 selected, no line is left and
// even 0 is refused. JJ is refused because the parent holds only QQ+ and AKs, while KK+ lies
// within QQ+. In the nested case, column 3005 is 3 * 1001 + 2, the name of the 1002nd opened
// element, so reading stops long before the 100000th.
INSTANTIATE_TEST_SUITE_P(
    AnalysisFile, AnalysisMarkup,
    ::testing::Values(
        Fixture{"HandWritten", handWritten, ""},
        // CDATA is text, wherever text stands.
        Fixture{"SizeInASection", handWrittenWith("<size>4.5</size>", "<size><![CDATA[4.5]]></size>"), ""},
        Fixture{"BoardInPieces", handWrittenWith("<Board>AhKd2c</Board>", "<Board>Ah<![CDATA[Kd]]>2c</Board>"), ""},
        Fixture{"FlagInASection", handWrittenWith("<firstToAct>true<", "<firstToAct><![CDATA[true]]><"), ""},
        Fixture{"StreetInASection", handWrittenWith("<forStreet>Flop<", "<forStreet><![CDATA[Flop]]><"), ""},
        Fixture{"RangeInASection", handWrittenWith("<range>KK+<", "<range><![CDATA[KK+]]><"), ""},
        Fixture{"TabValueInASection", handWrittenWith("<rakeCap>3<", "<rakeCap><![CDATA[3]]><"), ""},
        Fixture{"IndexInASection", handWrittenWith("<selectedLine>0<", "<selectedLine><![CDATA[0]]><"), ""},
        Fixture{"SectionBesideElements", handWrittenWith("<Deadcards/>", "<Deadcards/><![CDATA[x]]>"),
                "Text where \"Scenario\" holds only elements at line 14, column 13."},
        // A sub-range holds no hand its parent lacks.
        Fixture{"GroupOutsideTheFullRange",
                handWrittenWith("<range name=\"Value\" text=\"KK+\"", "<range name=\"Value\" text=\"KK+,JJ\""),
                "In the scenario \"Hand\", the range \"Value\" at line 7, column 21 holds JJ, which its parent range "
                "does not hold."},
        // The tab's indices pick from the lines and variants it shows.
        Fixture{"LinePastTheLines", handWrittenWith("<selectedLine>0<", "<selectedLine>5<"),
                "\"selectedLine\" at line 68, column 2 holds 5, but the box shows 1 lines there."},
        Fixture{"LineFarPastTheLines", handWrittenWith("<selectedLine>0<", "<selectedLine>2147483647<"),
                "\"selectedLine\" at line 68, column 2 holds 2147483647, but the box shows 1 lines there."},
        Fixture{"VariantPastTheVariants", handWrittenWith("<selectedVariant>0<", "<selectedVariant>1<"),
                "\"selectedVariant\" at line 69, column 2 holds 1, but the box shows 1 variants there."},
        Fixture{"VariantFarPastTheVariants", handWrittenWith("<selectedVariant>0<", "<selectedVariant>2147483647<"),
                "\"selectedVariant\" at line 69, column 2 holds 2147483647, but the box shows 1 variants there."},
        Fixture{"LineOfAStreetWithoutLines", handWrittenWith("<selectedStreet>Flop<", "<selectedStreet>Turn<"),
                "\"selectedLine\" at line 68, column 2 holds 0, but the box shows 0 lines there."},
        Fixture{"LineOfTheOtherFirstActor", handWrittenWith("<selectedPlayer>0<", "<selectedPlayer>1<"),
                "\"selectedLine\" at line 68, column 2 holds 0, but the box shows 0 lines there."},
        // Every refusal names its place.
        Fixture{"NestedTooDeeply", handWrittenWith("<Deadcards/>\n", "<Deadcards/>\n" + nested(100000)),
                "The XML is nested too deeply at line 15, column 3005."}),
    [](const ::testing::TestParamInfo<Fixture>& info) { return info.param.name; });

// Names are attribute values, where a reader turns a raw tab or line break into a blank: written as character
// references, they read back as they were, and the file writes the same bytes again.
TEST(AnalysisMarkup, NamesWithTabsAndLineBreaksReadBackAsWritten)
{
    AnalysisData analysis;
    // ASSERT, because the next lines index into the scenarios and lines that only a successful
    // read provides.
    ASSERT_EQ(readErrorOf(handWritten, analysis), "");
    // A reference, so the names set through it change the analysis that is written below.
    Scenario& scenario = analysis.scenarios[0];
    scenario.name = "two\nlines";
    // Holds a carriage return followed by a line feed because XML turns that raw pair into a
    // single line feed before attributes are even looked at. Only a reference for each of the two
    // brings both back.
    scenario.lines.front().LineVariants.front().name = "tab\tand\r\nbreak";
    const std::string text = xmlOf(analysis);
    // Looks at the written bytes themselves, since a lenient reader that kept raw line breaks
    // would let the comparison of names pass on its own.
    EXPECT_NE(text.find("<Scenario name=\"two&#10;lines\">"), std::string::npos);
    EXPECT_NE(text.find("<LineVariant name=\"tab&#9;and&#13;&#10;break\">"), std::string::npos);
    // A fresh analysis, so the names compared below can only have come from the text.
    AnalysisData read;
    ASSERT_EQ(readErrorOf(text, read), "");
    EXPECT_EQ(read.scenarios[0].name, "two\nlines");
    EXPECT_EQ(read.scenarios[0].lines.front().LineVariants.front().name, "tab\tand\r\nbreak");
    // Writing what was read must not escape the references a second time or drop one.
    EXPECT_EQ(xmlOf(read), text);
}

} // namespace
