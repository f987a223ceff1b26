// The parser's rules one at a time, on short hands written for each rule.

#include "HandHistoryTestSupport.h"

#include "handhistory/HandHistoryParser.h"

#include <gtest/gtest.h>

namespace {

// Three seats, the button on seat 3: Al is the small blind and Bo the big blind.
std::string threeHanded(const std::string& body)
{
    // The stakes in the first line matter: a test whose body leaves out a post relies on them for
    // the missing blind. The last seat line ends with a line feed, so body starts on a line of its
    // own.
    return "Hand #1: Hold'em ($1/$2)\nSeat 3 is the button\nSeat 1: Al ($100)\nSeat 2: Bo ($100)\nSeat 3: Cy ($100)\n" +
           body;
}

// Both blinds are in the text, so the parser has none to add. streets begins right behind the hole
// cards header, where Cy on the button is the first to act.
std::string withBlinds(const std::string& streets)
{
    return threeHanded("Al: posts small blind $1\nBo: posts big blind $2\n*** HOLE CARDS ***\n" + streets);
}

// Takes a new parser for each text, so no case can depend on what an earlier one left behind.
// Using one parser twice has its own test at the end.
HandHistory parse(const std::string& text)
{
    return HandHistoryParser().parse(text);
}

// dealt is only what stands between the brackets; the test puts the line around it.
struct HeroCardsCase
{
    std::string name;
    std::string dealt;
    std::string expected; // empty: a parse error
};

class HeroCards : public ::testing::TestWithParam<HeroCardsCase>
{
};

// Covers reading, ordering and refusing in one body; which of them a row tests follows from its
// expected text.
TEST_P(HeroCards, AreOrderedOrRefused)
{
    const HeroCardsCase& c = GetParam();
    const std::string text = withBlinds("Dealt to Cy [" + c.dealt + "]\nCy: folds\n*** SUMMARY ***\n");
    if (c.expected.empty()) {
        EXPECT_THROW(parse(text), HandHistoryParser::ParseError);
        // The rest would call parse again outside EXPECT_THROW, and the exception would fail the
        // test.
        return;
    }
    const HandHistory record = parse(text);
    EXPECT_EQ(record.heroName, "Cy");
    EXPECT_EQ(record.heroCards, c.expected);
}

// Whatever the separators, the result is two cards written together, the higher rank first: "7c
// Ah" gives "Ah7c". With equal ranks the suit decides, and clubs come after diamonds and spades in
// the rows here. Anything but two different, complete cards refuses the whole hand; S is a suit
// letter and no rank, so "Sh Sc" fails too.
INSTANTIATE_TEST_SUITE_P(Cases, HeroCards,
                         ::testing::ValuesIn(std::vector<HeroCardsCase>{
                             {"HigherRankFirst", "7c Ah", "Ah7c"},
                             {"PairLaterSuitFirst", "Ac Ad", "AdAc"},
                             {"SuitLetterAsRank", "Sh Sc", ""},
                             {"PairSpadesClubs", "9c 9s", "9s9c"},
                             {"RunTogether", "AhKd", "AhKd"},
                             {"CommaSeparated", "Kd, Ah", "AhKd"},
                             {"BlanksAround", " Qs Jh ", "QsJh"},
                             {"OneCard", "Ah", ""},
                             {"ThreeCards", "Ah Kd Qc", ""},
                             {"WildcardRank", "Xh Kd", ""},
                             {"BadSuit", "Ah Kx", ""},
                             {"SameCardTwice", "Ah Ah", ""},
                             {"Empty", "", ""},
                         }),
                         [](const auto& info) { return info.param.name; });

// streets starts with the flop header; the test supplies the preflop actions before it.
struct BoardCase
{
    std::string name;
    std::string streets;
    std::string expected; // empty: a parse error
};

class Board : public ::testing::TestWithParam<BoardCase>
{
};

TEST_P(Board, IsCheckedAgainstItselfAndTheHero)
{
    const BoardCase& c = GetParam();
    // The hero's cards are fixed, so that a row can clash with them by using Ah or Kd. All three
    // players stay in, which makes a flop plausible.
    const std::string text = withBlinds("Dealt to Cy [Ah Kd]\nCy: calls $2\nAl: calls $1\nBo: checks\n" + c.streets);
    if (c.expected.empty()) {
        EXPECT_THROW(parse(text), HandHistoryParser::ParseError);
        return;
    }
    EXPECT_EQ(parse(text).board, c.expected);
}

// Later headers may repeat the cards already lying there, in a bracket of their own or together
// with the rest, and each card must enter the board once: the first row names twelve cards and
// yields five. A card twice within one flop is an error, though. Three new cards on the turn make
// 3 + 3 = 6, more than a board can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, Board,
    ::testing::ValuesIn(std::vector<BoardCase>{
        {"FlopTurnRiverRepeated",
         "*** FLOP *** [2c 3d 4h]\n*** TURN *** [2c 3d 4h] [5s]\n*** RIVER *** [2c 3d 4h 5s] [9h]\n", "2c3d4h5s9h"},
        {"TurnAlone", "*** FLOP *** [2c 3d 4h]\n*** TURN *** [5s]\n", "2c3d4h5s"},
        {"RepeatedCard", "*** FLOP *** [2c 2c 4h]\n", ""},
        {"SharedWithHero", "*** FLOP *** [2c Ah 4h]\n", ""},
        {"NotACard", "*** FLOP *** [2c 3d 4x]\n", ""},
        {"HalfACard", "*** FLOP *** [2c 3d 4]\n", ""},
        {"SixCards", "*** FLOP *** [2c 3d 4h]\n*** TURN *** [5s 6s 7s]\n", ""},
    }),
    [](const auto& info) { return info.param.name; });

// With two players the button posts the small blind, unlike at larger tables, where the seat after
// it does. The number after the slash is the place counted from the small blind, so the button has
// 0 here.
TEST(ParseBlinds, HeadsUpButtonIsTheSmallBlind)
{
    for (const int button : {1, 2}) {
        // The text has no posts, so both are added from the stakes. They come out in seat order:
        // with the button on seat 2, Al's big blind stands before Bo's small blind.
        const std::string text = "Hand ($1/$2)\nSeat " + std::to_string(button) +
                                 " is the button\nSeat 1: Al ($50)\nSeat 2: Bo ($50)\n*** HOLE CARDS ***\n";
        const HandHistory record = parse(text);
        EXPECT_EQ(describe(record.seats), button == 1 ? "Al#1/0, Bo#2/1" : "Al#1/1, Bo#2/0");
        EXPECT_EQ(describe(record.preflopActions), button == 1 ? "Al:post(small blind):1*, Bo:post(big blind):2*"
                                                               : "Al:post(big blind):2*, Bo:post(small blind):1*");
    }
}

// Counting starts at the seat after the button and goes on from the lowest seat: 3, 1, 2. Cy gets
// 0, Al 1 and the button 2.
TEST(ParseBlinds, ButtonBeforeOtherSeatsWrapsAround)
{
    const HandHistory record = parse("Hand ($1/$2)\nSeat 2 is the button\nSeat 1: Al ($9)\nSeat 2: Bo ($9)\n"
                                     "Seat 3: Cy ($9)\n*** HOLE CARDS ***\n");
    EXPECT_EQ(describe(record.seats), "Al#1/1, Bo#2/2, Cy#3/0");
}

// Al's post is in the text and must not be added a second time; Bo's has to come from the first
// line's stakes.
TEST(ParseBlinds, OnlyTheMissingBlindIsAdded)
{
    const HandHistory record = parse(threeHanded("Al: posts small blind $1\n*** HOLE CARDS ***\nCy: folds\n"));
    EXPECT_EQ(describe(record.preflopActions), "Al:post(small blind):1, Bo:post(big blind):2*, Cy:fold:0*");
    // The added post counts in the pot, 1 + 2 = 3, although Bo's stack is not reduced by it.
    EXPECT_FLOAT_EQ(record.preflopPot, 3.0f);
    EXPECT_FLOAT_EQ(record.smallBlind, 1.0f);
    EXPECT_FLOAT_EQ(record.bigBlind, 2.0f);
    // The added post leaves the stack as the text has it.
    EXPECT_EQ(describe(record.preflopStacks), "Al=99 Bo=100 Cy=100");
}

// Same rule with both posts left out: each blind is added once and the pot holds their sum.
TEST(ParseBlinds, BothBlindsAddedFromFirstLineStakes)
{
    const HandHistory record = parse(threeHanded("*** HOLE CARDS ***\n"));
    EXPECT_EQ(describe(record.preflopActions), "Al:post(small blind):1*, Bo:post(big blind):2*");
    EXPECT_FLOAT_EQ(record.preflopPot, 3.0f);
}

// The first line has no stakes, so those of the "Blinds" line are taken and the missing posts are
// built from them: 25 + 50 = 75. Amounts without a sign are chips, and the currency stays empty.
TEST(ParseBlinds, StakesFromBlindsLine)
{
    const HandHistory record = parse("Hand\nSeat 2 is the button\nSeat 1: Al (500)\nSeat 2: Bo (500)\n"
                                     "Level 3 Blinds(25/50)\n*** HOLE CARDS ***\n");
    EXPECT_FLOAT_EQ(record.smallBlind, 25.0f);
    EXPECT_FLOAT_EQ(record.bigBlind, 50.0f);
    EXPECT_FLOAT_EQ(record.preflopPot, 75.0f);
    EXPECT_EQ(record.currency, "");
}

// The third number belongs to neither blind and must not disturb the reading of the two before it.
// The text also names no button.
TEST(ParseBlinds, StakesFromBlindsAntesLine)
{
    const HandHistory record = parse("Hand\nSeat 1: Al (500)\nSeat 2: Bo (500)\nBlinds-Antes(10/20 -2)\n"
                                     "*** HOLE CARDS ***\n");
    EXPECT_FLOAT_EQ(record.smallBlind, 10.0f);
    EXPECT_FLOAT_EQ(record.bigBlind, 20.0f);
}

// A hand whose blinds cannot be settled is refused as a whole instead of being returned with a
// zero or guessed big blind. The sign rule is strict as well: if the seats show dollars, a post of
// a bare 1 is not an amount.
TEST(ParseBlinds, UnusableStakesAreParseErrors)
{
    const std::vector<std::string> texts = {
        // no post, no stakes anywhere
        "Hand\nSeat 1: Al (500)\nSeat 2: Bo (500)\n*** HOLE CARDS ***\n",
        // a big blind of nothing
        threeHanded("Al: posts small blind $0\nBo: posts big blind $0\n*** HOLE CARDS ***\n"),
        "Hand\nSeat 1: Al (500)\nSeat 2: Bo (500)\nBlinds(0/0)\n*** HOLE CARDS ***\n",
        // a post without an amount
        threeHanded("Al: posts small blind\n*** HOLE CARDS ***\n"),
        // a post without the currency of the seats
        threeHanded("Al: posts small blind 1\n*** HOLE CARDS ***\n"),
        // no hole cards section
        threeHanded("Al: posts small blind $1\nBo: posts big blind $2\nCy: folds\n"),
    };
    // The text is added to the message because all of them share this one line, and a failure
    // would not show which one it was.
    for (const std::string& text : texts)
        EXPECT_THROW(parse(text), HandHistoryParser::ParseError) << text;
}

// Seats carry everything else, so one damaged seat line refuses the hand, even if another seat is
// readable as in the last text. The form is strict: a number, a blank after the colon and a filled
// pair of parentheses.
TEST(ParseSeats, SeatErrorsAreParseErrors)
{
    const std::vector<std::string> texts = {
        "",
        "\n\n\n",
        "Seat 1: Al\n*** HOLE CARDS ***\n",
        "Seat 1: Al ()\n*** HOLE CARDS ***\n",
        "Seat 1:Al ($5)\n*** HOLE CARDS ***\n",
        "Seat X: Al ($5)\n*** HOLE CARDS ***\n",
        "Hand ($1/$2)\nSeat 1: Al 5\nSeat 2: Bo ($5)\n*** HOLE CARDS ***\n",
    };
    for (const std::string& text : texts)
        EXPECT_THROW(parse(text), HandHistoryParser::ParseError) << text;
}

// The nameless seat comes right after the button. If it were counted, it would take place 0 and
// push Al to 1; the expected places show that it is left out before they are given.
TEST(ParseSeats, EmptyNamesAreSkipped)
{
    const HandHistory record =
        parse(threeHanded("Seat 4:  ($70)\nAl: posts small blind $1\nBo: posts big blind $2\n*** HOLE CARDS ***\n"));
    EXPECT_EQ(describe(record.seats), "Al#1/0, Bo#2/1, Cy#3/2");
    EXPECT_EQ(describe(record.startingStacks), "Al=100 Bo=100 Cy=100");
}

// The currency sign is also part of a name, so an amount cannot be found by the first sign in a
// line. The stacks show both uses of the comma: "€1,234" is 1234 and "€50,5" is 50.5. A raise is
// recorded with its total, 6, not with the 4 it adds.
TEST(ParseSeats, NamesKeepTheirCharacters)
{
    const HandHistory record = parse("Hand (€1/€2)\nSeat 1: J€nny £ (€1,234)\nSeat 2: Zoë (€50,5)\n"
                                     "J€nny £ posts small blind €1\nZoë posts big blind €2\n*** HOLE CARDS ***\n"
                                     "J€nny £ raises €4 to €6\nZoë folds\n");
    EXPECT_EQ(record.currency, "€");
    EXPECT_EQ(describe(record.startingStacks), "J€nny £=1234 Zoë=50.5");
    EXPECT_EQ(describe(record.preflopActions), "J€nny £:post(small blind):1, Zoë:post(big blind):2, "
                                               "J€nny £:raise:6*, Zoë:fold:0*");
}

// The byte 0xFF cannot occur in UTF-8. It becomes U+FFFD, whose three bytes are in the expected
// text, and the hand is still read.
TEST(ParseSeats, BrokenBytesBecomeReplacementCharacters)
{
    const HandHistory record = parse("Hand ($1/$2)\nSeat 1: A\xff ($9)\nSeat 2: Bo ($9)\n*** HOLE CARDS ***\n");
    EXPECT_EQ(describe(record.startingStacks), "A\xEF\xBF\xBD=9 Bo=9");
}

// Without a colon after the name, "Bob" also fits the start of the lines of Bobby and Bob Smith;
// the longest fitting name has to win.
TEST(ParseActions, NamePrefixOfAnotherNameKeepsBothApart)
{
    const HandHistory record = parse("Hand ($1/$2)\nSeat 1: Bob ($50)\nSeat 2: Bobby ($50)\nSeat 3: Bob Smith ($50)\n"
                                     "Bob posts small blind $1\nBobby posts big blind $2\n*** HOLE CARDS ***\n"
                                     "Bob Smith raises $4 to $6\nBob calls $5\nBobby folds\n");
    EXPECT_EQ(describe(record.preflopActions), "Bob:post(small blind):1, Bobby:post(big blind):2, "
                                               "Bob Smith:raise:6*, Bob:call:5, Bobby:fold:0*");
    // Bob has paid 1 + 5, Bob Smith 6 and Bobby 2 out of 50 each. The stacks are a std::map
    // ordered by name, and a blank sorts before a letter, so Bob Smith comes before Bobby.
    EXPECT_EQ(describe(record.flopStacks), "Bob=44 Bob Smith=44 Bobby=48");
}

// One raise has no amount, the other lacks the sign on its total. Only these two lines are lost
// and the rest of the hand is kept, whereas a blind post with the same damage refuses the hand.
TEST(ParseActions, UnreadableStreetLineIsDroppedAlone)
{
    const HandHistory record = parse(withBlinds("Cy: raises\nAl: folds\nBo: raises $2 to 6\nCy: calls $4\n"
                                                "*** FLOP *** [2c 3d 4h]\nBo: checks\n"));
    EXPECT_EQ(describe(record.preflopActions), "Al:post(small blind):1, Bo:post(big blind):2, Al:fold:0*, Cy:call:4");
    EXPECT_EQ(record.board, "2c3d4h");
    EXPECT_EQ(describe(record.flopActions), "Bo:check:0*");
}

// Bo's blind of 2 is part of his 6, so the raise costs him 4 more. The pot is Al's 2 plus 6 from
// Bo and 6 from Cy. Al has folded and is missing from the flop players, while the others keep
// their places.
TEST(ParseActions, BigBlindRaisePaysOnlyWhatItAdds)
{
    const HandHistory record =
        parse(withBlinds("Cy: calls $2\nAl: calls $1\nBo: raises $4 to $6\nCy: calls $4\nAl: folds\n"
                         "*** FLOP *** [2c 3d 4h]\n"));
    EXPECT_FLOAT_EQ(record.flopPot, 14.0f);
    EXPECT_EQ(describe(record.flopStacks), "Al=98 Bo=94 Cy=94");
    EXPECT_EQ(describe(record.flopPlayers), "Bo#2/1, Cy#3/2");
}

// $1/$2, 100 each: Al (small blind) and Bo (big blind) start the preflop street with 99 and 98 behind, pot 3.
struct StreetMoneyCase
{
    std::string name;
    std::string streets;
    Street street; // whose start pot and stacks are checked
    float pot;
    std::string stacks;
};

class StreetMoney : public ::testing::TestWithParam<StreetMoneyCase>
{
};

// A player's chips on a street are his last total there (a raise replaces his earlier call); an uncalled bet goes
// back to its player's stack and out of the pot.
TEST_P(StreetMoney, FollowsEachPlayersLastTotal)
{
    const StreetMoneyCase& c = GetParam();
    const HandHistory record = parse(withBlinds(c.streets));
    // Both arrays are indexed with the Street value, so their order has to follow the enumerators.
    const float pots[] = {record.preflopPot, record.flopPot, record.turnPot, record.riverPot};
    const std::map<std::string, float>* stacks[] = {&record.preflopStacks, &record.flopStacks, &record.turnStacks,
                                                    &record.riverStacks};
    EXPECT_FLOAT_EQ(pots[int(c.street)], c.pot);
    EXPECT_EQ(describe(*stacks[int(c.street)]), c.stacks);
}

// Cy raises to 6, Bo calls (flop pot 13, both 94 behind) and folds to Cy's flop bet of 10.
const std::string flopBetFoldedTo =
    "Cy: raises $4 to $6\nAl: folds\nBo: calls $4\n*** FLOP *** [2c 3d 4h]\nBo: checks\nCy: bets $10\nBo: folds\n";

// A street that was not played takes over the pot and stacks of the last one, so a row may check a
// later street than its text reaches. In the first returned bet, 13 + 10 - 10 leaves 13. The
// "collected" line changes nothing: Cy stays at 94 and the pot is not emptied. In the last row
// only 10 of the 50 goes back, the amount of Cy's bet.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreetMoney,
    ::testing::ValuesIn(std::vector<StreetMoneyCase>{
        // Cy's limp is part of his 3-bet to 24: 1 + 24 + 24.
        {"CallThenRaisePreflop",
         "Cy: calls $2\nAl: folds\nBo: raises $6 to $8\nCy: raises $16 to $24\nBo: calls $16\n*** FLOP *** [2c 3d "
         "4h]\n",
         Street::Flop, 49, "Al=99 Bo=76 Cy=76"},
        // Pot 6; Al bets 6, Bo calls 6 and later re-raises to 90 in all, Cy calls: 6 + 6 + 90 + 90.
        {"CallThenRaiseOnTheFlop",
         "Cy: calls $2\nAl: calls $1\nBo: checks\n*** FLOP *** [2c 3d 4h]\nAl: bets $6\nBo: calls $6\n"
         "Cy: raises $18 to $24\nAl: folds\nBo: raises $66 to $90\nCy: calls $66\n*** TURN *** [2c 3d 4h] [5s]\n",
         Street::Turn, 192, "Al=92 Bo=8 Cy=8"},
        {"UncalledFlopBetReturned",
         flopBetFoldedTo + "Uncalled bet ($10) returned to Cy\nCy collected $13 from pot\n*** SUMMARY ***\n",
         Street::River, 13, "Al=99 Bo=94 Cy=94"},
        // Only Al's 1 is called: 1 of Bo's blind comes back.
        {"UncalledBlindReturned",
         "Cy: folds\nAl: folds\nUncalled bet ($1) returned to Bo\nBo collected $2 from pot\n*** SUMMARY ***\n",
         Street::Flop, 2, "Al=99 Bo=99 Cy=100"},
        // A damaged text never gives back more than the player put in on the street.
        {"ReturnNeverExceedsTheBet", flopBetFoldedTo + "Uncalled bet ($50) returned to Cy\n*** SUMMARY ***\n",
         Street::Turn, 13, "Al=99 Bo=94 Cy=94"},
    }),
    [](const ::testing::TestParamInfo<StreetMoneyCase>& info) { return info.param.name; });

// The normaliser turns "3 folds" into three lines without names, and the parser hands them out
// from the seat after the last player to act: Di, Ed and then, past the highest seat, Al. Bo is
// not reached and can still call.
TEST(ParseActions, CountedFoldsGoToTheNextPlayersInSeatOrder)
{
    const HandHistory record =
        parse("Hand ($1/$2)\nSeat 5 is the button\nSeat 1: Al ($9)\nSeat 2: Bo ($9)\nSeat 3: Cy ($9)\n"
              "Seat 4: Di ($9)\nSeat 5: Ed ($9)\nAl: posts small blind $1\nBo: posts big blind $2\n"
              "*** HOLE CARDS ***\nCy: raises $4 to $6\n3 folds\nBo: calls $4\n");
    EXPECT_EQ(describe(record.preflopActions), "Al:post(small blind):1, Bo:post(big blind):2, Cy:raise:6*, "
                                               "Di:fold:0*, Ed:fold:0*, Al:fold:0*, Bo:call:4");
    EXPECT_EQ(describe(record.flopPlayers), "Bo#2/1, Cy#3/2");
}

TEST(ParseStreets, HandEndingAfterFlopKeepsWhatWasRead)
{
    std::string text = readHandHistoryFixture("canonical_cash_usd.txt");
    // Cuts the fixture just before the turn. The header has to be in the file: otherwise find
    // returns npos and resize throws std::length_error.
    text.resize(text.find("*** TURN ***"));
    const HandHistory record = parse(text);
    EXPECT_EQ(record.board, "Kd8s2h");
    EXPECT_EQ(describe(record.flopActions), "brindlefox:bet:10, Mirelle:raise:30*, brindlefox:call:20");
    EXPECT_TRUE(record.turnActions.empty());
    EXPECT_TRUE(record.riverActions.empty());
    EXPECT_FLOAT_EQ(record.turnPot, 79.0f);
    // With no turn actions to add, the river starts with the same pot and stacks as the turn.
    EXPECT_FLOAT_EQ(record.riverPot, record.turnPot);
    EXPECT_EQ(describe(record.turnStacks), "Mirelle=61 Quandor=39 brindlefox=81 tobbe_k=85.5");
    EXPECT_EQ(record.riverStacks, record.turnStacks);
}

// The text ends without a line feed after the cards, and the hero is read all the same. The flop
// pot is just the two blinds, 1 + 2.
TEST(ParseStreets, HandEndingAfterHoleCardsHasNoStreets)
{
    const HandHistory record = parse(withBlinds("Dealt to Cy [Ah Kd]"));
    EXPECT_EQ(record.heroCards, "AhKd");
    EXPECT_EQ(record.board, "");
    EXPECT_FLOAT_EQ(record.flopPot, 3.0f);
}

// "Dealt to" counts only at the start of a line. Behind other words it yields neither a name nor
// cards, and it is no parse error.
TEST(ParseStreets, DealtToInsideALineReadsNoHero)
{
    const HandHistory record = parse(withBlinds("x Dealt to Cy [Ah Kd]\nCy: folds\n"));
    EXPECT_EQ(record.getHeroName(), "");
    EXPECT_EQ(record.heroCards, "");
    EXPECT_TRUE(record.preflopActions.size() == 2);
}

// The failing text in the middle matters: an exception leaves parse halfway through, and nothing
// of that hand may show up in the next result.
TEST(ParseStreets, ParserKeepsNothingBetweenCalls)
{
    HandHistoryParser parser;
    const HandHistory first = parser.parse(readHandHistoryFixture("canonical_cash_usd.txt"));
    EXPECT_THROW(parser.parse("Seat 1: Al\n"), HandHistoryParser::ParseError);
    const HandHistory again = parser.parse(readHandHistoryFixture("canonical_cash_usd.txt"));
    EXPECT_EQ(describe(again.preflopActions), describe(first.preflopActions));
    EXPECT_EQ(again.board, first.board);
}

} // namespace
