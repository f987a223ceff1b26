// Damaged analyses read to the letter: each fault of the markup or of a value is refused with what, where and why,
// and leaves the analysis that was there untouched. Every file here is a saved analysis with one fault written in.

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Takes one saved analysis, writes a single fault into it for each case, and checks that reading
// is refused with the exact message and leaves the analysis read before as it was. The faulty
// texts are made from saved() by damaged() or by the two functions that move an element, and reach
// the parameterised test as DamagedAnalysis values. Two plain tests cover the accepting side: the
// undamaged text and names XML can't hold. Messages name lines and columns of the fixture file, so
// a change to that file's layout means changing them too.
const std::string& saved()
{
    // Read on the first call and kept until the program ends, so the fixture is loaded once for
    // the many cases built from it and the returned reference stays valid.
    static const std::string text = readAnalysisFixture("two_scenarios.vqa");
    return text;
}

// The saved analysis with its first from replaced by to.
std::string damaged(const std::string& from, const std::string& to)
{
    // Reports a from that the fixture no longer holds, which would otherwise show up only as a
    // puzzling mismatch of messages. It doesn't stop the run, as ASSERT can't be used in a
    // function that returns a value.
    EXPECT_NE(saved().find(from), std::string::npos) << from;
    return withReplaced(saved(), from, to);
}

// Has to match the fixture to the letter, as the flag cases search for it and put another spelling
// in its place.
const std::string firstToAct = "<firstToAct>true</firstToAct>";
// Serves both as the text to find and as the text to put in elsewhere. It stands behind three
// tabs, so a comment placed after Ah begins at column 3 + 9 + 1 = 13, the column the messages
// give.
const std::string board = "<Board>AhKd2c</Board>";
const std::string size = "<size>4.5</size>";

// One faulty text with the refusal it must cause. Unlike the accepted cases of the other test, a
// message here is never empty, since the check that nothing changed makes sense only after a
// refusal.
struct DamagedAnalysis
{
    const char* name;
    // Owned as a string because it is put together at run time from the fixture, while name and
    // message are literals.
    std::string text;
    // Compared with a std::string, so the characters count and not the pointers.
    const char* message; // the whole error text
};

// Holds no state of its own: a case reads the saved text into its own analysis, so no case depends
// on another or on the order they run in.
class AnalysisDamaged : public ::testing::TestWithParam<DamagedAnalysis>
{
};

TEST_P(AnalysisDamaged, IsRefusedWithWhatWhereAndWhyAndChangesNothing)
{
    AnalysisData analysis;
    // ASSERT, because with an analysis that failed to load the comparison at the end would prove
    // little.
    ASSERT_EQ(readErrorOf(saved(), analysis), "");
    // Taken between the two reads; the written text stands in for the state, so whatever is not
    // written out is not compared.
    const std::string before = xmlOf(analysis);
    EXPECT_EQ(readErrorOf(GetParam().text, analysis), GetParam().message);
    // Must also hold when the message was wrong, which is why the check before it is an EXPECT and
    // lets the test go on.
    EXPECT_EQ(xmlOf(analysis), before);
}

// The file as the program writes it reads, and writes the same bytes again.
TEST(AnalysisDamaged, TheUndamagedFileReadsBackWhole)
{
    AnalysisData analysis;
    ASSERT_EQ(readErrorOf(saved(), analysis), "");
    // Compared with the fixture's own bytes, not with a second writing, so a change in indentation
    // or number format shows up here. The cases above rely on it too: their texts differ from what
    // the program writes only by the fault.
    EXPECT_EQ(xmlOf(analysis), saved());
}

// A name pasted with a control character is written with U+FFFD in its place: the file and every undo step read.
TEST(AnalysisDamaged, NamesXmlCannotHoldAreWrittenSoThatTheyReadBack)
{
    AnalysisData analysis;
    ASSERT_EQ(readErrorOf(saved(), analysis), "");
    // Two kinds of byte that XML 1.0 text can't carry: 01 is a control character that is barred
    // even as a character reference, and FF occurs nowhere in UTF-8.
    analysis.scenarios[0].name = "Flop\x01\xFF";
    // The length is given because the constructor without it would stop at the zero byte and keep
    // only Bet. The eight are 3 + 1 + 4 characters.
    analysis.scenarios[0].lines.front().name = std::string("Bet\0Call", 8);
    AnalysisData read;
    // Reads into a second analysis, so the first keeps its raw names and can be written again for
    // the last check.
    ASSERT_EQ(readErrorOf(xmlOf(analysis), read), "");
    // One replacement for each bad byte: U+FFFD takes the three bytes EF BF BD, so the six bytes
    // of the name become 4 + 3 + 3 = 10.
    EXPECT_EQ(read.scenarios[0].name, "Flop\xEF\xBF\xBD\xEF\xBF\xBD");
    // The literal is split because a hexadecimal escape takes in all the hexadecimal digits that
    // follow, and the C and a of Call are such digits.
    EXPECT_EQ(read.scenarios[0].lines.front().name, "Bet\xEF\xBF\xBD"
                                                    "Call");
    // The replacement character is itself valid text and is written unchanged, so the names settle
    // after one round and do not alter with further saves.
    EXPECT_EQ(xmlOf(read), xmlOf(analysis));
}

std::string boardMovedToTheOtherScenario()
{
    // Takes the tabs and the line break out with the element, so the whole line goes. The three
    // tabs have to agree with the fixture's indentation.
    std::string text = withReplaced(saved(), "\t\t\t" + board + "\n", "");
    // Fills the empty board element, so the receiving scenario still holds exactly one and the
    // lack stays the only fault.
    return withReplaced(text, "<Board/>", board);
}

std::string sizeMovedToTheOtherVariant()
{
    // Nine tabs this time, matching the depth of an action's values.
    std::string text = withReplaced(saved(), "\t\t\t\t\t\t\t\t\t" + size + "\n", "");
    // Put behind the size of 3 without a line break. The receiving action then holds two sizes,
    // yet the message expected is the one about the missing size.
    return withReplaced(text, "<size>3</size>", "<size>3</size>" + size);
}

INSTANTIATE_TEST_SUITE_P(
    AnalysisFile, AnalysisDamaged,
    ::testing::Values(
        // Well-formed XML 1.0 first.
        DamagedAnalysis{"UndefinedEntity", damaged("Flop &amp; Turn", "Flop &foo; Turn"),
                        "Malformed XML at line 4, column 28: Entity 'foo' not declared."},
        DamagedAnalysis{"NulCharacterReference", damaged("Flop &amp; Turn", "Flop &#0; Turn"),
                        "Malformed XML at line 4, column 27: Invalid character reference."},
        DamagedAnalysis{
            "DeclaredEntity",
            "<!DOCTYPE VelmarquintAnalysis [<!ENTITY b \"AhKd2c\">]>\n" + damaged(board, "<Board>&b;</Board>"),
            "The XML holds a document type declaration at line 1, column 53, which Velmarquint's files never hold."},
        DamagedAnalysis{"RawBracketInAnAttribute", damaged("Flop &amp; Turn", "Flop < Turn"),
                        "Malformed XML at line 4, column 24: Unexpected '<'."},
        DamagedAnalysis{"InvalidUtf8", damaged("Flop &amp; Turn", "Flop \xFF Turn"),
                        "The XML holds bytes that are no UTF-8 text at line 4, column 24."},
        DamagedAnalysis{"SecondRoot", saved() + "<VelmarquintAnalysis/>\n",
                        "Malformed XML at line 167, column 22: Extra content at end of document."},
        DamagedAnalysis{"DoubledAttribute",
                        damaged("<Scenario name=\"Flop &amp; Turn\"", "<Scenario name=\"Flop &amp; Turn\" name=\"x\""),
                        "Malformed XML at line 4, column 44: Attribute 'name' redefined."},
        DamagedAnalysis{"DoubledActionAttribute",
                        damaged("<LineAction action=\"b\"", "<LineAction action=\"b\" action=\"x\""),
                        "Malformed XML at line 34, column 42: Attribute 'action' redefined."},
        DamagedAnalysis{"DeclarationInsideAValue", damaged(board, "<Board>Ah<?xml version=\"1.0\"?>Kd2c</Board>"),
                        "Malformed XML at line 14, column 33: XML declaration not at start of document."},
        // A value is its whole text.
        DamagedAnalysis{"CommentInsideASize", damaged(size, "<size>4<!-- c -->5</size>"),
                        "Markup where \"size\" holds only text at line 42, column 17."},
        DamagedAnalysis{"CommentInsideTheBoard", damaged(board, "<Board>Ah<!--x-->Kd2c</Board>"),
                        "Markup where \"Board\" holds only text at line 14, column 13."},
        DamagedAnalysis{"InstructionInsideTheBoard", damaged(board, "<Board>Ah<?x?>Kd2c</Board>"),
                        "Markup where \"Board\" holds only text at line 14, column 13."},
        DamagedAnalysis{"CommentAfterAValue", damaged(board, "<Board>AhKd2c<!--x--></Board>"),
                        "Markup where \"Board\" holds only text at line 14, column 17."},
        // Each element where the format has it, as often as it has it.
        DamagedAnalysis{"SecondBoard", damaged(board, board + "<Board>AhKd</Board>"),
                        "A second \"Board\" in \"Scenario\" at line 14, column 26, which holds one only."},
        DamagedAnalysis{"SecondSize", damaged(size, size + "<size>5</size>"),
                        "A second \"size\" in \"LineAction\" at line 42, column 27, which holds one only."},
        DamagedAnalysis{"SecondRakePercentage",
                        damaged("<rakePercentage>5</rakePercentage>",
                                "<rakePercentage>5</rakePercentage><rakePercentage>7</rakePercentage>"),
                        "A second \"rakePercentage\" in \"EV_FE_Tab\" at line 157, column 39, which holds one only."},
        DamagedAnalysis{
            "SecondSelectedScenario",
            damaged("<selectedScenario>1</selectedScenario>",
                    "<selectedScenario>1</selectedScenario><selectedScenario>0</selectedScenario>"),
            "A second \"selectedScenario\" in \"VelmarquintAnalysis\" at line 2, column 41, which holds one only."},
        DamagedAnalysis{"BoardMovedIntoTheOtherScenario", boardMovedToTheOtherScenario(),
                        "\"Scenario\" at line 4, column 4 lacks \"Board\"."},
        DamagedAnalysis{"SizeMovedIntoTheOtherVariant", sizeMovedToTheOtherVariant(),
                        "\"LineAction\" at line 34, column 10 lacks \"size\"."},
        DamagedAnalysis{"BoardMovedIntoALine",
                        damaged("<forStreet>Flop</forStreet>", "<forStreet>Flop</forStreet>" + board),
                        "Unknown element \"Board\" in \"Line\" at line 18, column 34."},
        DamagedAnalysis{"LineWithoutName", damaged("<Line name=\"Bet/Call\">", "<Line>"),
                        "\"Line\" at line 17, column 6 has no \"name\"."},
        DamagedAnalysis{"PlayerWithTwoRanges",
                        damaged("<range name=\"Full Range\" text=\"TT+\" usesColor=\"false\" exclusive=\"false\"/>",
                                "<range name=\"Full Range\" text=\"TT+\" usesColor=\"false\" exclusive=\"false\"/>"
                                "<range name=\"More\" text=\"99\" usesColor=\"false\" exclusive=\"false\"/>"),
                        "\"Player2\" at line 11, column 5 holds more than the player's whole range."},
        // Flags as the program writes them.
        DamagedAnalysis{
            "FlagInCapitals", damaged(firstToAct, "<firstToAct>TRUE</firstToAct>"),
            "\"firstToAct\" at line 43, column 11 holds \"TRUE\", which is neither \"true\" nor \"false\"."},
        DamagedAnalysis{
            "FlagCapitalised", damaged(firstToAct, "<firstToAct>True</firstToAct>"),
            "\"firstToAct\" at line 43, column 11 holds \"True\", which is neither \"true\" nor \"false\"."},
        DamagedAnalysis{"FlagAsOne", damaged(firstToAct, "<firstToAct>1</firstToAct>"),
                        "\"firstToAct\" at line 43, column 11 holds \"1\", which is neither \"true\" nor \"false\"."},
        DamagedAnalysis{"FlagAsYes", damaged(firstToAct, "<firstToAct>yes</firstToAct>"),
                        "\"firstToAct\" at line 43, column 11 holds \"yes\", which is neither \"true\" nor \"false\"."},
        DamagedAnalysis{
            "FlagWithABlank", damaged(firstToAct, "<firstToAct> true</firstToAct>"),
            "\"firstToAct\" at line 43, column 11 holds \" true\", which is neither \"true\" nor \"false\"."},
        DamagedAnalysis{"EmptyFlag", damaged(firstToAct, "<firstToAct/>"),
                        "\"firstToAct\" at line 43, column 11 holds \"\", which is neither \"true\" nor \"false\"."},
        // Codes the line codes know.
        DamagedAnalysis{"UnknownLineSequence",
                        damaged("<actionSequence>bc</actionSequence>", "<actionSequence>bz</actionSequence>"),
                        "\"actionSequence\" at line 19, column 7 holds \"bz\", which is no action sequence (\"xf\", "
                        "\"xc\", \"xr\", \"bf\", \"bc\" or \"bs\")."},
        DamagedAnalysis{"EmptyVariantSequence",
                        damaged("<actionSequence>bc</actionSequence>\n\t\t\t\t\t\t\t<forPlayer>Player1",
                                "<actionSequence/>\n\t\t\t\t\t\t\t<forPlayer>Player1"),
                        "\"actionSequence\" at line 31, column 9 holds \"\", which is no action sequence (\"xf\", "
                        "\"xc\", \"xr\", \"bf\", \"bc\" or \"bs\")."},
        DamagedAnalysis{"BlankFirstActor", damaged("<forPlayer>Player1</forPlayer>", "<forPlayer> </forPlayer>"),
                        "\"forPlayer\" at line 32, column 9 holds \"\", which is neither \"Player1\" nor \"Player2\"."},
        DamagedAnalysis{
            "FirstActorInSmallLetters", damaged("<forPlayer>Player1</forPlayer>", "<forPlayer>player1</forPlayer>"),
            "\"forPlayer\" at line 32, column 9 holds \"player1\", which is neither \"Player1\" nor \"Player2\"."},
        // Money finite and not negative.
        DamagedAnalysis{"NegativeSize", damaged(size, "<size>-4.5</size>"),
                        "\"size\" at line 42, column 11 holds \"-4.5\", which is below 0."},
        DamagedAnalysis{"SizeNotANumber", damaged(size, "<size>nan</size>"),
                        "\"size\" at line 42, column 11 holds \"nan\", which is no finite number."},
        DamagedAnalysis{"InfiniteSize", damaged(size, "<size>infinity</size>"),
                        "\"size\" at line 42, column 11 holds \"infinity\", which is no finite number."},
        DamagedAnalysis{"NegativeStack", damaged("<player1sEffectiveStackSize>97<", "<player1sEffectiveStackSize>-97<"),
                        "\"player1sEffectiveStackSize\" at line 23, column 9 holds \"-97\", which is below 0."},
        DamagedAnalysis{"InfiniteDeadMoney", damaged("<deadmoney>6.5</deadmoney>", "<deadmoney>inf</deadmoney>"),
                        "\"deadmoney\" at line 22, column 9 holds \"inf\", which is no finite number."},
        // The tab's state within its fields.
        DamagedAnalysis{"RakeNotANumber", damaged("<rakePercentage>5<", "<rakePercentage>nan<"),
                        "\"rakePercentage\" at line 157, column 5 holds \"nan\", which is no finite number."},
        DamagedAnalysis{"NegativeRake", damaged("<rakePercentage>5<", "<rakePercentage>-5<"),
                        "\"rakePercentage\" at line 157, column 5 holds \"-5\", which is below 0."},
        DamagedAnalysis{"InfiniteRakeCap", damaged("<rakeCap>3<", "<rakeCap>infinity<"),
                        "\"rakeCap\" at line 158, column 5 holds \"infinity\", which is no finite number."},
        DamagedAnalysis{"PlayerBelowNone", damaged("<selectedPlayer>1<", "<selectedPlayer>-5<"),
                        "\"selectedPlayer\" at line 160, column 5 holds -5, which lies outside -1 to 1."},
        // Indices in range.
        DamagedAnalysis{"SelectedScenarioBeyondTheScenarios", damaged("<selectedScenario>1<", "<selectedScenario>2<"),
                        "\"selectedScenario\" at line 2, column 3 holds 2, but the file holds 2 scenarios."},
        DamagedAnalysis{"SelectedScenarioFarBeyond", damaged("<selectedScenario>1<", "<selectedScenario>9<"),
                        "\"selectedScenario\" at line 2, column 3 holds 9, but the file holds 2 scenarios."},
        DamagedAnalysis{"SelectedScenarioBelowNone", damaged("<selectedScenario>1<", "<selectedScenario>-7<"),
                        "\"selectedScenario\" at line 2, column 3 holds -7, which lies outside -1 to 2147483647."},
        // The players' range trees.
        DamagedAnalysis{"NegativeColour", damaged("colorFrom=\"252,112,91\"", "colorFrom=\"-1,0,0\""),
                        "In the scenario \"Flop & Turn\", \"colorFrom\" of \"range\" at line 7, column 54 holds "
                        "\"-1,0,0\", which is no colour of three "
                        "numbers from 0 to 255 joined by \",\"."},
        DamagedAnalysis{"ColourAbove255", damaged("colorTo=\"232,112,101\"", "colorTo=\"256,0,0\""),
                        "In the scenario \"Flop & Turn\", \"colorTo\" of \"range\" at line 7, column 77 holds "
                        "\"256,0,0\", which is no colour of three "
                        "numbers from 0 to 255 joined by \",\"."},
        DamagedAnalysis{"UsesColorInCapitals", damaged("usesColor=\"true\"", "usesColor=\"TRUE\""),
                        "In the scenario \"Flop & Turn\", \"usesColor\" of \"range\" at line 7, column 37 holds "
                        "\"TRUE\", which is neither \"true\" nor \"false\"."},
        DamagedAnalysis{"InsertModeCapitalised", damaged("insertMode=\"block\"", "insertMode=\"Block\""),
                        "In the scenario \"Flop & Turn\", \"insertMode\" of \"range\" at line 7, column 116 holds "
                        "\"Block\", which is neither "
                        "\"overwrite\" nor \"block\"."},
        DamagedAnalysis{"GroupTextWithGarbage", damaged("text=\"KK+\"", "text=\"KK+garbage\""),
                        "In the scenario \"Flop & Turn\", the range \"Value\" at line 7, column 26 holds the range "
                        "text \"KK+garbage\", of which "
                        "\"KK+garbage\" cannot be read."}),
    [](const ::testing::TestParamInfo<DamagedAnalysis>& info) { return info.param.name; });

} // namespace
