// Whole hands, one fixture per dialect, parsed into the record worked out by hand.

#include "HandHistoryTestSupport.h"

#include "handhistory/HandHistoryParser.h"

#include <boost/algorithm/string/replace.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The cases fill this struct by position, and many neighbouring fields share a type, so swapping
// two fields here still compiles and silently mixes up their values. Change the struct and all the
// cases together. The list fields are compared as exact text from describe(), so spacing, order
// and number format all count.
struct HandCase
{
    std::string file;
    // Empty for the tournament hand. The euro and pound signs take more than one byte in UTF-8, so
    // a single char could not hold them.
    std::string currency;
    float smallBlind;
    float bigBlind;
    // One name#seat/role entry per player, in rising seat order. Role 0 is the small blind, 1 the
    // big blind and 2 another seat. Four of the six fixtures expect 2 for everyone, so posting a
    // blind does not by itself set the role: in the canonical hand brindlefox posts the small
    // blind and is still #4/2.
    std::string seats;
    // Stacks are listed by name in byte order, capitals first, and not by seat: Quandor in seat 6
    // comes before brindlefox in seat 4.
    std::string startingStacks;
    // Stacks once antes and blinds are paid, before the first voluntary action. In the tournament
    // hand pim_pom starts with 4000, pays 10 and 100 and stands at 3890.
    std::string preflopStacks;
    // Stacks as the flop begins, with folded players still listed. In the canonical hand
    // brindlefox already has 0.5 in when raising to 9, so only 8.5 more leaves the stack: 119.5 -
    // 8.5 = 111.
    std::string flopStacks;
    std::string turnStacks;
    // Stacks as the river begins, so river bets show up in no stack field: the canonical hand has
    // a bet and a call of 40 there and still expects 61 and 81. A player who is all in stays
    // listed at 0, as Lisbet R does.
    std::string riverStacks;
    // Antes and blinds only: in the tournament hand four antes of 10 plus 50 and 100 give 190.
    float preflopPot;
    // Pot carried into the flop. The tournament hand adds 750 from Lisbet R and 650 from pim_pom,
    // whose blind of 100 is already counted: 190 + 750 + 650 = 1590.
    float flopPot;
    float turnPot;
    // A bet that nobody calls stays in the pot and off the bettor's stack. In the tracking export
    // gorm_h bets 20 on the turn and Hero folds, which gives a pot of 27.75 + 20 = 47.75 and a
    // stack of 34.7 - 20 = 14.7.
    float riverPot;
    std::string flopPlayers;
    std::string turnPlayers;
    // Players who have not folded before the river, filled even if no river card was dealt. After
    // the last fold on the turn a single name is left, and the board then has four cards.
    std::string riverPlayers;
    std::string heroName;
    std::string heroCards;
    std::string board;
    // Actions in the order played, with the kind of post in brackets. Antes and blinds are actions
    // too and come first. A call holds only what it adds: Mirelle has 3 in and calls the raise to
    // 9 with 6.
    std::string preflopActions;
    std::string flopActions;
    // A raise amount is the player's whole contribution on the street, not an extra. In the euro
    // hand Hero bets 11 and then raises with 138.5, and the stack drops from 142.5 to 4, which is
    // 138.5 in all and not 149.5. Annabeth puts in 40 + 98.5 = 138.5 as well, so the pot grows by
    // 277 to 293.5.
    std::string turnActions;
    // Empty when no one acts on the river. The stacks, pot and players of the street are filled
    // all the same: the tournament hand has no turn or river actions, and its river pot repeats
    // the 4870 of the turn.
    std::string riverActions;
};

// Flattens a record into one string so that two parses can be compared in a single check. Only the
// fields listed here take part, so a new record field must be added or the line-end test will not
// notice it. Amounts are compared as formatAmount() writes them, not bit for bit.
std::string describeRecord(const HandHistory& record)
{
    return record.currency + "|" + formatAmount(record.smallBlind) + "/" + formatAmount(record.bigBlind) + "\n" +
           describe(record.seats) + "\n" + describe(record.startingStacks) + "\n" + describe(record.preflopStacks) +
           "\n" + describe(record.flopStacks) + "\n" + describe(record.turnStacks) + "\n" +
           describe(record.riverStacks) + "\n" + formatAmount(record.preflopPot) + " " + formatAmount(record.flopPot) +
           " " + formatAmount(record.turnPot) + " " + formatAmount(record.riverPot) + "\n" +
           describe(record.flopPlayers) + "\n" + describe(record.turnPlayers) + "\n" + describe(record.riverPlayers) +
           "\n" + record.heroName + " " + record.heroCards + " " + record.board + "\n" +
           describe(record.preflopActions) + "\n" + describe(record.flopActions) + "\n" + describe(record.turnActions) +
           "\n" + describe(record.riverActions);
}

// Holds no state of its own. Each case runs through both tests below.
class ParseHand : public ::testing::TestWithParam<HandCase>
{
};

// EXPECT goes on after a mismatch, so one run shows all the checked fields that a change has
// moved.
TEST_P(ParseHand, FillsTheRecord)
{
    const HandCase& c = GetParam();
    const HandHistory record = HandHistoryParser().parse(readHandHistoryFixture(c.file));
    EXPECT_EQ(record.currency, c.currency);
    EXPECT_FLOAT_EQ(record.smallBlind, c.smallBlind);
    EXPECT_FLOAT_EQ(record.bigBlind, c.bigBlind);
    EXPECT_EQ(describe(record.seats), c.seats);
    EXPECT_EQ(describe(record.startingStacks), c.startingStacks);
    EXPECT_EQ(describe(record.preflopStacks), c.preflopStacks);
    EXPECT_EQ(describe(record.flopStacks), c.flopStacks);
    EXPECT_EQ(describe(record.turnStacks), c.turnStacks);
    EXPECT_EQ(describe(record.riverStacks), c.riverStacks);
    // The tolerance is absolute, so its effect depends on the size of the pot. At 13.8 it leaves
    // room for rounding in the sums, but at 4870 neighbouring floats are about 0.0005 apart and
    // only the exact value passes.
    EXPECT_NEAR(record.preflopPot, c.preflopPot, 1e-4);
    EXPECT_NEAR(record.flopPot, c.flopPot, 1e-4);
    EXPECT_NEAR(record.turnPot, c.turnPot, 1e-4);
    EXPECT_NEAR(record.riverPot, c.riverPot, 1e-4);
    EXPECT_EQ(describe(record.flopPlayers), c.flopPlayers);
    EXPECT_EQ(describe(record.turnPlayers), c.turnPlayers);
    EXPECT_EQ(describe(record.riverPlayers), c.riverPlayers);
    EXPECT_EQ(record.getHeroName(), c.heroName);
    EXPECT_EQ(record.heroCards, c.heroCards);
    EXPECT_EQ(record.board, c.board);
    EXPECT_EQ(describe(record.preflopActions), c.preflopActions);
    EXPECT_EQ(describe(record.flopActions), c.flopActions);
    EXPECT_EQ(describe(record.turnActions), c.turnActions);
    EXPECT_EQ(describe(record.riverActions), c.riverActions);
}

// Compares the two parses with each other and not with the expected values, so it shows only that
// carriage returns change nothing. FillsTheRecord checks the values themselves.
TEST_P(ParseHand, WindowsLineEndsGiveTheSameRecord)
{
    const std::string text = readHandHistoryFixture(GetParam().file);
    // Expects fixtures with bare line feeds. One that already had carriage returns would end up
    // with two before each line feed.
    const std::string windowsText = boost::algorithm::replace_all_copy(text, "\n", "\r\n");
    EXPECT_EQ(describeRecord(HandHistoryParser().parse(windowsText)), describeRecord(HandHistoryParser().parse(text)));
}

INSTANTIATE_TEST_SUITE_P(
    Dialects, ParseHand,
    ::testing::Values(
        HandCase{"canonical_cash_usd.txt",
                 "$",
                 0.5f,
                 1.0f,
                 "Mirelle#1/2, tobbe_k#2/2, brindlefox#4/2, Quandor#6/2",
                 "Mirelle=100 Quandor=40 brindlefox=120 tobbe_k=85.5",
                 "Mirelle=100 Quandor=39 brindlefox=119.5 tobbe_k=85.5",
                 "Mirelle=91 Quandor=39 brindlefox=111 tobbe_k=85.5",
                 "Mirelle=61 Quandor=39 brindlefox=81 tobbe_k=85.5",
                 "Mirelle=61 Quandor=39 brindlefox=81 tobbe_k=85.5",
                 1.5f,
                 19.0f,
                 79.0f,
                 79.0f,
                 "Mirelle#1/2, brindlefox#4/2",
                 "Mirelle#1/2, brindlefox#4/2",
                 "Mirelle#1/2, brindlefox#4/2",
                 "brindlefox",
                 "Ah7c",
                 "Kd8s2h5c9h",
                 "brindlefox:post(small blind):0.5, Quandor:post(big blind):1, Mirelle:raise:3*, tobbe_k:fold:0*, "
                 "brindlefox:raise:9*, Quandor:fold:0*, Mirelle:call:6",
                 "brindlefox:bet:10, Mirelle:raise:30*, brindlefox:call:20",
                 "brindlefox:check:0*, Mirelle:check:0*",
                 "brindlefox:bet:40, Mirelle:call:40"},
        HandCase{"tournament_antes.txt",
                 "",
                 50.0f,
                 100.0f,
                 "Okonkwa#2/2, Lisbet R#5/2, vardo#7/2, pim_pom#9/2",
                 "Lisbet R=2400 Okonkwa=3150 pim_pom=4000 vardo=1875",
                 "Lisbet R=2390 Okonkwa=3140 pim_pom=3890 vardo=1815",
                 "Lisbet R=1640 Okonkwa=3140 pim_pom=3240 vardo=1815",
                 "Lisbet R=0 Okonkwa=3140 pim_pom=1600 vardo=1815",
                 "Lisbet R=0 Okonkwa=3140 pim_pom=1600 vardo=1815",
                 190.0f,
                 1590.0f,
                 4870.0f,
                 4870.0f,
                 "Lisbet R#5/2, pim_pom#9/2",
                 "Lisbet R#5/2, pim_pom#9/2",
                 "Lisbet R#5/2, pim_pom#9/2",
                 "Lisbet R",
                 "QdQc",
                 "Jc4d4sAh2c",
                 "Okonkwa:post(ante):10, Lisbet R:post(ante):10, vardo:post(ante):10, pim_pom:post(ante):10, "
                 "vardo:post(small blind):50, pim_pom:post(big blind):100, Okonkwa:fold:0*, Lisbet R:raise:250*, "
                 "vardo:fold:0*, pim_pom:raise:750*, Lisbet R:call:500",
                 "pim_pom:bet:900, Lisbet R:raise:1640*, pim_pom:call:740",
                 "",
                 ""},
        HandCase{"tracking_export_past_tense.txt",
                 "$",
                 0.25f,
                 0.5f,
                 "gorm_h#1/2, Hero#3/2, Naledi#4/0, ottilie#5/1, Brask#6/2",
                 "Brask=1250 Hero=61.75 Naledi=50 gorm_h=48.2 ottilie=22",
                 "Brask=1250 Hero=61.75 Naledi=49.75 gorm_h=48.2 ottilie=21.5",
                 "Brask=1250 Hero=59.25 Naledi=49.75 gorm_h=45.7 ottilie=21.5",
                 "Brask=1250 Hero=48.25 Naledi=49.75 gorm_h=34.7 ottilie=21.5",
                 "Brask=1250 Hero=48.25 Naledi=49.75 gorm_h=14.7 ottilie=21.5",
                 0.75f,
                 5.75f,
                 27.75f,
                 47.75f,
                 "gorm_h#1/2, Hero#3/2",
                 "gorm_h#1/2, Hero#3/2",
                 "gorm_h#1/2",
                 "Hero",
                 "JhJs",
                 "9c6d2sTc",
                 "Naledi:post(small blind):0.25, ottilie:post(big blind):0.5, Brask:fold:0*, gorm_h:call:0.5, "
                 "Hero:raise:2.5, Naledi:fold:0*, ottilie:fold:0*, gorm_h:call:2",
                 "gorm_h:check:0*, Hero:bet:3.75, gorm_h:raise:11, Hero:call:7.25",
                 "gorm_h:bet:20, Hero:fold:0*",
                 ""},
        HandCase{"positions_big_blinds.txt",
                 "$",
                 0.5f,
                 1.0f,
                 "SB#1/0, BB#2/1, UTG#3/2, MP#6/2, CO#9/2, Hero#10/2",
                 "BB=100 CO=120 Hero=100 MP=87.5 SB=64 UTG=100",
                 "BB=99 CO=120 Hero=100 MP=87.5 SB=63.5 UTG=100",
                 "BB=97.5 CO=120 Hero=97.5 MP=87.5 SB=63.5 UTG=100",
                 "BB=94.5 CO=120 Hero=94.5 MP=87.5 SB=63.5 UTG=100",
                 "BB=94.5 CO=120 Hero=94.5 MP=87.5 SB=63.5 UTG=100",
                 1.5f,
                 5.5f,
                 11.5f,
                 11.5f,
                 "BB#2/1, Hero#10/2",
                 "BB#2/1, Hero#10/2",
                 "BB#2/1, Hero#10/2",
                 "Hero",
                 "AdQd",
                 "Qs7h2cJd4s",
                 "SB:post(small blind):0.5, BB:post(big blind):1, UTG:fold:0*, MP:fold:0*, CO:fold:0*, "
                 "Hero:raise:2.5, SB:fold:0*, BB:call:1.5",
                 "BB:check:0*, Hero:bet:3, BB:call:3",
                 "BB:check:0*, Hero:check:0*",
                 "BB:bet:8, Hero:call:8"},
        HandCase{"sitting_in_seat_gbp.txt",
                 "£",
                 0.1f,
                 0.2f,
                 "Wendeline#1/2, Tam#2/2, Hero#3/2, Tamsin#4/2",
                 "Hero=25 Tam=18.4 Tamsin=9.75 Wendeline=20",
                 "Hero=24.9 Tam=18.4 Tamsin=9.55 Wendeline=20",
                 "Hero=24.4 Tam=17.8 Tamsin=9.15 Wendeline=20",
                 "Hero=20.8 Tam=17.8 Tamsin=5.55 Wendeline=20",
                 "Hero=16 Tam=17.8 Tamsin=5.55 Wendeline=20",
                 0.3f,
                 1.8f,
                 9.0f,
                 13.8f,
                 "Tam#2/2, Hero#3/2, Tamsin#4/2",
                 "Hero#3/2, Tamsin#4/2",
                 "Hero#3/2",
                 "Hero",
                 "Ts9s",
                 "5h5cKdQh",
                 "Hero:post(small blind):0.1, Tamsin:post(big blind):0.2, Wendeline:fold:0*, Tam:raise:0.6, "
                 "Hero:call:0.5, Tamsin:call:0.4",
                 "Hero:check:0*, Tamsin:bet:1.2, Tam:fold:0*, Hero:raise:3.6, Tamsin:call:2.4",
                 "Hero:bet:4.8, Tamsin:fold:0*",
                 ""},
        HandCase{"game_list_eur.txt",
                 "€",
                 0.5f,
                 1.0f,
                 "Piret#1/2, jurek77#2/2, Hero#3/2, Annabeth#4/2",
                 "Annabeth=1250 Hero=150 Piret=104.2 jurek77=96",
                 "Annabeth=1250 Hero=150 Piret=103.7 jurek77=95",
                 "Annabeth=1247 Hero=147 Piret=103.7 jurek77=95",
                 "Annabeth=1242.5 Hero=142.5 Piret=103.7 jurek77=95",
                 "Annabeth=1104 Hero=4 Piret=103.7 jurek77=95",
                 1.5f,
                 7.5f,
                 16.5f,
                 293.5f,
                 "Hero#3/2, Annabeth#4/2",
                 "Hero#3/2, Annabeth#4/2",
                 "Hero#3/2, Annabeth#4/2",
                 "Hero",
                 "8h8c",
                 "8d6s2hKc3c",
                 "Piret:post(small blind):0.5, jurek77:post(big blind):1, Hero:raise:3, Annabeth:call:3, "
                 "Piret:fold:0*, jurek77:fold:0*",
                 "Hero:bet:4.5, Annabeth:call:4.5",
                 "Hero:bet:11, Annabeth:raise:40, Hero:raise:138.5, Annabeth:call:98.5",
                 ""}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so the extension
        // has to go. Without a dot, find() gives npos and substr() keeps the whole name.
        std::string name = info.param.file.substr(0, info.param.file.find('.'));
        // remove() only moves the kept characters forward and erase() then cuts the tail, so
        // canonical_cash_usd becomes canonicalcashusd. Names must be unique in the suite, so two
        // files may not differ in underscores alone.
        name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
        return name;
    });

} // namespace
