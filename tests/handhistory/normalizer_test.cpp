// Each rewrite of the normaliser on its own, one line of input against the expected line.

#include "handhistory/HandHistoryNormalizer.h"
#include "handhistory/HandHistoryParser.h"
#include "handhistory/WideText.h"

#include <boost/regex.hpp>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace HandHistoryNormalizer;

// One row for a rewrite that edits a text in place. The row carries the function itself, so a
// single test body serves every step and a new rule needs only a new row. Input and expected text
// are plain UTF-8 strings and are widened in the test.
struct StepCase
{
    std::string name;
    // A plain function pointer, so only a step that takes nothing but the text fits here.
    // readStakes also needs a record and therefore has its own case type further down.
    void (*step)(std::wstring&);
    std::string input;
    std::string expected;
};

class NormalizerStep : public ::testing::TestWithParam<StepCase>
{
};

// Runs one step alone, without the steps that normalize would put before or after it. A row
// therefore shows what that step makes of raw input, including odd results which only matter once
// other steps have run.
TEST_P(NormalizerStep, RewritesTheText)
{
    const StepCase& c = GetParam();
    std::wstring text = WideText::fromUtf8(c.input);
    c.step(text);
    // Compared as UTF-8, so that the € and £ of the tables match byte for byte and a failure
    // prints readable text instead of wide character codes.
    EXPECT_EQ(WideText::toUtf8(text), c.expected);
}

// Joins count copies of text; a count of zero or less gives an empty string. It keeps the row for
// nine folds short.
std::string repeated(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// The row's name becomes part of the test's name. GoogleTest accepts only letters, digits and
// underscores there and wants each name once per suite, so a new row needs a one-word name not yet
// used in its table.
std::string caseName(const ::testing::TestParamInfo<StepCase>& info)
{
    return info.param.name;
}

// Many small rewrites share this step, so the rows also pin down what they leave behind. Dropping
// "Raise (NF)" keeps the blanks of both sides: "Allin  $25" has two. Blank lines are halved in one
// pass and not removed: four line feeds in a row become two, not one. A dealing line is rewritten
// only up to a line feed, because the closing bracket goes in front of it; the river line without
// one stays as it is.
INSTANTIATE_TEST_SUITE_P(
    UnifyVerbsAndDealing, NormalizerStep,
    ::testing::ValuesIn(std::vector<StepCase>{
        {"TabsGo", unifyVerbsAndDealing, "Alice:\tfolds\t", "Alice:folds"},
        {"RaisedInLine", unifyVerbsAndDealing, "Alice raised $4 to $6", "Alice raises $4 to $6"},
        {"CalledAtLineEnd", unifyVerbsAndDealing, "Bob called\nx", "Bob calls\nx"},
        {"BetAtLineEnd", unifyVerbsAndDealing, "Bob bet\nx", "Bob bets\nx"},
        {"CheckedAndFolded", unifyVerbsAndDealing, "A checked \nB folded\n", "A checks \nB folds\n"},
        {"WentAllIn", unifyVerbsAndDealing, "Cy went all-in $9", "Cy raises $9"},
        {"RaiseNoFoldAllin", unifyVerbsAndDealing, "Cy: Raise (NF) Allin $25", "Cy: Allin  $25"},
        {"PostedThe", unifyVerbsAndDealing, "Dan posted the small blind $1", "Dan posts small blind $1"},
        {"PostSmallBlind", unifyVerbsAndDealing, "Eve: Post SB 0.5", "Eve: posts small blind 0.5"},
        {"PostAnte", unifyVerbsAndDealing, "Eve: Post Ante 0.1", "Eve: posts ante 0.1"},
        {"DealingCardToHero", unifyVerbsAndDealing, "** Dealing card to Hero: Ah, Kd\n", "Dealt to Hero [Ah, Kd]\n"},
        {"DealingTheFlop", unifyVerbsAndDealing, "** Dealing the flop: Ks 9d 4c\n", "** Dealing Flop ** [Ks 9d 4c]\n"},
        {"DealingTheRiverNeedsLineFeed", unifyVerbsAndDealing, "** Dealing the river: 2c", "** Dealing the river: 2c"},
        {"AnteBlindsHeaderGoes", unifyVerbsAndDealing, "x\n*** ANTE/BLINDS ***\nAlice", "x\nAlice"},
        {"BlankLinesOnePass", unifyVerbsAndDealing, "a\n\n\n\nb", "a\n\nb"},
        {"UsdGoes", unifyVerbsAndDealing, "($0.50/$1.00 USD)", "($0.50/$1.00)"},
        {"DashBlankGoes", unifyVerbsAndDealing, "Hand - 2026 6-max", "Hand 2026 6-max"},
    }),
    caseName);

// The suit letter moves up to its rank, and a comma right after it goes while the blank stays: "[K
// of h, 10 of d]" becomes "[Kh Td]". Ten is the one rank written with two characters and turns
// into T. "5 of them" stays because t is no suit letter.
INSTANTIATE_TEST_SUITE_P(ConvertWordCards, NormalizerStep,
                         ::testing::ValuesIn(std::vector<StepCase>{
                             {"KingAndTen", convertWordCards, "[K of h, 10 of d]", "[Kh Td]"},
                             {"AceAndDeuce", convertWordCards, "[A of s, 2 of c]", "[As 2c]"},
                             {"NoSuitNoChange", convertWordCards, "5 of them", "5 of them"},
                         }),
                         caseName);

// A comma goes when exactly three digits follow and the number does not hang on a letter: "1,2345"
// and "x1,234" stay. With a currency sign in front, a comma before one or two last digits is a
// decimal comma and becomes a point, so "$1,234,56" gives "$1234.56". Without the sign, "(1,50)"
// could as well be a list and stays. A blank after the comma, as in "[Ah, Kd]", also keeps it.
INSTANTIATE_TEST_SUITE_P(RemoveThousandsSeparators, NormalizerStep,
                         ::testing::ValuesIn(std::vector<StepCase>{
                             {"Millions", removeThousandsSeparators, "$1,234,567", "$1234567"},
                             {"ChipsInParentheses", removeThousandsSeparators, "(1,500 in chips)", "(1500 in chips)"},
                             {"AfterBracket", removeThousandsSeparators, "[$2,000]", "[$2000]"},
                             {"CardListStays", removeThousandsSeparators, "[Ah, Kd]", "[Ah, Kd]"},
                             {"NumberListStays", removeThousandsSeparators, "(2, 3)", "(2, 3)"},
                             {"WordsStay", removeThousandsSeparators, "a,b", "a,b"},
                             {"CommaAfterParenthesisStays", removeThousandsSeparators, "(,500)", "(,500)"},
                             {"LetterBeforeNumberStays", removeThousandsSeparators, "x1,234", "x1,234"},
                             {"FourDigitsStay", removeThousandsSeparators, "1,2345", "1,2345"},
                             {"DecimalCommaOfMoney", removeThousandsSeparators, "calls €1,50 ", "calls €1.50 "},
                             {"DecimalCommaOneDigit", removeThousandsSeparators, "bets £12,5\n", "bets £12.5\n"},
                             {"DecimalCommaAfterThousands", removeThousandsSeparators, "($1,234,56)", "($1234.56)"},
                             {"ChipsWithTwoDigitsStay", removeThousandsSeparators, "(1,50)", "(1,50)"},
                         }),
                         caseName);

// A comma outside brackets becomes a line feed and takes the character after it along, whatever
// that is: the blank in "a, b", but also the b in "a,bc", which gives "a\nc". With nothing behind
// the comma, only the line feed is left. In "a, [b, c" the bracket that follows the replaced comma
// and its blank does not protect the next comma, so that one is split too.
INSTANTIATE_TEST_SUITE_P(SplitCommaLists, NormalizerStep,
                         ::testing::ValuesIn(std::vector<StepCase>{
                             {"TopLevelList", splitCommaLists, "a, b, c", "a\nb\nc"},
                             {"InsideParenthesesStays", splitCommaLists, "(a, b), c", "(a, b)\nc"},
                             {"InsideBracketsStays", splitCommaLists, "[a, b]", "[a, b]"},
                             {"CharacterAfterCommaGoes", splitCommaLists, "a,bc", "a\nc"},
                             {"PassedBracketNotCounted", splitCommaLists, "a, [b, c", "a\n[b\nc"},
                             {"CommaLast", splitCommaLists, "a,", "a\n"},
                             {"CommaSecondLast", splitCommaLists, "a,b", "a\n"},
                         }),
                         caseName);

// Two rules meet here. The short blind names after "posts" are written out, with or without
// parentheses. Amounts in BB get a dollar sign, but only in a text with a post in the plain form:
// "A posts (SB) 1 BB" is renamed and keeps its "1 BB", and a text without posts stays whole. The
// number itself is not scaled, so "0.5 BB" becomes "$0.5". A number at the very start of the text,
// or one that hangs on a letter, is left alone.
INSTANTIATE_TEST_SUITE_P(
    ConvertBlindPosts, NormalizerStep,
    ::testing::ValuesIn(std::vector<StepCase>{
        {"PostsInBigBlinds", convertBlindPosts, "SB posts SB 0.5 BB", "SB posts small blind $0.5"},
        {"StackLineAfterPost", convertBlindPosts, "BB posts BB 1 BB\nUTG: 100 BB", "BB posts big blind $1\nUTG: $100"},
        {"PotInParentheses", convertBlindPosts, "posts SB\nPot (7.5 BB)", "posts small blind\nPot ($7.5)"},
        {"BracketedPostsOnlyRenamed", convertBlindPosts, "A posts (SB) 1 BB", "A posts small blind 1 BB"},
        {"NoPostsNoConversion", convertBlindPosts, "Hero raises 3 BB", "Hero raises 3 BB"},
        {"LetterBeforeNumberStays", convertBlindPosts, "posts BB\nx12 BB", "posts big blind\nx12 BB"},
        {"NumberAtTextStartStays", convertBlindPosts, "12 BB posts SB", "12 BB posts small blind"},
        {"NoNumberStays", convertBlindPosts, "posts SB\n( BB)", "posts small blind\n( BB)"},
    }),
    caseName);

// "PRE-FLOP" holds the word of another street, so it has to end up as the hole cards header and
// not as a flop. One dealing header per player shrinks to a single header. A header that is
// already canonical is wrapped once more, to "*** *** FLOP *** ***"; it still contains "*** FLOP
// ***", so a search for that text finds it, and all the sources end up in the same form.
INSTANTIATE_TEST_SUITE_P(
    UnifyStreetHeaders, NormalizerStep,
    ::testing::ValuesIn(std::vector<StepCase>{
        {"DealingDownCardsPerPlayer", unifyStreetHeaders,
         "** Dealing down cards **\n** Dealing down cards **\n** Dealing down cards **\nx", "*** HOLE CARDS ***\nx"},
        {"PreFlopBeforeFlop", unifyStreetHeaders, "*** PRE-FLOP ***", "*** HOLE CARDS ***"},
        {"PreFlopColon", unifyStreetHeaders, "Pre Flop: ($1.5)", "*** HOLE CARDS *** ($1.5)"},
        {"PreflopColon", unifyStreetHeaders, "Preflop: x", "*** HOLE CARDS *** x"},
        {"FlopColon", unifyStreetHeaders, "Flop: ($3)", "*** *** FLOP *** *** ($3)"},
        {"CanonicalFlopWrappedAgain", unifyStreetHeaders, "*** FLOP *** [Ah Kd 2c]", "*** *** FLOP *** *** [Ah Kd 2c]"},
        {"DealingTurn", unifyStreetHeaders, "** Dealing Turn ** [5s]", "*** *** TURN *** *** [5s]"},
        {"DealingRiverSmall", unifyStreetHeaders, "** Dealing river ** [5s]", "*** *** RIVER *** *** [5s]"},
        {"RiverColon", unifyStreetHeaders, "River: (10)", "*** *** RIVER *** *** (10)"},
    }),
    caseName);

// Inside a bracket, suit and rank change places and the separators go: "[SA, D10]" becomes
// "[AsTd]". A 1 counts as the ten even without its 0, and the bracket right after it must survive,
// as in "[H1]". Rows that stop after "D1" or "D" check the end of the text, where there is no next
// character to look at. A bracket at position 0 is not converted, which is why the other rows
// start with "x ".
INSTANTIATE_TEST_SUITE_P(ConvertSuitFirstCards, NormalizerStep,
                         ::testing::ValuesIn(std::vector<StepCase>{
                             {"SuitFirstWithTen", convertSuitFirstCards, "x [SA, D10]", "x [AsTd]"},
                             {"RankFirstStays", convertSuitFirstCards, "x [Ah Kd]", "x [Ah Kd]"},
                             {"BracketAtTextStartStays", convertSuitFirstCards, "[SA]", "[SA]"},
                             {"UnclosedGroup", convertSuitFirstCards, "x [HK, CQ, DJ", "x [KhQcJd"},
                             {"SuitWithoutRankStays", convertSuitFirstCards, "x [S] [CT]", "x [S] [Tc]"},
                             {"TenAtGroupEnd", convertSuitFirstCards, "x [H1] y", "x [Th] y"},
                             {"TenAtTextEnd", convertSuitFirstCards, "x [D1", "x [Td"},
                             {"SuitAtTextEnd", convertSuitFirstCards, "x [D", "x [D"},
                         }),
                         caseName);

// The line feed before the new line is kept and another is added, hence the empty line in the
// expected texts. The cards run from "with" or "has" to the line feed, so a last line without one
// stays. "with" has to stand on the same line as "Hero is"; if nothing follows it, the brackets
// come out empty.
INSTANTIATE_TEST_SUITE_P(
    ConvertHeroLines, NormalizerStep,
    ::testing::ValuesIn(std::vector<StepCase>{
        {"HeroIsWith", convertHeroLines, "x\nHero is BTN with Ah Kd\ny", "x\n\nDealt to Hero [Ah Kd]\ny"},
        {"HeroHas", convertHeroLines, "x\nHero has Qs Qd\ny", "x\n\nDealt to Hero [Qs Qd]\ny"},
        {"WithAtLineEnd", convertHeroLines, "Hero is BTN with\ny", "\nDealt to Hero []\ny"},
        {"WithOnNextLine", convertHeroLines, "Hero is BTN\nwith Ah Kd\n", "Hero is BTN\nwith Ah Kd\n"},
        {"LastLineStays", convertHeroLines, "x\nHero has Ah Kd", "x\nHero has Ah Kd"},
    }),
    caseName);

// The cards are what stands behind the pot's closing parenthesis, up to the next opening one, the
// line end or the text end. From "($3) Ah Kd 2c (3 players)" that is "Ah Kd 2c", and the blank
// before the player count stays outside the bracket. If the header's own line has no pot, a
// parenthesis on a later line must not be used in its place.
INSTANTIATE_TEST_SUITE_P(BracketStreetCards, NormalizerStep,
                         ::testing::ValuesIn(std::vector<StepCase>{
                             {"FlopWithPlayers", bracketStreetCards, "*** FLOP *** ($3) Ah Kd 2c (3 players)\n",
                              "*** FLOP *** ($3) [Ah Kd 2c] (3 players)\n"},
                             {"TurnToLineEnd", bracketStreetCards, "*** TURN *** ($9) 5s\nx",
                              "*** TURN *** ($9) [5s]\nx"},
                             {"RiverToTextEnd", bracketStreetCards, "*** RIVER *** ($9) 9h", "*** RIVER *** ($9) [9h]"},
                             {"PotOnLaterLineStays", bracketStreetCards, "*** FLOP *** [Ah Kd 2c]\nx (1) y",
                              "*** FLOP *** [Ah Kd 2c]\nx (1) y"},
                         }),
                         caseName);

// Only the brackets go, so the blanks inside "[ $1.50 ]" stay in the text. Cards keep theirs, even
// right beside an amount. An empty pair vanishes, and an opening bracket goes too when the text
// ends before it is closed.
INSTANTIATE_TEST_SUITE_P(UnbracketAmounts, NormalizerStep,
                         ::testing::ValuesIn(std::vector<StepCase>{
                             {"Dollars", unbracketAmounts, "calls [$2]", "calls $2"},
                             {"Blanks", unbracketAmounts, "[ $1.50 ]", " $1.50 "},
                             {"CardsStay", unbracketAmounts, "[€5] [Ah]", "€5 [Ah]"},
                             {"EmptyGoes", unbracketAmounts, "a[]b", "ab"},
                             {"UnclosedAtTextEnd", unbracketAmounts, "x [12", "x 12"},
                         }),
                         caseName);

// Works for a single digit from 1 to 9 on a line of its own, with a line feed on both sides; this
// is why the first and the last line of a text stay. The new lines say just "fold", without a
// name: the parser has to find out who folded.
INSTANTIATE_TEST_SUITE_P(ExpandCountedFolds, NormalizerStep,
                         ::testing::ValuesIn(std::vector<StepCase>{
                             {"ThreeFolds", expandCountedFolds, "x\n3 folds\ny", "x\nfold\nfold\nfold\ny"},
                             {"NineFolds", expandCountedFolds, "x\n9 folds\n", "x\n" + repeated("fold\n", 9)},
                             {"TenStays", expandCountedFolds, "x\n10 folds\n", "x\n10 folds\n"},
                             {"ZeroStays", expandCountedFolds, "x\n0 folds\n", "x\n0 folds\n"},
                             {"AtTextStartStays", expandCountedFolds, "3 folds\n", "3 folds\n"},
                             {"LastLineStays", expandCountedFolds, "x\n3 folds", "x\n3 folds"},
                             {"PlayerFoldsStays", expandCountedFolds, "x\nAlice folds\n", "x\nAlice folds\n"},
                         }),
                         caseName);

// Only the pair of carriage return and line feed is shortened. A carriage return alone does not
// count as a line end and stays.
INSTANTIATE_TEST_SUITE_P(UnifyLineEnds, NormalizerStep,
                         ::testing::ValuesIn(std::vector<StepCase>{
                             {"WindowsLineEnds", unifyLineEnds, "a\r\nb\r\n", "a\nb\n"},
                             {"LoneCarriageReturnStays", unifyLineEnds, "a\rb", "a\rb"},
                         }),
                         caseName);

// One first line, or more text, with the stakes expected in the record afterwards.
struct StakesCase
{
    std::string name;
    std::string text;
    float smallBlind;
    float bigBlind;
};

class ReadStakes : public ::testing::TestWithParam<StakesCase>
{
};

TEST_P(ReadStakes, TakesStakesFromFirstLineOnly)
{
    const StakesCase& c = GetParam();
    HandHistory record;
    // Start values that no row has as its stakes. A row that expects 7 and 9 thus shows that
    // readStakes left the record untouched, which zeros could not tell apart from a written zero.
    record.smallBlind = 7.0f;
    record.bigBlind = 9.0f;
    readStakes(WideText::fromUtf8(c.text), record);
    EXPECT_FLOAT_EQ(record.smallBlind, c.smallBlind);
    EXPECT_FLOAT_EQ(record.bigBlind, c.bigBlind);
}

// Both numbers need the same currency sign, and a big blind below the small one is refused as a
// whole: "($2/$1)" changes neither field. Parentheses are not needed, as the row with pounds
// shows.
INSTANTIATE_TEST_SUITE_P(Cases, ReadStakes,
                         ::testing::ValuesIn(std::vector<StakesCase>{
                             {"Dollars", "Hand ($0.50/$1.00)\nx", 0.5f, 1.0f},
                             {"Euros", "(€1/€2)", 1.0f, 2.0f},
                             {"Pounds", "NL £0.25/£0.50 x", 0.25f, 0.5f},
                             {"BigBelowSmallIgnored", "($2/$1)", 7.0f, 9.0f},
                             {"BelowFirstLineIgnored", "Hand\n($1/$2)", 7.0f, 9.0f},
                             {"MixedCurrencyIgnored", "($1/€2)", 7.0f, 9.0f},
                             {"NoNumberIgnored", "($/$2)", 7.0f, 9.0f},
                             {"NoCurrencyIgnored", "(1/2)", 7.0f, 9.0f},
                         }),
                         [](const auto& info) { return info.param.name; });

// Runs the whole chain on a text with Windows line ends. The counted folds in the middle depend on
// line feeds around them, so their three lines show that the line ends were unified for that step
// as well.
TEST(Normalize, WindowsLineEndsReachEveryStep)
{
    HandHistory record;
    std::wstring text = WideText::fromUtf8("Seat 1: A ($1)\r\nDealt to A [Ah Kd]\r\nx\r\n3 folds\r\ny");
    HandHistoryParser::normalize(text, record);
    EXPECT_EQ(WideText::toUtf8(text), "Seat 1: A ($1)\nDealt to A [Ah Kd]\nx\nfold\nfold\nfold\ny");
}

// A hand already close to the parser's form must pass through all steps without losing content.
// What goes is " USD", the dash with its blank, the empty line and the tab; the street headers
// gain their second pair of stars. The same call fills in the stakes.
TEST(Normalize, CanonicalHandOnlyLosesItsNoise)
{
    HandHistory record;
    std::wstring text = WideText::fromUtf8("Hand #1: ($0.50/$1.00 USD) - 2026\nSeat 1: A ($10)\n\n\tA: folds\n"
                                           "*** FLOP *** [Ah Kd 2c]\n*** TURN *** [Ah Kd 2c] [3s]\n");
    HandHistoryParser::normalize(text, record);
    EXPECT_EQ(WideText::toUtf8(text), "Hand #1: ($0.50/$1.00) 2026\nSeat 1: A ($10)\nA: folds\n"
                                      "*** *** FLOP *** *** [Ah Kd 2c]\n*** *** TURN *** *** [Ah Kd 2c] [3s]\n");
    EXPECT_FLOAT_EQ(record.smallBlind, 0.5f);
    EXPECT_FLOAT_EQ(record.bigBlind, 1.0f);
}

} // namespace

namespace {

// The two rewrites that once were regular expressions, against those expressions on random texts.
TEST(Normalize, CardWordsAndDealingLinesAsTheRegularExpressionsHadThem)
{
    // Fragments chosen so that random joins give full matches as well as near misses: a "1"
    // without its 0, a rank before " of " and then "x", a river line without its colon. Line feeds
    // come only as "x\n", so two never stand side by side and the halving of blank lines cannot
    // disturb the comparison.
    const std::vector<std::wstring> pieces = {
        L"A", L"K", L"T", L"9", L"1", L"10", L"0", L" of ", L"of", L" ", L"h", L"s", L"x", L",", L"x\n", L"x\r", L"]",
        L"Kh", L"** Dealing card to Hero: ", L"** Dealing the flop: ", L"** Dealing the turn: ",
        L"** Dealing the river: ", L"** Dealing the river"};
    // The class has neither 1 nor 0, so "10 of h" does not match here and is left to the second
    // expression.
    const boost::wregex namedRank(L"([AKQJT98765432]) of ([hcds]),?");
    const boost::wregex ten(L"10 of ([hcds]),?");
    // The lazy group ends at the first line feed, and a start without a later line feed does not
    // match at all. The stars are escaped because a bare one is a repeat sign in an expression.
    const std::vector<std::pair<boost::wregex, std::wstring>> dealing = {
        {boost::wregex(L"\\*\\* Dealing card to Hero: (.*?)\n"), L"Dealt to Hero [\\1]\n"},
        {boost::wregex(L"\\*\\* Dealing the flop: (.*?)\n"), L"** Dealing Flop ** [\\1]\n"},
        {boost::wregex(L"\\*\\* Dealing the turn: (.*?)\n"), L"** Dealing Turn ** [\\1]\n"},
        {boost::wregex(L"\\*\\* Dealing the river: (.*?)\n"), L"** Dealing River ** [\\1]\n"},
    };
    // A fixed seed repeats the same texts on each run with the same standard library, so a failure
    // can be reproduced.
    std::mt19937 random(14u);
    for (int round = 0; round < 20000; ++round) {
        std::wstring text;
        // The length is drawn once, before the loop; a draw of 0 also tests the empty text.
        for (int i = std::uniform_int_distribution<int>(0, 30)(random); i > 0; --i)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];

        std::wstring cards = text;
        convertWordCards(cards);
        // The inner replacement runs first and the outer one works on its result: "K of h, 10 of
        // d" becomes "Kh 10 of d" and then "Kh Td".
        const std::wstring expectedCards = boost::regex_replace(
            boost::regex_replace(text, namedRank, std::wstring(L"\\1\\2")), ten, std::wstring(L"T\\1"));
        // ASSERT ends the test at the first difference, since a broken rule would fail in
        // thousands of rounds. The message adds the source text, which is otherwise not visible.
        ASSERT_EQ(WideText::toUtf8(cards), WideText::toUtf8(expectedCards)) << WideText::toUtf8(text);

        // The pieces hold nothing else the step rewrites: no tabs, verbs, doubled line ends or leftovers.
        std::wstring dealt = text;
        unifyVerbsAndDealing(dealt);
        std::wstring expectedDealt = text;
        // Each expression works on the result of the one before, so nested starts are rewritten
        // twice: "** Dealing card to Hero: ** Dealing the flop: x\n" ends as "Dealt to Hero [**
        // Dealing Flop ** [x]]\n". The order in the list is therefore part of what is compared.
        for (const auto& [pattern, format] : dealing)
            expectedDealt = boost::regex_replace(expectedDealt, pattern, format);
        ASSERT_EQ(WideText::toUtf8(dealt), WideText::toUtf8(expectedDealt)) << WideText::toUtf8(text);
    }
}

} // namespace
