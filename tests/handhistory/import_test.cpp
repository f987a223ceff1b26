// What the import command takes from the model: the proposed name, the lines of all streets or no hero, and
// the texts of its warnings.

#include "HandHistoryTestSupport.h"

#include "handhistory/HandHistoryImport.h"
#include "handhistory/HandHistoryParser.h"

#include "evfe/Line.h"

#include <boost/algorithm/string/replace.hpp>
#include <gtest/gtest.h>

namespace {

// Feeds hand texts from the fixtures, some edited in memory, to the static functions of
// HandHistoryImport and compares the results with literal expectations. Four tests parse the text
// first and pass the resulting hand to linesOfHand or proposedScenarioName. The tests of
// splitPastedHands and isCutShort hand over raw text, without the parser in between. The last two
// pin message texts character by character, so any change of wording has to be made here as well.
// Lists of lines are flattened to strings by namesOf, which lets one comparison cover street,
// name, order and count.
std::vector<std::string> namesOf(const std::list<Line>& lines)
{
    std::vector<std::string> names;
    for (const Line& line : lines)
        names.push_back(streetToText(line.forStreet) + " " + line.name);
    return names;
}

TEST(HandHistoryImport, LinesOfAllStreetsInOrder)
{
    HandHistory hand = HandHistoryParser().parse(readHandHistoryFixture("lines_raise_3bet_flop_bet.txt"));
    // The optional separates two outcomes: no value means no hero was found, while an empty list
    // means a hero without any bets.
    const std::optional<std::list<Line>> lines = HandHistoryImport::linesOfHand(hand);
    // This has to be an ASSERT: the test must stop here, since dereferencing an empty optional
    // below would be undefined behaviour.
    ASSERT_TRUE(lines);
    const std::vector<std::string> expected = {
        "Preflop Raise/Fold", "Preflop Raise/Call", "Preflop Raise/Ship", "Preflop 3-Bet/Fold",
        "Preflop 3-Bet/Call", "Preflop 3-Bet/Ship", "Flop Bet/Fold", // an all-in call is all the flop bet leaves
    };
    EXPECT_EQ(namesOf(*lines), expected);
    // The name carries all five board cards without separators, although the last line belongs to
    // the flop.
    EXPECT_EQ(HandHistoryImport::proposedScenarioName(hand), "Board: Ts6h3c8d2s");
}

TEST(HandHistoryImport, HandWithoutHeroGivesNothing)
{
    // Nobody raises before the flop and no "Dealt to" line names the hero; the flop bet makes no hero either.
    std::string text = readHandHistoryFixture("lines_no_bet_no_hero.txt");
    // replace_first leaves the text unchanged if the search text is absent, so the fixture must
    // keep this line exactly, newline included.
    boost::algorithm::replace_first(text, "Teodor: checks\n", "Teodor: bets $2\nMabry Hollis: folds\n");
    HandHistory hand = HandHistoryParser().parse(text);
    EXPECT_FALSE(HandHistoryImport::linesOfHand(hand));
    EXPECT_EQ(hand.getHeroName(), "");
}

// Counterpart of the test above on the same fixture: naming the hero is enough to get a value,
// even though nobody bets and the list stays empty.
TEST(HandHistoryImport, DealtInHeroWithoutBetsGivesNoLines)
{
    std::string text = readHandHistoryFixture("lines_no_bet_no_hero.txt");
    boost::algorithm::replace_first(text, "*** HOLE CARDS ***\n", "*** HOLE CARDS ***\nDealt to Teodor [Js 9s]\n");
    HandHistory hand = HandHistoryParser().parse(text);
    const std::optional<std::list<Line>> lines = HandHistoryImport::linesOfHand(hand);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->empty());
    EXPECT_EQ(hand.getHeroName(), "Teodor");
}

TEST(HandHistoryImport, HandEndedBeforeTheFlopProposesABareBoardName)
{
    std::string text = readHandHistoryFixture("lines_hero_raise_one_caller.txt");
    // Drops everything from the flop header to the end. If the header were missing, find would
    // return npos and erase would throw std::out_of_range.
    text.erase(text.find("*** FLOP ***"));
    HandHistory hand = HandHistoryParser().parse(text);
    // Without board cards the prefix remains, including its trailing space.
    EXPECT_EQ(HandHistoryImport::proposedScenarioName(hand), "Board: ");
    const std::optional<std::list<Line>> lines = HandHistoryImport::linesOfHand(hand);
    ASSERT_TRUE(lines);
    // The vector is wrapped in parentheses because the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(namesOf(*lines),
              (std::vector<std::string>{"Preflop Raise/Fold", "Preflop Raise/Call", "Preflop Raise/Ship"}));
}

// Every dialect's hand, pasted three times with the blank lines clients put between hands: the first is the hand
// alone, the two others are counted.
TEST(HandHistoryImport, PasteOfSeveralHandsGivesTheFirstAndCountsTheOthers)
{
    const char* const files[] = {
        "canonical_cash_usd.txt",           "game_list_eur.txt",
        "lines_big_blind_raises_antes.txt", "lines_call_then_reraise.txt",
        "lines_completed_small_blind.txt",  "lines_hero_raise_one_caller.txt",
        "lines_limp_reraise.txt",           "lines_no_bet_no_hero.txt",
        "lines_raise_3bet_flop_bet.txt",    "lines_ten_raises_turn.txt",
        "lines_turn_bet_cut_off.txt",       "lines_two_callers.txt",
        "lines_villain_bet_hero_raise.txt", "positions_big_blinds.txt",
        "sitting_in_seat_gbp.txt",          "tournament_antes.txt",
        "tracking_export_past_tense.txt",
    };
    for (const char* file : files) {
        std::string hand = readHandHistoryFixture(file);
        // The last line must be closed before a separator follows, or the separator's first
        // newline would only end that line. back() needs a non-empty string, so no fixture may be
        // empty.
        if (hand.back() != '\n')
            hand += '\n';
        // After the hand's own newline these give two blank lines with plain line ends and three
        // with Windows line ends.
        for (const std::string separator : {"\n\n", "\r\n\r\n\r\n"}) {
            const HandHistoryImport::PastedHands pasted =
                HandHistoryImport::splitPastedHands(hand + separator + hand + separator + hand);
            // Three copies were pasted; the count excludes the first, hence 2.
            EXPECT_EQ(pasted.othersLeft, 2u) << file;
            // The cut falls exactly where the second hand starts: the blank lines stay with the
            // first hand, and nothing is trimmed.
            EXPECT_EQ(pasted.firstHand, hand + separator) << file;
        }
        // A single hand must come back unchanged, with nothing counted as left out.
        const HandHistoryImport::PastedHands alone = HandHistoryImport::splitPastedHands(hand);
        EXPECT_EQ(alone.othersLeft, 0u) << file;
        EXPECT_EQ(alone.firstHand, hand) << file;
    }
}

// Texts whose first line gives no head that only a hand's first line has stay whole.
TEST(HandHistoryImport, PasteWithoutATellingFirstLineStaysOneText)
{
    const std::string cases[] = {
        "",
        "\n\n",
        "Hand #1: Hold'em\nSeat 1: Al ($9)\nHand #2: Hold'em\nSeat 1: Al ($9)\n", // no blank line between
        "Seat 1: Al ($9)\nSeat 2: Bo ($9)\n\nSeat 1: Al ($9)\n",                  // begins with a seat line
        "UTG: 100 BB\nBTN: 90 BB\n\nUTG: raises 3 BB\n",                          // a head of a few letters
        "Hold'em, no number on this line\n\nHold'em, no number on this line\n",
    };
    for (const std::string& text : cases) {
        const HandHistoryImport::PastedHands pasted = HandHistoryImport::splitPastedHands(text);
        // Zero also holds for the empty text and for bare newlines: the count is of further hands,
        // not of hands found.
        EXPECT_EQ(pasted.othersLeft, 0u) << text;
        EXPECT_EQ(pasted.firstHand, text) << text;
    }
}

// A hand is cut short where its format writes an end and the text lacks it; dialects that write none are whole.
TEST(HandHistoryImport, AHandIsCutShortOnlyWhereItsFormatWritesAnEnd)
{
    const std::string whole = readHandHistoryFixture("canonical_cash_usd.txt");
    // The cut rows are prefixes of the same hand. A marker missing from the fixture would make
    // substr return the entire hand, so all four markers searched for must stay in it.
    const struct
    {
        const char* name;
        std::string text;
        // True needs a hole cards header with no summary after it. Text ending before that header
        // is therefore not cut short, and a summary standing ahead of the cards does not count as
        // the end.
        bool cutShort;
    } cases[] = {
        {"a whole hand", whole, false},
        {"a hand cut after the first folds", whole.substr(0, whole.find("Quandor: folds")), true},
        {"a hand cut before its summary", whole.substr(0, whole.find("*** SUMMARY ***")), true},
        {"a hand cut in its summary", whole.substr(0, whole.find("Board [")), false},
        {"a hand cut before its cards", whole.substr(0, whole.find("*** HOLE CARDS ***")), false},
        {"a summary before the cards only", "*** SUMMARY ***\n" + whole.substr(0, whole.find("*** SUMMARY ***")),
         true},
        {"positions, no end written", readHandHistoryFixture("positions_big_blinds.txt"), false},
        {"a game list, no end written", readHandHistoryFixture("game_list_eur.txt"), false},
        {"seats by sentence, no end written", readHandHistoryFixture("sitting_in_seat_gbp.txt"), false},
        {"a tracking export, no end written", readHandHistoryFixture("tracking_export_past_tense.txt"), false},
        {"empty", "", false},
    };
    for (const auto& hand : cases)
        EXPECT_EQ(HandHistoryImport::isCutShort(hand.text), hand.cutShort) << hand.name;
}

TEST(HandHistoryImport, PasteMessagesNameTheSizeAndTheHandsLeftOut)
{
    // 200 KB are 200 / 1024 = 0.195 MB, so the size is shown as 5.2 MB, with one decimal.
    EXPECT_EQ(HandHistoryImport::tooLongText(5 * 1024 * 1024 + 200 * 1024),
              "The text in the clipboard is 5.2 MB long, too long for one hand history. Nothing has been imported; "
              "please copy a single hand.");
    // One byte over 300 KB already reads 301 KB: kilobytes are rounded up.
    EXPECT_EQ(HandHistoryImport::tooLongText(300 * 1024 + 1),
              "The text in the clipboard is 301 KB long, too long for one hand history. Nothing has been imported; "
              "please copy a single hand.");
    // The argument counts only the hands left out, so the total shown is one higher: 1 gives 2
    // hands and the singular wording, 5884 gives 5885 and the plural.
    EXPECT_EQ(HandHistoryImport::othersLeftText(1),
              "The clipboard held 2 hands. The first one has been imported; the other one was left out.");
    EXPECT_EQ(HandHistoryImport::othersLeftText(5884),
              "The clipboard held 5885 hands. The first one has been imported; the other 5884 were left out.");
}

TEST(HandHistoryImport, ParseErrorTextLinksToTheSupportAddressWithSubjectAndBody)
{
    // The address appears twice, as mail target and as visible link text. In the mail body spaces
    // are percent-encoded while the line breaks stay raw newlines.
    EXPECT_EQ(HandHistoryImport::parseErrorText("help@example.org"),
              "Hand History could not be parsed.<br/><br/>Please make sure that you use the copy without stats."
              "<br/><br/>If the hand history still cannot be parsed, please mail it to "
              "<a href=\"mailto:help@example.org?subject=HandHistory%20Import%20Error&body=Hallo,\n\n"
              "please%20find%20attached%20my%20non-working%20hand%20history:\n\n\">help@example.org</a>"
              ", so that the issue will be fixed for one of the next updates.<br/><br/><b>Also note:</b> Hold'em "
              "Manager offers the possibility to upload the hand history to &quot;My HEM&quot; and convert it to "
              "plain text there. This works for an even broader range of hand history formats.");
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
    // addresses.
    EXPECT_STREQ(HandHistoryImport::parseErrorTitle, "Parse Error");
    EXPECT_STREQ(HandHistoryImport::noLabelTitle, "No Label given");
    EXPECT_STREQ(HandHistoryImport::noLabelText,
                 "A label for the scenario has to be entered. No lines have been imported.");
    EXPECT_STREQ(HandHistoryImport::noHeroText,
                 "No hero could be found or determined by preflop actions (no raise preflop?).");
}

} // namespace
