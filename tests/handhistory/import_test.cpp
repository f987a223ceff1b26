// What the import command takes from the model: the proposed name, the lines of all streets or no hero, and
// the texts of its warnings.

#include "HandHistoryTestSupport.h"

#include "handhistory/HandHistoryImport.h"
#include "handhistory/HandHistoryParser.h"

#include "evfe/Line.h"

#include <boost/algorithm/string/replace.hpp>
#include <gtest/gtest.h>

namespace {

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
    const std::optional<std::list<Line>> lines = HandHistoryImport::linesOfHand(hand);
    ASSERT_TRUE(lines);
    const std::vector<std::string> expected = {
        "Preflop Raise/Fold", "Preflop Raise/Call", "Preflop Raise/Ship", "Preflop 3-Bet/Fold", "Preflop 3-Bet/Call",
        "Preflop 3-Bet/Ship", "Flop Bet/Fold",      "Flop Bet/Call",      "Flop Bet/Ship",
    };
    EXPECT_EQ(namesOf(*lines), expected);
    EXPECT_EQ(HandHistoryImport::proposedScenarioName(hand), "Board: Ts6h3c8d2s");
}

TEST(HandHistoryImport, HandWithoutHeroGivesNothing)
{
    // Nobody raises before the flop and no "Dealt to" line names the hero; the flop bet makes no hero either.
    std::string text = readHandHistoryFixture("lines_no_bet_no_hero.txt");
    boost::algorithm::replace_first(text, "Teodor: checks\n", "Teodor: bets $2\nMabry Hollis: folds\n");
    HandHistory hand = HandHistoryParser().parse(text);
    EXPECT_FALSE(HandHistoryImport::linesOfHand(hand));
    EXPECT_EQ(hand.getHeroName(), "");
}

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
    text.erase(text.find("*** FLOP ***"));
    HandHistory hand = HandHistoryParser().parse(text);
    EXPECT_EQ(HandHistoryImport::proposedScenarioName(hand), "Board: ");
    const std::optional<std::list<Line>> lines = HandHistoryImport::linesOfHand(hand);
    ASSERT_TRUE(lines);
    EXPECT_EQ(namesOf(*lines),
              (std::vector<std::string>{"Preflop Raise/Fold", "Preflop Raise/Call", "Preflop Raise/Ship"}));
}

TEST(HandHistoryImport, ParseErrorTextLinksToTheSupportAddressWithSubjectAndBody)
{
    EXPECT_EQ(HandHistoryImport::parseErrorText("help@example.org"),
              "Hand History could not be parsed.<br/><br/>Please make sure that you use the copy without stats."
              "<br/><br/>If the hand history still cannot be parsed, please mail it to "
              "<a href=\"mailto:help@example.org?subject=HandHistory%20Import%20Error&body=Hallo,\n\n"
              "please%20find%20attached%20my%20non-working%20hand%20history:\n\n\">help@example.org</a>"
              ", so that the issue will be fixed for one of the next updates.<br/><br/><b>Also note:</b> Hold'em "
              "Manager offers the possibility to upload the hand history to &quot;My HEM&quot; and convert it to "
              "plain text there. This works for an even broader range of hand history formats.");
    EXPECT_STREQ(HandHistoryImport::parseErrorTitle, "Parse Error");
    EXPECT_STREQ(HandHistoryImport::noLabelTitle, "No Label given");
    EXPECT_STREQ(HandHistoryImport::noLabelText,
                 "A label for the scenario has to be entered. No lines have been imported.");
    EXPECT_STREQ(HandHistoryImport::noHeroText,
                 "No hero could be found or determined by preflop actions (no raise preflop?).");
}

} // namespace
