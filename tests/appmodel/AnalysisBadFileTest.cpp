// Files the readers must refuse: each gives a reason and leaves the analysis that was there untouched.

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <numeric>
#include <random>

namespace {

// One input to refuse. The text is a std::string because the older form holds null bytes, at which
// a C string would end; the name serves only in failure messages.
struct BadFile
{
    const char* name;
    std::string text;
    const char* reason; // a part of the error text
};

// Lets a test write the older form with visible bars for its null bytes: "Value|KK+|" becomes
// Value, a null, KK+ and a null. Each bar is swapped, so the text cannot hold one that should
// stay.
std::string nulled(std::string text)
{
    std::replace(text.begin(), text.end(), '|', '\0');
    return text;
}

// A count of 0 or less gives an empty text.
std::string repeated(const std::string& text, int count)
{
    std::string all;
    for (int time = 0; time < count; ++time)
        all += text;
    return all;
}

// The file with the first scenario's player 1 moved behind its lines.
std::string playerOneLast(std::string text)
{
    // The three tabs and the line end belong to the piece that moves, so the layout stays whole
    // and only the order of the elements changes.
    const std::size_t begin = text.find("\t\t\t<Player1>");
    // 11 is the length of the closing tag (10) and its line end (1), which puts end just past the
    // piece.
    const std::size_t end = text.find("</Player1>\n", begin) + 11;
    const std::string player = text.substr(begin, end - begin);
    text.erase(begin, end - begin);
    // This search runs after the erase, so its position fits the shortened text; one taken before
    // would lie too far on by the piece's length. The first closing tag found is that of the first
    // scenario.
    text.insert(text.find("\t\t</Scenario>"), player);
    return text;
}

// An older file whose player 1 has count groups.
std::string olderFileWithGroups(int count)
{
    // The leading 1 is the number of scenarios and Many the scenario's name. With a count of 2 the
    // text is "1Many|AA|2", two lines "G|AA|-1", then "|0" and "||0", before the bars turn into
    // nulls.
    std::string text = "1Many|AA|" + std::to_string(count) + "\n";
    for (int group = 0; group < count; ++group)
        text += "G|AA|-1\n";
    return nulled(text + "|0\n||0\n");
}

// Most texts here are edits of a fixture that reads well, so the reason found belongs to the edit.
// The places in the reasons are those of the fixtures' own text: a line added to a fixture shifts
// the line numbers expected here.
std::vector<BadFile> badFiles()
{
    const std::string standard = readAnalysisFixture("default.vqa");
    const std::string two = readAnalysisFixture("two_scenarios.vqa");
    const std::string older = readAnalysisFixture("older_form.vqa");
    // 300000 bytes of opening tags that are never closed. Behind the analysis's root they must end
    // in the "nested too deeply" reason; a reader that made one call per level without a limit
    // could use up the stack.
    const std::string nested = repeated("<a>", 100000);
    // Some numbers can be worked out. The first text has 20 characters, so it ends at column 21.
    // Two cards out of 52 make 52 * 51 / 2 = 1326 combinations, so 1327 is the first count
    // refused. The reason for 5000000000 quotes it in full, which a number wrapped to 32 bits
    // would not. Literals with a null inside are given with their length: Player1, the null and
    // the digit 2 make 7 + 1 + 1 = 9.
    return {
        {"a lone bracket", "<VelmarquintAnalysis",
         "Malformed XML at line 1, column 21: the text ends inside an element."},
        {"100000 nested elements", "<VelmarquintAnalysis>" + nested, "nested too deeply"},
        {"no scenario",
         withReplaced(standard,
                      standard.substr(standard.find("\t<Scenarios>"),
                                      standard.find("\t<EV_FE_Wrapper>") - standard.find("\t<Scenarios>")),
                      "\t<Scenarios/>\n"),
         "no scenario"},
        {"no player 2",
         withReplaced(standard,
                      standard.substr(standard.find("\t\t\t<Player2>"),
                                      standard.find("\t\t\t<Board/>") - standard.find("\t\t\t<Player2>")),
                      ""),
         "\"Scenario\" at line 4, column 4 lacks \"Player2\"."},
        {"player 2 opened under another name", withReplaced(standard, "<Player2>", "<Player3>"),
         "Malformed XML at line 10, column 13: Opening and ending tag mismatch."},
        {"a folder as player 1's range",
         withReplaced(standard, "<range name=\"Full Range\" text=\"\" usesColor=\"false\" exclusive=\"false\"/>",
                      "<folder name=\"Full Range\"/>"),
         "lacks a player's range"},
        {"a board that is no cards", withReplaced(two, "<Board>AhKd2c<", "<Board>AhKd2<"), "cards that cannot be read"},
        {"six board cards", withReplaced(two, "<Board>AhKd2c<", "<Board>AhKd2c3c4c5c<"), "cards that cannot be read"},
        {"an unknown street", withReplaced(two, "<forStreet>Flop", "<forStreet>Flip"),
         "\"forStreet\" at line 18, column 7 holds \"Flip\", which is no street"},
        {"an unknown street in the tab's state", withReplaced(two, "<selectedStreet>Flop", "<selectedStreet>Flip"),
         "\"selectedStreet\" at line 159, column 5 holds \"Flip\", which is no street"},
        {"an unknown action", withReplaced(two, "action=\"c\"", "action=\"cc\""),
         "\"action\" of \"LineAction\" at line 56, column 21 holds \"cc\", which is no action."},
        {"nan as a count", withReplaced(two, "<rangeCombinations>12<", "<rangeCombinations>nan<"), "\"nan\""},
        {"a count beyond its type", withReplaced(two, "<rangeCombinations>12<", "<rangeCombinations>5000000000<"),
         "\"rangeCombinations\" at line 40, column 11 holds 5000000000, which lies outside 0 to 1326."},
        {"a count no range holds", withReplaced(two, "<rangeCombinations>12<", "<rangeCombinations>1000000000<"),
         "holds 1000000000, which lies outside 0 to 1326."},
        {"a count one above all combinations", withReplaced(two, "<rangeCombinations>12<", "<rangeCombinations>1327<"),
         "holds 1327, which lies outside"},
        {"a negative count", withReplaced(two, "<rangeCombinations>12<", "<rangeCombinations>-1<"),
         "holds -1, which lies outside"},
        {"a group's range text that cannot be read", withReplaced(two, "text=\"KK+\"", "text=\"KK+,AKx\""),
         "In the scenario \"Flop & Turn\", the range \"Value\" at line 7, column 26 holds the range text \"KK+,AKx\", "
         "of which \"AKx\" cannot be read."},
        {"player 2's range text that cannot be read", withReplaced(two, "text=\"TT+\"", "text=\"ZZ+\""),
         "In the scenario \"Flop & Turn\", the range \"Full Range\" at line 12, column 30 holds the range text "
         "\"ZZ+\""},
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
         "holds \"first\", which is no whole number."},
        {"an action without its size", withReplaced(two, "<size>4.5</size>", ""), "lacks \"size\""},
        {"a variant without its first actor", withReplaced(two, "<forPlayer>Player2</forPlayer>", ""),
         "\"LineVariant\" at line 80, column 8 lacks \"forPlayer\"."},
        {"a variant's actions before its first actor",
         withReplaced(
             withReplaced(two, "<forPlayer>Player2</forPlayer>", ""),
             "</LineActions>\n\t\t\t\t\t\t</LineVariant>\n\t\t\t\t\t</LineVariants>",
             "</LineActions><forPlayer>Player2</forPlayer>\n\t\t\t\t\t\t</LineVariant>\n\t\t\t\t\t</LineVariants>"),
         "comes before its first actor"},
        {"lines before player 1's range", playerOneLast(two), "before both players' ranges"},
        {"text between the tab's children", withReplaced(two, "<rakeCap>3</rakeCap>", "x<rakeCap>3</rakeCap>\ny "),
         "Text where \"EV_FE_Tab\" holds only elements at line 158, column 4."},
        {"an unknown element of the tab", withReplaced(two, "<rakeCap>3</rakeCap>", "<rakeCap>3</rakeCap><note/>"),
         "Unknown element \"note\" in \"EV_FE_Tab\" at line 158, column 25."},
        {"a second tab state", withReplaced(two, "</EV_FE_Tab>", "</EV_FE_Tab><EV_FE_Tab/>"),
         "A second \"EV_FE_Tab\" in \"EV_FE_Wrapper\" at line 163, column 16, which holds one only."},
        {"an element inside a value", withReplaced(two, "<size>4.5</size>", "<size>4.5<b/></size>"),
         "Unknown element \"b\" in \"size\""},
        {"an attribute of a value", withReplaced(two, "<size>4.5</size>", "<size unit=\"bb\">4.5</size>"),
         "Unknown attribute \"unit\" of \"size\""},
        {"an unknown attribute of a scenario", withReplaced(two, "<Scenario name=", "<Scenario nbme=\"x\" name="),
         "Unknown attribute \"nbme\" of \"Scenario\" at line 4, column 13."},
        {"a scenario under another name",
         withReplaced(withReplaced(standard, "<Scenario ", "<Scenarjo "), "</Scenario>", "</Scenarjo>"),
         "Unknown element \"Scenarjo\" in \"Scenarios\" at line 4, column 4."},
        {"an unknown element of a later version",
         withReplaced(withReplaced(standard, "version=\"1.20204997\"", "version=\"1.3\""), "<Board/>", "<Table/>"),
         "Unknown element \"Table\" in \"Scenario\" at line 11, column 5. The file may have been written by a "
         "later version of Velmarquint."},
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
        {"an older negative size", withReplaced(older, " 4.5 1 1 ", " -4.5 1 1 "),
         "The file holds -4.500000 as an action's size, which is no amount of 0 or more."},
        {"an older negative stack", withReplaced(older, " 6.5 97 97 ", " 6.5 -97 97 "),
         "as a variant's stacks, which is no amount of 0 or more."},
        {"an older sequence code outside the table", withReplaced(older, " 0.25 4\n", " 0.25 9\n"),
         "Unknown action sequence 9."},
        {"an older first actor in small letters", withReplaced(older, "Player1", "player1"),
         "A variant's first actor is \"player1\", neither \"Player1\" nor \"Player2\"."},
        {"an older name with a control character", withReplaced(older, "Older one", "Older\x01one"),
         "The file holds a scenario's name that is no UTF-8 text or holds control characters."},
        {"an older group name that is no UTF-8", withReplaced(older, "Value", "Val\xFF"),
         "The file holds a group's name that is no UTF-8 text or holds control characters."},
        {"17 groups in an older file", olderFileWithGroups(17), "All colors in use."},
    };
}

// The analysis starts out with a scenario in it, because an empty one could not show whether a
// failed read had cleared it. It is built anew for each file, so a failure in one case does not
// spoil the next.
TEST(AnalysisBadFile, EachIsRefusedWithItsReasonAndChangesNothing)
{
    for (const BadFile& file : badFiles()) {
        AnalysisData analysis;
        analysis.scenarios.push_back(standardScenario());
        analysis.selectedScenario = 0;
        // The XML stands for the whole state, so the later comparison sees a change only in what
        // the writer prints.
        const std::string before = xmlOf(analysis);
        // An empty error means that the file was read. No case has an empty reason, so a file
        // accepted by mistake fails the search below.
        const std::string error = readErrorOf(file.text, analysis);
        EXPECT_NE(error.find(file.reason), std::string::npos) << file.name << " => " << error;
        // Runs even if the reason was wrong, as a failed EXPECT lets the test go on.
        EXPECT_EQ(xmlOf(analysis), before) << file.name;
    }
}

// A file that holds no analysis in either form is of another kind; one that begins as an analysis and breaks off is
// a damaged one, told with where it stopped.
TEST(AnalysisBadFile, FilesOfAnotherKindAreToldApartFromDamagedOnes)
{
    const std::string older = readAnalysisFixture("older_form.vqa");
    const std::string standard = readAnalysisFixture("default.vqa");
    // The cases show where the border runs. A lone bracket is of another kind, while the root's
    // full name followed by a blank is damaged. The note "3 hands to look at" starts with a digit
    // as the older form does but holds no null, while the older fixture cut just behind its first
    // null already counts as an analysis. Complete XML under another root is of another kind; the
    // right root without scenarios is damaged.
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
        // Each case needs its own stream, since reading moves the position and can leave the end
        // or fail flag set.
        std::istringstream stream(file.text);
        EXPECT_EQ(readAnalysisFile(stream, analysis, error), file.read) << file.name << ": " << error;
        // This kind has one fixed message whatever the bytes were. For the other results only the
        // kind is compared here, and the error is just printed on failure.
        if (file.read == AnalysisFileRead::NotAnAnalysis) {
            EXPECT_EQ(error, "The file is not a Velmarquint analysis file.") << file.name;
        }
    }
}

// The other side of the limit is the case of 17 groups in badFiles, refused with "All colors in
// use.", so 16 is the largest number that must be accepted.
TEST(AnalysisBadFile, SixteenGroupsInAnOlderFileStillRead)
{
    AnalysisData analysis;
    EXPECT_EQ(readErrorOf(olderFileWithGroups(16), analysis), "");
    // The 16 groups and one entry more make 17. If no scenario was read, at() throws and the test
    // fails instead of reading past the end.
    EXPECT_EQ(analysis.scenarios.at(0).player1Snapshot.size(), 17u);
}

TEST(AnalysisBadFile, EveryCutOfAFileIsRefused)
{
    for (const char* name : {"older_form.vqa", "two_scenarios.vqa"}) {
        const std::string text = readAnalysisFixture(name);
        // The XML file's last bytes are blank; any cut before its closing tag leaves it unfinished.
        const std::size_t end = text.rfind("</VelmarquintAnalysis>") + 1;
        // A text of more than 1000 bytes is cut at 0, 37, 74 and so on. Each cut is a read from
        // the start, so a step of 1 would cost 37 times as many of them.
        const std::size_t step = text.size() > 1000 ? 37 : 1;
        for (std::size_t length = 0; length < end; length += step) {
            // Each cut is read into an empty analysis. Any reason will do, as its wording depends
            // on where the cut falls.
            AnalysisData analysis;
            EXPECT_NE(readErrorOf(text.substr(0, length), analysis), "") << name << " cut at " << length;
        }
    }
}

} // namespace

namespace {

// Bits are numbered through the whole text, the lowest of each byte first: bit 801 is bit 1 of
// byte 100. Flipping bit 1 of a d (0x64) gives an f (0x66), which is the damage in "Deadcarfs"
// below. The bit must be less than eight times the text's size.
std::string withBitFlipped(std::string text, std::size_t bit)
{
    text[bit / 8] = char(text[bit / 8] ^ (1 << (bit % 8)));
    return text;
}

// Which bytes of a file as the writer prints it hold values (attribute values, text between tags): damage there
// changes what a file says, not its markup.
std::vector<bool> valueBytes(const std::string& text)
{
    // Bytes count as markup until the scan marks them. For an element a with the attribute b="x"
    // and the text 12, the bytes x, 1 and 2 end up true, while names, quotes and brackets stay
    // false.
    std::vector<bool> values(text.size(), false);
    bool inTag = false;
    // Holds the mark that opened the current attribute value, or 0 outside one, so a value in
    // double quotes may contain a single quote.
    char quote = 0;
    std::size_t textStart = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // Quotes are looked at before tags, because a closing bracket inside an attribute value
        // must not end the tag.
        if (quote) {
            // The closing quote is itself markup. This has to come before the next line, which
            // clears quote when it meets that mark.
            values[at] = c != quote;
            quote = c == quote ? 0 : quote;
        } else if (inTag) {
            quote = c == '"' || c == '\'' ? c : 0;
            inTag = c != '>';
            // Moves along with the tag's bytes, so at the tag's end it is left just past the
            // closing bracket, where text can begin.
            textStart = at + 1;
        } else if (c == '<') {
            inTag = true;
            // Text is judged only when the next tag opens. Blanks alone, such as the indentation
            // between elements, stay markup, and so does whatever follows the last tag, since no
            // further bracket brings it here.
            const std::string between = text.substr(textStart, at - textStart);
            if (between.find_first_not_of(" \t\r\n") != std::string::npos)
                std::fill(values.begin() + long(textStart), values.begin() + long(at), true);
        }
    }
    return values;
}

} // namespace

// The damaged files of the report: one bit in an element's name, opening or closing.
TEST(AnalysisBadFile, ADamagedElementNameIsRefusedWithItsPlace)
{
    const std::string two = readAnalysisFixture("two_scenarios.vqa");
    const std::string deadCards = "<Deadcards>Qs</Deadcards>";
    const std::string stack = "<player1sEffectiveStackSizeBeforeAction>97</player1sEffectiveStackSizeBeforeAction>";
    // These errors are compared in full. A mismatch is told at the last character of the closing
    // tag: 3 tabs, 11 characters of opening tag, 2 of text and 12 of closing tag give column 28.
    // An unknown element is told at the start of its name, which after 3 tabs and the bracket is
    // column 5.
    const struct
    {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"the opening tag of cards", withReplaced(two, deadCards, "<Deadcarfs>Qs</Deadcards>"),
         "Malformed XML at line 151, column 28: Opening and ending tag mismatch."},
        {"both tags of cards", withReplaced(two, deadCards, "<Deadcarfs>Qs</Deadcarfs>"),
         "Unknown element \"Deadcarfs\" in \"Scenario\" at line 151, column 5."},
        {"a closing tag",
         withReplaced(two, stack,
                      "<player1sEffectiveStackSizeBeforeAction>97</player1sEffectiveStackSizeBeforeActhon>"),
         "Malformed XML at line 47, column 92: Opening and ending tag mismatch."},
    };
    for (const auto& damaged : cases) {
        // Stops the test if the edit changed nothing, for instance because the fixture no longer
        // holds the snippet. The failure below would otherwise seem to be the reader's.
        ASSERT_NE(damaged.text, two) << damaged.name;
        AnalysisData analysis;
        EXPECT_EQ(readErrorOf(damaged.text, analysis), damaged.error) << damaged.name;
    }
}

// Every bit of a saved analysis flipped in turn (a seeded sample, all of them with VQ_ALL_BITS set): the file
// opens with the same contents, or is refused with a reason, or the damage lies in a value (a number, a name, a
// range text), which no reader can tell from one the user wrote.
TEST(AnalysisBadFile, OneFlippedBitNeverOpensWithOtherMarkup)
{
    const std::string text = readAnalysisFixture("two_scenarios.vqa");
    AnalysisData original;
    // The undamaged file must read first; otherwise nearly any flip would count as refused and the
    // loop would prove nothing.
    ASSERT_EQ(readErrorOf(text, original), "");
    // Contents are compared as the writer prints them, so a flip that alters the bytes but not
    // what was read counts as the same.
    const std::string figures = xmlOf(original);
    // Taken from the undamaged text, because a flip can itself move the borders between tags and
    // values.
    const std::vector<bool> values = valueBytes(text);

    std::vector<std::size_t> bits(text.size() * 8);
    std::iota(bits.begin(), bits.end(), std::size_t(0));
    // Only whether the variable is set counts, so a value of 0 also asks for all the bits.
    if (!std::getenv("VQ_ALL_BITS")) {
        // Shuffling the whole list and keeping its front draws 4000 different bits. The fixed seed
        // draws the same ones on each run with the same standard library, so a failure can be
        // repeated.
        std::shuffle(bits.begin(), bits.end(), std::mt19937(68));
        bits.resize(4000);
    }
    int same = 0, refused = 0, otherValue = 0;
    for (const std::size_t bit : bits) {
        AnalysisData analysis;
        const std::string error = readErrorOf(withBitFlipped(text, bit), analysis);
        // An error settles the case whichever byte was hit: refusing damage inside a value is as
        // good as accepting it.
        if (!error.empty()) {
            ++refused;
        } else if (xmlOf(analysis) == figures) {
            ++same;
        } else {
            // The file was accepted with other contents, which is allowed only where the flipped
            // byte holds a value. Damage to a name, a bracket or a quote that gets this far fails
            // the test.
            ++otherValue;
            // The message quotes 40 bytes, beginning 20 before the damage. For a byte below 20 it
            // begins at 0, as the unsigned subtraction would wrap round.
            EXPECT_TRUE(values[bit / 8]) << "bit " << bit % 8 << " of byte " << bit / 8 << " ("
                                         << text.substr(bit / 8 < 20 ? 0 : bit / 8 - 20, 40) << ")";
        }
    }
    std::cout << bits.size() << " bits: " << same << " same, " << refused << " refused, " << otherValue
              << " other values\n";
    // The loop would also pass if no flip were refused at all, so at least one refusal is asked
    // for.
    EXPECT_GT(refused, 0);
}
