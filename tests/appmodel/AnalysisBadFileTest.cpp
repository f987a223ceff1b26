// Files the readers must refuse: each gives a reason and leaves the analysis that was there untouched.

#include "AnalysisTestSupport.h"

#include <boost/algorithm/string/replace.hpp>
#include <gtest/gtest.h>

namespace {

struct BadFile
{
    const char* name;
    std::string text;
    const char* reason; // a part of the error text
};

std::string withReplaced(std::string text, const std::string& from, const std::string& to)
{
    boost::algorithm::replace_first(text, from, to);
    return text;
}

std::string nulled(std::string text)
{
    std::replace(text.begin(), text.end(), '|', '\0');
    return text;
}

std::string repeated(const std::string& text, int count)
{
    std::string all;
    for (int time = 0; time < count; ++time)
        all += text;
    return all;
}

// An older file whose player 1 has count groups.
std::string olderFileWithGroups(int count)
{
    std::string text = "1Many|AA|" + std::to_string(count) + "\n";
    for (int group = 0; group < count; ++group)
        text += "G|AA|-1\n";
    return nulled(text + "|0\n||0\n");
}

std::vector<BadFile> badFiles()
{
    const std::string standard = readAnalysisFixture("default.vqa");
    const std::string two = readAnalysisFixture("two_scenarios.vqa");
    const std::string older = readAnalysisFixture("older_form.vqa");
    const std::string nested = repeated("<a>", 100000);
    return {
        {"a lone bracket", "<VelmarquintAnalysis", "Malformed XML"},
        {"100000 nested elements", "<VelmarquintAnalysis>" + nested, "nested too deeply"},
        {"no scenario",
         withReplaced(standard,
                      standard.substr(standard.find("\t<Scenarios>"),
                                      standard.find("\t<EV_FE_Wrapper>") - standard.find("\t<Scenarios>")),
                      "\t<Scenarios/>\n"),
         "no scenario"},
        {"no player 2", withReplaced(standard, "<Player2>", "<Player3>"), "lacks a player's range"},
        {"a folder as player 1's range",
         withReplaced(standard, "<range name=\"Full Range\" text=\"\" usesColor=\"false\" exclusive=\"false\"/>",
                      "<folder name=\"Full Range\"/>"),
         "lacks a player's range"},
        {"a board that is no cards", withReplaced(two, "<Board>AhKd2c<", "<Board>AhKd2<"), "cards that cannot be read"},
        {"six board cards", withReplaced(two, "<Board>AhKd2c<", "<Board>AhKd2c3c4c5c<"), "cards that cannot be read"},
        {"an unknown street", withReplaced(two, "<forStreet>Flop", "<forStreet>Flip"), "Unknown Street: Flip"},
        {"an unknown street in the tab's state", withReplaced(two, "<selectedStreet>Flop", "<selectedStreet>Flip"),
         "Unknown Street: Flip"},
        {"an unknown action", withReplaced(two, "action=\"c\"", "action=\"cc\""), "Unknown Action cc"},
        {"nan as a count", withReplaced(two, "<rangeCombinations>12<", "<rangeCombinations>nan<"), "\"nan\""},
        {"a count beyond its type", withReplaced(two, "<rangeCombinations>12<", "<rangeCombinations>5000000000<"),
         "holds 5000000000, but a range holds 0 to 1326 combinations"},
        {"a count no range holds", withReplaced(two, "<rangeCombinations>12<", "<rangeCombinations>1000000000<"),
         "holds 1000000000, but a range holds 0 to 1326 combinations"},
        {"a count one above all combinations", withReplaced(two, "<rangeCombinations>12<", "<rangeCombinations>1327<"),
         "holds 1327, but"},
        {"a negative count", withReplaced(two, "<rangeCombinations>12<", "<rangeCombinations>-1<"), "holds -1, but"},
        {"a group's range text that cannot be read", withReplaced(two, "text=\"KK+\"", "text=\"KK+,AKx\""),
         "In the scenario \"Flop & Turn\", player 1's range \"Value\" holds the range text \"KK+,AKx\", of which "
         "\"AKx\" cannot be read."},
        {"player 2's range text that cannot be read", withReplaced(two, "text=\"TT+\"", "text=\"ZZ+\""),
         "player 2's range \"Full Range\" holds the range text \"ZZ+\""},
        {"an action's range text that cannot be read",
         withReplaced(two, "<range>QQ+</range>", "<range>QQ+,A2s-K5s</range>"),
         "In the scenario \"Flop & Turn\", action 2 of the variant \"Main Variant\" of the line \"Bet/Call\" holds "
         "the range text \"QQ+,A2s-K5s\", of which \"A2s-K5s\" cannot be read."},
        {"a board repeating a card", withReplaced(two, "<Board>AhKd2c<", "<Board>AhKd2cKd<"),
         "In the scenario \"Flop & Turn\", the board \"AhKd2cKd\" holds Kd twice."},
        {"dead cards repeating a card", withReplaced(two, "<Deadcards>Qs<", "<Deadcards>QsJcQs<"),
         "the dead cards \"QsJcQs\" hold Qs twice."},
        {"a dead card on the board", withReplaced(two, "<Deadcards/>", "<Deadcards>2c</Deadcards>"),
         "the dead cards \"2c\" hold 2c, which is on the board."},
        {"an older player range that cannot be read", withReplaced(older, "QQ+,AKs", "QQ+,AKx"),
         "In the scenario \"Older one\", player 1's range \"Full Range\" holds the range text \"QQ+,AKx\""},
        {"an older group range that cannot be read", withReplaced(older, nulled("Value|KK+|"), nulled("Value|KK+,zz|")),
         "player 1's range \"Value\" holds the range text \"KK+,zz\""},
        {"an older action range that cannot be read", withReplaced(older, nulled("QQ+|\n"), nulled("QQ+,AKx|\n")),
         "action 2 of the variant \"Main Variant\" of the line \"Bet/Call\" holds the range text \"QQ+,AKx\""},
        {"an older count no range holds", withReplaced(older, " 6.5 12 0.25 ", " 6.5 1000000000 0.25 "),
         "An action holds 1000000000 combinations, but a range holds 0 to 1326."},
        {"an older negative count", withReplaced(older, " 6.5 12 0.25 ", " 6.5 -1 0.25 "), "holds -1 combinations"},
        {"a selected scenario that is no number", withReplaced(two, "<selectedScenario>1<", "<selectedScenario>first<"),
         "no number"},
        {"an action without its size", withReplaced(two, "<size>4.5</size>", ""), "lacks \"size\""},
        {"a variant without its first actor", withReplaced(two, "<forPlayer>Player2</forPlayer>", ""),
         "before its first actor"},
        {"lines without player 1's range",
         withReplaced(withReplaced(two, "<Player1>", "<Player0>"), "</Player1>", "</Player0>"),
         "before both players' ranges"},
        {"an older file cut midway", older.substr(0, older.size() / 2), "ends early"},
        {"a huge scenario count", "99999999999" + older.substr(1), "impossible count"},
        {"a negative scenario count", "-1" + older.substr(1), "impossible count"},
        {"a huge action count",
         withReplaced(older, std::string("Player1\0002", 9), std::string("Player1\0004000000000", 18)),
         "impossible count"},
        {"an older street code outside the table",
         withReplaced(older, std::string("Call\0001 4", 8), std::string("Call\0007 4", 8)), "Unknown Street 7"},
        {"an older action code outside the table", withReplaced(older, " 0.125 1\n", " 0.125 13\n"),
         "Unknown Action w/number: 13"},
        {"an older flag of 2", withReplaced(older, " 4.5 1 1 ", " 4.5 2 1 "), "flags"},
        {"17 groups in an older file", olderFileWithGroups(17), "All colors in use."},
    };
}

TEST(AnalysisBadFile, EachIsRefusedWithItsReasonAndChangesNothing)
{
    for (const BadFile& file : badFiles()) {
        AnalysisData analysis;
        analysis.scenarios.push_back(standardScenario());
        analysis.selectedScenario = 0;
        const std::string before = xmlOf(analysis);
        const std::string error = readErrorOf(file.text, analysis);
        EXPECT_NE(error.find(file.reason), std::string::npos) << file.name << ": " << error;
        EXPECT_EQ(xmlOf(analysis), before) << file.name;
    }
}

// A file that holds no analysis in either form is of another kind; one that begins as an analysis and breaks off is
// a damaged one, told with where it stopped.
TEST(AnalysisBadFile, FilesOfAnotherKindAreToldApartFromDamagedOnes)
{
    const std::string older = readAnalysisFixture("older_form.vqa");
    const std::string standard = readAnalysisFixture("default.vqa");
    const struct
    {
        const char* name;
        std::string text;
        AnalysisFileRead read;
    } cases[] = {
        {"empty", "", AnalysisFileRead::NotAnAnalysis},
        {"blanks", " \n\t\n", AnalysisFileRead::NotAnAnalysis},
        {"a text note", "Ask Ann about the river spot.\n", AnalysisFileRead::NotAnAnalysis},
        {"a text note beginning with a number", "3 hands to look at:\nAKs vs QQ\n", AnalysisFileRead::NotAnAnalysis},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), AnalysisFileRead::NotAnAnalysis},
        {"a lone bracket", "<", AnalysisFileRead::NotAnAnalysis},
        {"a note beginning with a bracket", "<3 this spot\n", AnalysisFileRead::NotAnAnalysis},
        {"a range tree", "<VelmarquintTree><range name=\"Opening\" text=\"AA\"/></VelmarquintTree>",
         AnalysisFileRead::NotAnAnalysis},
        {"a web page", "<html><body><p>Hand review</body></html>", AnalysisFileRead::NotAnAnalysis},
        {"100000 nested elements", repeated("<a>", 100000), AnalysisFileRead::NotAnAnalysis},
        {"an analysis", standard, AnalysisFileRead::Analysis},
        {"an older analysis", older, AnalysisFileRead::Analysis},
        {"an analysis cut short", standard.substr(0, standard.size() / 2), AnalysisFileRead::Damaged},
        {"an analysis cut after its root's name", "<VelmarquintAnalysis ", AnalysisFileRead::Damaged},
        {"an older analysis cut after its first name", older.substr(0, older.find('\0') + 1),
         AnalysisFileRead::Damaged},
        {"an older analysis cut midway", older.substr(0, older.size() / 2), AnalysisFileRead::Damaged},
        {"an analysis without scenarios", "<VelmarquintAnalysis><Scenarios/></VelmarquintAnalysis>",
         AnalysisFileRead::Damaged},
    };
    for (const auto& file : cases) {
        AnalysisData analysis;
        std::string error;
        std::istringstream stream(file.text);
        EXPECT_EQ(readAnalysisFile(stream, analysis, error), file.read) << file.name << ": " << error;
        if (file.read == AnalysisFileRead::NotAnAnalysis) {
            EXPECT_EQ(error, "The file is not a Velmarquint analysis file.") << file.name;
        }
    }
}

TEST(AnalysisBadFile, SixteenGroupsInAnOlderFileStillRead)
{
    AnalysisData analysis;
    EXPECT_EQ(readErrorOf(olderFileWithGroups(16), analysis), "");
    EXPECT_EQ(analysis.scenarios.at(0).player1Snapshot.size(), 17u);
}

TEST(AnalysisBadFile, EveryCutOfAFileIsRefused)
{
    for (const char* name : {"older_form.vqa", "two_scenarios.vqa"}) {
        const std::string text = readAnalysisFixture(name);
        // The XML file's last bytes are blank; any cut before its closing tag leaves it unfinished.
        const std::size_t end = text.rfind("</VelmarquintAnalysis>") + 1;
        const std::size_t step = text.size() > 1000 ? 37 : 1;
        for (std::size_t length = 0; length < end; length += step) {
            AnalysisData analysis;
            EXPECT_NE(readErrorOf(text.substr(0, length), analysis), "") << name << " cut at " << length;
        }
    }
}

} // namespace
