// The EV/FE lines built from whole hands, with every figure worked out by hand from the hand's text.

#include "HandHistoryTestSupport.h"

#include "handhistory/HandHistoryParser.h"

#include "evfe/Line.h"
#include "Range/tree/Tree.h"

#include <boost/algorithm/string/replace.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>

namespace {

// What the opponent can answer a bet with: anything; a re-raise that leaves nobody a shove to fold to (all in, or
// covering the bettor), so the Ship variant's re-raise is only called; only a fold or a call (the one Fold line).
enum class Answers { All, NoFoldToShove, FoldOrCall };

// The figures of one bet or raise, in big blinds; its lines follow from the table of the variants.
struct BetLines
{
    std::string base; // "Raise", "3-Bet", "Bet", ...
    Street street;
    std::string label;       // "Hero" or the aggressor
    std::string firstActor;  // "Player1" for the hero
    std::string betVerb;     // the first action's verb
    std::string reraiseVerb; // the opponent's re-raise
    float size;              // of the first action, cut to what the opponent can call
    float reraiseSize;       // of the Call variant's re-raise, 0 without one
    float deadmoney;
    float stack1, last1, stack2, last2;
    float shipSize; // of the Ship variant's re-raise: the hand's, else the smallest full one
    Answers answers = Answers::All;
};

struct LinesCase
{
    std::string name;
    std::string file;
    bool dropDealtTo; // the hero is then the first preflop aggressor
    std::string heroAfter;
    std::vector<BetLines> bets;
};

std::string flags(const LineAction& action)
{
    std::string text;
    if (action.firstToAct)
        text += "F";
    if (action.needsOwnSize)
        text += "O";
    if (action.player1FirstToAct)
        text += "1";
    return text.empty() ? "-" : text;
}

std::string describeVariant(const LineVariant& variant)
{
    std::string text =
        variant.name + " " + variant.forPlayer + " " + actionSequenceToText(variant.actionSequence) +
        " dead=" + formatAmount(variant.deadmoney) + " p1=" + formatAmount(variant.player1sEffectiveStackSize) + "/" +
        formatAmount(variant.player1sLastInvestment) + " p2=" + formatAmount(variant.player2sEffectiveStackSize) + "/" +
        formatAmount(variant.player2sLastInvestment) + " |";
    for (const LineAction& action : variant.LineActions)
        text += " " + action.verb + ":" + actionTypeToText(action.action) + ":" + flags(action) + ":" +
                formatAmount(action.size);
    return text;
}

std::string describeLine(const Line& line)
{
    std::string text =
        line.name + " street=" + streetToText(line.forStreet) + " " + actionSequenceToText(line.actionSequence);
    for (const LineVariant& variant : line.LineVariants)
        text += " || " + describeVariant(variant);
    return text;
}

// The lines of one bet, as the table of the variants gives them.
std::vector<std::string> expectedLines(const BetLines& bet)
{
    const std::string p = bet.firstActor == "Player1" ? "1" : "";
    const std::string reaction = p.empty() ? "-" : p;
    const std::string money = " dead=" + formatAmount(bet.deadmoney) + " p1=" + formatAmount(bet.stack1) + "/" +
                              formatAmount(bet.last1) + " p2=" + formatAmount(bet.stack2) + "/" +
                              formatAmount(bet.last2) + " |";
    const std::string common = " " + bet.betVerb + ":b:FO" + p + ":" + formatAmount(bet.size) + " fold:f:" + reaction +
                               ":0 call:c:" + reaction + ":0";
    auto line = [&](const std::string& ending, const std::string& sequence, const std::string& reactions) {
        const std::string name = bet.base + "/" + ending;
        return name + " street=" + streetToText(bet.street) + " " + sequence + " || " + bet.label + " " + name + " " +
               bet.firstActor + " " + sequence + money + common + reactions;
    };
    if (bet.answers == Answers::FoldOrCall)
        return {line("Fold", "bf", "")};
    const std::string calledShove = " " + bet.reraiseVerb + "/call:rsc:" + reaction + ":0";
    const std::string foldedShove = " " + bet.reraiseVerb + "/fold:rsf:O" + p + ":" + formatAmount(bet.shipSize);
    return {
        line("Fold", "bf", " " + bet.reraiseVerb + ":rf:" + reaction + ":0"),
        line("Call", "bc", " " + bet.reraiseVerb + ":rc:O" + p + ":" + formatAmount(bet.reraiseSize)),
        line("Ship", "bs", bet.answers == Answers::All ? foldedShove + calledShove : calledShove),
    };
}

HandHistory parseCase(const LinesCase& c)
{
    std::string text = readHandHistoryFixture(c.file);
    if (c.dropDealtTo) {
        const std::size_t start = text.find("Dealt to");
        text.erase(start, text.find('\n', start) + 1 - start);
    }
    return HandHistoryParser().parse(text);
}

std::list<Line> allLines(HandHistory& hand)
{
    std::list<Line> lines;
    hand.createPreflopLines(lines);
    hand.createFlopLines(lines);
    hand.createTurnLines(lines);
    hand.createRiverLines(lines);
    return lines;
}

class LinesFromHand : public ::testing::TestWithParam<LinesCase>
{
};

TEST_P(LinesFromHand, GivesEveryBetItsLines)
{
    const LinesCase& c = GetParam();
    HandHistory hand = parseCase(c);
    const std::list<Line> lines = allLines(hand);
    EXPECT_EQ(hand.getHeroName(), c.heroAfter);

    std::vector<std::string> expected;
    for (const BetLines& bet : c.bets) {
        const std::vector<std::string> three = expectedLines(bet);
        expected.insert(expected.end(), three.begin(), three.end());
    }
    std::vector<std::string> actual;
    for (const Line& line : lines)
        actual.push_back(describeLine(line));
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "line " << i;
}

// What the tab reads from the actions: every action carries its variant's money, every reaction the size of
// the first action; each action has its own empty sub-range in the right tree.
TEST_P(LinesFromHand, ActionsCarryTheVariantsMoneyAndOwnRanges)
{
    HandHistory hand = parseCase(GetParam());
    const std::list<Line> lines = allLines(hand);
    for (const Line& line : lines) {
        ASSERT_EQ(line.LineVariants.size(), 1u) << line.name;
        const LineVariant& variant = line.LineVariants.front();
        EXPECT_EQ(variant.getFirstActorRanges()->GetNodeCount(), 2u) << variant.name;
        EXPECT_EQ(variant.getOtherPlayerRanges()->GetNodeCount(), variant.LineActions.size()) << variant.name;
        std::set<const Range::TreeRangeNode*> nodes;
        for (const LineAction& action : variant.LineActions) {
            const std::string where = variant.name + " " + action.verb;
            EXPECT_FLOAT_EQ(action.deadmoney, variant.deadmoney) << where;
            EXPECT_FLOAT_EQ(action.player1sEffectiveStackSizeBeforeAction, variant.player1sEffectiveStackSize) << where;
            EXPECT_FLOAT_EQ(action.player2sEffectiveStackSizeBeforeAction, variant.player2sEffectiveStackSize) << where;
            EXPECT_FLOAT_EQ(action.player1sLastInvestmentBeforeAction, variant.player1sLastInvestment) << where;
            EXPECT_FLOAT_EQ(action.player2sLastInvestmentBeforeAction, variant.player2sLastInvestment) << where;
            EXPECT_FLOAT_EQ(action.previousMoney, action.firstToAct ? 0.0f : variant.LineActions[0].size) << where;
            EXPECT_TRUE(action.addition.empty()) << where;
            EXPECT_EQ(&action.range->GetTree(),
                      action.firstToAct ? variant.getFirstActorRanges() : variant.getOtherPlayerRanges())
                << where;
            EXPECT_EQ(action.range->GetParentId(), 0u) << where;
            EXPECT_TRUE(action.range->GetRange().IsEmpty()) << where;
            nodes.insert(action.range);
        }
        EXPECT_EQ(nodes.size(), variant.LineActions.size()) << variant.name;
    }
}

const std::string P1 = "Player1";
const std::string P2 = "Player2";
constexpr Street pre = Street::Preflop;
constexpr Street flop = Street::Flop;
constexpr Street turn = Street::Turn;
constexpr Street river = Street::River;

// Columns: base name, street, label, first actor, bet verb, re-raise verb, size, re-raise size, dead money,
// stack and last investment of Player1, then of Player2, the Ship variant's re-raise, and what the opponent can
// answer; all in big blinds. The dead money is the pot before the bet (blinds, antes and every earlier chip of the
// street), a stack what the player has behind, a last investment what he has in front of him on the street. The
// smallest full re-raise is the bet plus the street's largest raise step so far (at least a big blind), cut to
// what either player can put in.
INSTANTIATE_TEST_SUITE_P(
    Hands, LinesFromHand,
    ::testing::Values(
        // 0.5/1; the hero raises to 6, the big blind (1 in) calls with 119 behind. Smallest 3-bet: 6 + 5.
        LinesCase{"HeroRaiseOneCaller",
                  "lines_hero_raise_one_caller.txt",
                  false,
                  "Tamsin Oru",
                  {{"Raise", pre, "Hero", P1, "raise", "3-bet", 6, 0, 1.5f, 100, 0, 119, 1, 11}}},
        // The villain bets 2 into 2.5 and the hero raises to 8 (the Call and Ship variants' re-raise); the hero's
        // river bet of 10 into 18.5 is folded to.
        LinesCase{"VillainFlopBetRaisedByHero",
                  "lines_villain_bet_hero_raise.txt",
                  false,
                  "Orrin Vale",
                  {{"Bet", flop, "Marit K", P2, "bet", "raise", 2, 8, 2.5f, 89, 0, 99, 0, 8},
                   {"Raise", flop, "Hero", P1, "raise", "3-bet", 8, 0, 4.5f, 89, 0, 97, 2, 14},
                   {"Bet", river, "Hero", P1, "bet", "raise", 10, 0, 18.5f, 81, 0, 91, 0, 20}}},
        // Loma (45) raises to 3, the hero 3-bets to 9, Loma calls; the hero's flop bet of 50 is cut to Loma's
        // remaining 36: she can only call.
        LinesCase{"RaiseThreeBetFlopBet",
                  "lines_raise_3bet_flop_bet.txt",
                  false,
                  "Cato Reyes",
                  {{"Raise", pre, "Loma", P2, "raise", "3-bet", 3, 9, 1.5f, 200, 0, 45, 0, 9},
                   {"3-Bet", pre, "Hero", P1, "3-bet", "4-bet", 9, 0, 4.5f, 200, 0, 42, 3, 15},
                   {"Bet", flop, "Hero", P1, "bet", "raise", 36, 0, 19.5f, 191, 0, 36, 0, 0, Answers::FoldOrCall}}},
        // Without a "Dealt to" line the first preflop raiser is the hero.
        LinesCase{"FirstRaiserBecomesHero",
                  "lines_raise_3bet_flop_bet.txt",
                  true,
                  "Loma",
                  {{"Raise", pre, "Hero", P1, "raise", "3-bet", 3, 9, 1.5f, 45, 0, 200, 0, 9},
                   {"3-Bet", pre, "Cato Reyes", P2, "3-bet", "4-bet", 9, 0, 4.5f, 42, 3, 200, 0, 15},
                   {"Bet", flop, "Cato Reyes", P2, "bet", "raise", 36, 0, 19.5f, 36, 0, 191, 0, 0, Answers::FoldOrCall}}},
        // A bet of 2 and nine raises by 2 each on the turn (pot 2, stacks 999): the tenth gets no lines.
        LinesCase{"TenRaisesOnTheTurn",
                  "lines_ten_raises_turn.txt",
                  false,
                  "Betje",
                  {{"Bet", turn, "Hero", P1, "bet", "raise", 2, 4, 2, 999, 0, 999, 0, 4},
                   {"Raise", turn, "Anselm Roe", P2, "raise", "3-bet", 4, 6, 4, 997, 2, 999, 0, 6},
                   {"3-Bet", turn, "Hero", P1, "3-bet", "4-bet", 6, 8, 8, 997, 2, 995, 4, 8},
                   {"4-Bet", turn, "Anselm Roe", P2, "4-bet", "5-bet", 8, 10, 12, 993, 6, 995, 4, 10},
                   {"5-Bet", turn, "Hero", P1, "5-bet", "6-bet", 10, 12, 16, 993, 6, 991, 8, 12},
                   {"6-Bet", turn, "Anselm Roe", P2, "6-bet", "7-bet", 12, 14, 20, 989, 10, 991, 8, 14},
                   {"7-Bet", turn, "Hero", P1, "7-bet", "8-bet", 14, 16, 24, 989, 10, 987, 12, 16},
                   {"8-Bet", turn, "Anselm Roe", P2, "8-bet", "9-bet", 16, 18, 28, 985, 14, 987, 12, 18},
                   {"9-Bet", turn, "Hero", P1, "9-bet", "10-bet", 18, 20, 32, 985, 14, 983, 16, 20}}},
        LinesCase{"NoBetOrRaise", "lines_no_bet_no_hero.txt", false, "", {}},
        // The all-in raise to 50 is called by two players: no single opponent, so the caller with the larger stack
        // (the big blind: 99 behind, 1 in) stands in and the 29.5 of the other does not cut the raise; nobody can
        // re-raise an all-in.
        LinesCase{"TwoCallers",
                  "lines_two_callers.txt",
                  false,
                  "Pim Sarto",
                  {{"Raise", pre, "Hero", P1, "raise", "3-bet", 50, 0, 1.5f, 50, 0, 99, 1, 0, Answers::FoldOrCall}}},
        // The small blind completes (1 in), so the pot is 2 when the big blind raises to 4; smallest 3-bet 4 + 3.
        LinesCase{"CompletedSmallBlindThenBigBlindRaise",
                  "lines_completed_small_blind.txt",
                  false,
                  "Tolliver Gaunt",
                  {{"Raise", pre, "Hero", P1, "raise", "3-bet", 4, 0, 2, 99, 1, 99, 1, 7}}},
        // The hero limps for 1, Ingmar raises to 4 and the hero re-raises to 12; smallest 4-bet 12 + 8.
        LinesCase{"LimpThenReraise",
                  "lines_limp_reraise.txt",
                  false,
                  "Edda",
                  {{"Raise", pre, "Ingmar", P2, "raise", "3-bet", 4, 12, 2.5f, 99, 1, 100, 0, 12},
                   {"3-Bet", pre, "Hero", P1, "3-bet", "4-bet", 12, 0, 6.5f, 99, 1, 96, 4, 20}}},
        // 50/100 with antes of 10 (pot 190): the big blind (2490 after the ante, its post charged once) raises to
        // 400 after two calls, Amalie (1990 after the ante, 100 in) 3-bets to 1000, the big blind shoves 2490 and
        // Amalie calls her last 990. The re-raise and the shove are cut to Amalie's 1990: the shove covers her, so
        // she has no shove left over it; and she can only call it.
        LinesCase{"BigBlindRaisesThenFacesThreeBet",
                  "lines_big_blind_raises_antes.txt",
                  false,
                  "Wendeline",
                  {{"Raise", pre, "Hero", P1, "raise", "3-bet", 4, 10, 3.4f, 23.9f, 1, 18.9f, 1, 10},
                   {"3-Bet", pre, "Amalie Storr", P2, "3-bet", "4-bet", 10, 19.9f, 6.4f, 20.9f, 4, 18.9f, 1, 19.9f,
                    Answers::NoFoldToShove},
                   {"4-Bet", pre, "Hero", P1, "4-bet", "5-bet", 19.9f, 0, 15.4f, 20.9f, 4, 9.9f, 10, 0,
                    Answers::FoldOrCall}}},
        // The text ends with Nenna's turn bet of 40: Kasimir, the one other player in the hand, is her opponent;
        // his 24 cut the bet, so he can only call.
        LinesCase{"TurnBetWithoutAnswer",
                  "lines_turn_bet_cut_off.txt",
                  false,
                  "Kasimir Dol",
                  {{"Raise", pre, "Hero", P1, "raise", "3-bet", 3, 0, 1.5f, 30.5f, 0.5f, 99, 1, 5},
                   {"Bet", flop, "Nenna Vo", P2, "bet", "raise", 4, 0, 6, 28, 0, 97, 0, 8},
                   {"Bet", turn, "Nenna Vo", P2, "bet", "raise", 24, 0, 14, 24, 0, 93, 0, 0, Answers::FoldOrCall}}},
        // $1/$2. The hero limps for 2, Oskar raises to 8, the hero 3-bets to 24 (his limp inside it) and Oskar
        // calls: flop pot 1 + 24 + 24 = 49, stacks 176. Oskar bets 20, called: turn pot 89, stacks 156. The hero's
        // turn bet of 50 is folded to. Smallest re-raises: 8 + 6, 24 + 16, 20 + 20, 50 + 50.
        LinesCase{"CallThenReraiseOnOneStreet",
                  "lines_call_then_reraise.txt",
                  false,
                  "Tibor Ash",
                  {{"Raise", pre, "Oskar Plume", P2, "raise", "3-bet", 4, 12, 2.5f, 99, 1, 99, 1, 12},
                   {"3-Bet", pre, "Hero", P1, "3-bet", "4-bet", 12, 0, 5.5f, 99, 1, 96, 4, 20},
                   {"Bet", flop, "Oskar Plume", P2, "bet", "raise", 10, 0, 24.5f, 88, 0, 88, 0, 20},
                   {"Bet", turn, "Hero", P1, "bet", "raise", 25, 0, 44.5f, 78, 0, 78, 0, 50}}},
        // Heads-up, $1/$2, 150 each: the big blind never answers the hero's raise to 6 (no line after it). He is
        // still the one other player: 148 behind, 2 in. Smallest 3-bet 6 + 4.
        LinesCase{"SilentOpponentPreflop",
                  "lines_silent_opponent_preflop.txt",
                  false,
                  "Ilse Marrow",
                  {{"Raise", pre, "Hero", P1, "raise", "3-bet", 3, 0, 1.5f, 74.5f, 0.5f, 74, 1, 5}}},
        // The same players see a flop of 12 with 144 each; the big blind checks and times out after the hero's
        // bet of 8. Smallest raise 16.
        LinesCase{"SilentOpponentOnTheFlop",
                  "lines_silent_opponent_flop.txt",
                  false,
                  "Ilse Marrow",
                  {{"Raise", pre, "Hero", P1, "raise", "3-bet", 3, 0, 1.5f, 74.5f, 0.5f, 74, 1, 5},
                   {"Bet", flop, "Hero", P1, "bet", "raise", 4, 0, 6, 72, 0, 72, 0, 8}}},
        // $1/$2. Nils (300) raises to 6, Vera (40, 1 in) 3-bets to 20, Nils 4-bets to 40 and Vera calls her last
        // 20. The 4-bet covers Vera: nothing left to shove over it. Facing the 4-bet (pot 2 + 6 + 20) she can only
        // call.
        LinesCase{"FourBetCoversTheThreeBettor",
                  "lines_four_bet_covers_three_bettor.txt",
                  false,
                  "Nils Arden",
                  {{"Raise", pre, "Hero", P1, "raise", "3-bet", 3, 10, 1.5f, 150, 0, 19.5f, 0.5f, 10},
                   {"3-Bet", pre, "Vera Pol", P2, "3-bet", "4-bet", 10, 20, 4.5f, 147, 3, 19.5f, 0.5f, 20,
                    Answers::NoFoldToShove},
                   {"4-Bet", pre, "Hero", P1, "4-bet", "5-bet", 20, 0, 14, 147, 3, 10, 10, 0, Answers::FoldOrCall}}},
        // $1/$2. Sunniva raises to 6 and both blinds call: the big blind (298 behind, 2 in) has the larger stack
        // and stands in with his blind. Smallest 3-bet 6 + 4, cut by Sunniva's 200 alone.
        LinesCase{"BlindsBothCall",
                  "lines_blinds_both_call.txt",
                  false,
                  "Sunniva Rask",
                  {{"Raise", pre, "Hero", P1, "raise", "3-bet", 3, 0, 1.5f, 100, 0, 149, 1, 5}}},
        // $1/$2, heads-up. Lio (100) raises to 6, Bea (300) calls: flop pot 12, stacks 94 and 294. Lio bets 50:
        // the smallest raise (100) is cut to Lio's 94, which covers him. Bea's turn bet of 60 into 112 meets Lio's
        // last 44: he can only call.
        LinesCase{"CoveredBettorThenShortCaller",
                  "lines_covered_bettor.txt",
                  false,
                  "Lio Quarne",
                  {{"Raise", pre, "Hero", P1, "raise", "3-bet", 3, 0, 1.5f, 49.5f, 0.5f, 149, 1, 5},
                   {"Bet", flop, "Hero", P1, "bet", "raise", 25, 0, 6, 47, 0, 147, 0, 47, Answers::NoFoldToShove},
                   {"Bet", turn, "Bea Strand", P2, "bet", "raise", 22, 0, 56, 22, 0, 122, 0, 0, Answers::FoldOrCall}}},
        // $1/$2. Tove raises to 6 and Kai (25, 1 in) 3-bets all in: the re-raise leaves him no chips to fold with.
        // His all-in 3-bet can only be folded to or called.
        LinesCase{"AllInThreeBet",
                  "lines_all_in_three_bet.txt",
                  false,
                  "Tove Ring",
                  {{"Raise", pre, "Hero", P1, "raise", "3-bet", 3, 12.5f, 1.5f, 150, 0, 12, 0.5f, 12.5f,
                    Answers::NoFoldToShove},
                   {"3-Bet", pre, "Kai Moss", P2, "3-bet", "4-bet", 12.5f, 0, 4.5f, 147, 3, 12, 0.5f, 0,
                    Answers::FoldOrCall}}},
        // $1/$2, heads-up. Mira raises to 6 and Udo (10, 2 in) calls: the smallest 3-bet, 10, is all Udo has.
        LinesCase{"ShortBigBlind",
                  "lines_short_big_blind.txt",
                  false,
                  "Mira Falk",
                  {{"Raise", pre, "Hero", P1, "raise", "3-bet", 3, 0, 1.5f, 99.5f, 0.5f, 4, 1, 5,
                    Answers::NoFoldToShove}}},
        // $1/$2. Pell opens with his whole 12 and the big blind calls: fold or call is all that is left.
        LinesCase{"OpenWithTheWholeStack",
                  "lines_open_shove.txt",
                  false,
                  "Pell Orme",
                  {{"Raise", pre, "Hero", P1, "raise", "3-bet", 6, 0, 1.5f, 6, 0, 99, 1, 0, Answers::FoldOrCall}}},
        // Three-way pots where another player bets and the hero is one of two callers or of the players still in:
        // the hero answers for them as Player 1, with his own money, whoever has the larger stack.
        // $1/$2. Gorm (300) raises to 6, Dagny (241) and the hero in the big blind (200, 2 in) call: flop pot 19,
        // the hero 194 behind. Gorm's flop bet of 12 is called by both. Smallest re-raises 6 + 4 and 12 + 12.
        LinesCase{"ThreeWayHeroInTheBigBlind",
                  "lines_three_way_hero_big_blind.txt",
                  false,
                  "Fenna Holm",
                  {{"Raise", pre, "Gorm Ashby", P2, "raise", "3-bet", 3, 0, 1.5f, 99, 1, 150, 0, 5},
                   {"Bet", flop, "Gorm Ashby", P2, "bet", "raise", 6, 0, 9.5f, 97, 0, 147, 0, 12}}},
        // $1/$2. Hanne (400) raises to 8, the hero in the small blind (50, 1 in) and Jory (180, 2 in) call: flop
        // pot 24, the hero 42 behind. Hanne's flop bet of 60 is cut to the hero's 42, which he calls all in: he
        // can only call. Smallest 3-bet 8 + 6.
        LinesCase{"ThreeWayHeroInTheSmallBlind",
                  "lines_three_way_hero_small_blind.txt",
                  false,
                  "Ivo Marsh",
                  {{"Raise", pre, "Hanne Brook", P2, "raise", "3-bet", 4, 0, 1.5f, 24.5f, 0.5f, 200, 0, 7},
                   {"Bet", flop, "Hanne Brook", P2, "bet", "raise", 21, 0, 12, 21, 0, 196, 0, 0, Answers::FoldOrCall}}},
        // $1/$2. Nico (400) raises to 6, the hero on the button (260) and Maren (500, 2 in) call: pot 19, checked
        // through the flop. Maren's turn bet of 12 is called by both (river pot 55, the hero 242 behind, Maren 482);
        // the text ends with her river bet of 40, Nico and the hero still in. Smallest re-raises 6 + 4, 12 + 12 and
        // 40 + 40.
        LinesCase{"ThreeWayHeroInPosition",
                  "lines_three_way_hero_in_position.txt",
                  false,
                  "Oda Fenn",
                  {{"Raise", pre, "Nico Bray", P2, "raise", "3-bet", 3, 0, 1.5f, 130, 0, 200, 0, 5},
                   {"Bet", turn, "Maren Tisk", P2, "bet", "raise", 6, 0, 9.5f, 127, 0, 247, 0, 12},
                   {"Bet", river, "Maren Tisk", P2, "bet", "raise", 20, 0, 27.5f, 121, 0, 241, 0, 40}}},
        // The hero folded: Pia's (120) raise to 6 is called by both blinds, and the small blind (299 behind, 1 in)
        // with the larger stack stands in, under Player 1.
        LinesCase{"ThreeWayWithoutTheHero",
                  "lines_three_way_hero_folded.txt",
                  false,
                  "Sela Wynn",
                  {{"Raise", pre, "Pia Rund", P2, "raise", "3-bet", 3, 0, 1.5f, 149.5f, 0.5f, 60, 0, 5}}}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

TEST(LinesFromHand, ShipVariantsAllInShowdownUsesTheRealStacks)
{
    HandHistory hand = HandHistoryParser().parse(readHandHistoryFixture("lines_hero_raise_one_caller.txt"));
    std::list<Line> lines;
    hand.createPreflopLines(lines);
    ASSERT_EQ(lines.size(), 3u);
    LineAction& allIn = std::prev(lines.end())->LineVariants.front().LineActions.at(4);
    ASSERT_EQ(allIn.action, ActionType::RaiseShipCall);
    allIn.equityP1 = 0.6f;
    allIn.equityP2 = 0.4f;
    allIn.computeEV();
    // The hero (100 behind) and the big blind (1 in, 119 behind): the hero adds 100, the big blind 99 more.
    // EV1 = 0.6 * (1.5 + 99) - 0.4 * 100, EV2 = 0.4 * (1.5 + 100) - 0.6 * 99.
    ASSERT_TRUE(std::isfinite(allIn.EV_P1));
    ASSERT_TRUE(std::isfinite(allIn.EV_P2));
    EXPECT_NEAR(allIn.EV_P1, 20.3f, 1e-4);
    EXPECT_NEAR(allIn.EV_P2, -18.8f, 1e-4);
}

// The re-raiser who folds to the shove loses his re-raise: the shover wins the pot and the re-raise less what the
// re-raiser had in before. $1/$2; Oskar's raise to 8 is 3-bet by the hero to 24 (the hand's re-raise); the hero's
// 3-bet to 24 over Oskar's 8 meets the smallest 4-bet, to 40.
TEST(LinesFromHand, ShipVariantsFoldingReraiserLosesHisReraise)
{
    struct Case
    {
        std::size_t line; // of the hand's lines
        float evP1, evP2;
    };
    // Oskar first (Player2): 12 + 2.5 - 1 for him, -(12 - 1) for the hero. The hero first: 20 + 5.5 - 4 for him,
    // -(20 - 4) for Oskar.
    const Case cases[] = {{2, -11.0f, 13.5f}, {5, 21.5f, -16.0f}};
    HandHistory hand = HandHistoryParser().parse(readHandHistoryFixture("lines_call_then_reraise.txt"));
    std::list<Line> lines;
    hand.createPreflopLines(lines);
    ASSERT_EQ(lines.size(), 6u);
    for (const Case& c : cases) {
        LineAction& foldsToShove = std::next(lines.begin(), long(c.line))->LineVariants.front().LineActions.at(3);
        ASSERT_EQ(foldsToShove.action, ActionType::RaiseShipFold);
        foldsToShove.computeEV();
        EXPECT_NEAR(foldsToShove.EV_P1, c.evP1, 1e-4) << c.line;
        EXPECT_NEAR(foldsToShove.EV_P2, c.evP2, 1e-4) << c.line;
    }
}

// Each reaction books what each player has put in and still puts in, also where a re-raise is all in or covers the
// bettor. Equity 0.6 for Player1 unless given; figures in big blinds, worked out from the hands' texts.
TEST(LinesFromHand, ReactionsBookEachPlayersOwnMoney)
{
    struct Case
    {
        const char* file;
        std::size_t line, action;
        ActionType code;
        float evP1, evP2;
        float equityP1 = 0.6f;
    };
    const Case cases[] = {
        // Vera's 3-bet to 10 (pot 4.5; Nils 3 in, 147 behind; Vera 0.5 in, 19.5 behind), Nils's 4-bet to 20 covers
        // her. Called: Nils wins 4.5 + 19.5 and risks 17 more; Vera wins 4.5 + 17 and risks 19.5. The Call
        // variant's 4-bet to 20 is the same showdown.
        {"lines_four_bet_covers_three_bettor.txt", 5, 3, ActionType::RaiseShipCall, 7.6f, -3.1f},
        {"lines_four_bet_covers_three_bettor.txt", 4, 3, ActionType::RaiseCall, 7.6f, -3.1f},
        // Nils's 4-bet to 20 (pot 14; Vera 10 in, 10 behind): folded, the pot is his; called, he wins 14 + 10 and
        // risks 17, she wins 14 + 17 and risks 10.
        {"lines_four_bet_covers_three_bettor.txt", 6, 1, ActionType::Fold, 14, 0},
        {"lines_four_bet_covers_three_bettor.txt", 6, 2, ActionType::Call, 7.6f, 6.4f},
        // The raise to 3 called by the big blind standing in (1 in): Sunniva wins 1.5 + 2 and risks 3, he wins
        // 1.5 + 3 and risks 2.
        {"lines_blinds_both_call.txt", 0, 2, ActionType::Call, 0.25f, 1.25f, 0.5f},
        // The flop bet of 25 into 6; Lio's whole 47 against Bea's 147: each wins 6 + 47 and risks 47.
        {"lines_covered_bettor.txt", 5, 3, ActionType::RaiseShipCall, 13, -7},
        // Bea's turn bet, cut to Lio's 22, into 56: each wins 56 + 22 and risks 22.
        {"lines_covered_bettor.txt", 6, 2, ActionType::Call, 38, 18},
        // Kai's all-in 3-bet to 12.5 over Tove's raise to 3 (pot 1.5; Kai 0.5 in, 12 behind): Tove wins 1.5 + 12
        // and risks 12.5, Kai wins 1.5 + 12.5 and risks 12; the Call variant's 3-bet is the same showdown.
        {"lines_all_in_three_bet.txt", 2, 3, ActionType::RaiseShipCall, 3.1f, -1.6f},
        {"lines_all_in_three_bet.txt", 1, 3, ActionType::RaiseCall, 3.1f, -1.6f},
        // Facing it (pot 4.5, Tove 3 in): Tove wins 4.5 + 12 and risks 9.5, Kai wins 4.5 + 9.5 and risks 12.
        {"lines_all_in_three_bet.txt", 3, 2, ActionType::Call, 6.1f, -1.6f},
        // Pell's whole 6 called by the big blind (1 in): Pell wins 1.5 + 5 and risks 6, the big blind wins 1.5 + 6
        // and risks 5.
        {"lines_open_shove.txt", 0, 2, ActionType::Call, 1.5f, 0},
        // Hanne's flop bet cut to the hero's 21 into 12, the hero in the small blind standing in for both callers:
        // each wins 12 + 21 and risks 21.
        {"lines_three_way_hero_small_blind.txt", 3, 2, ActionType::Call, 11.4f, 0.6f},
    };
    for (const Case& c : cases) {
        HandHistory hand = HandHistoryParser().parse(readHandHistoryFixture(c.file));
        std::list<Line> lines = allLines(hand);
        const std::string where = std::string(c.file) + " line " + std::to_string(c.line);
        ASSERT_LT(c.line, lines.size()) << where;
        LineVariant& variant = std::next(lines.begin(), long(c.line))->LineVariants.front();
        ASSERT_LT(c.action, variant.LineActions.size()) << where;
        LineAction& reaction = variant.LineActions[c.action];
        ASSERT_EQ(reaction.action, c.code) << where;
        reaction.equityP1 = c.equityP1;
        reaction.equityP2 = 1 - c.equityP1;
        reaction.computeEV();
        EXPECT_NEAR(reaction.EV_P1, c.evP1, 1e-4) << where;
        EXPECT_NEAR(reaction.EV_P2, c.evP2, 1e-4) << where;
    }
}

// A Ship variant without the fold to the shove: only the fold to the bet is fold equity, not the all-in call that
// takes the shove's place. Vera's 3-bet folded to with 2 combinations, called with 1, 4-bet and called with 1.
TEST(LinesFromHand, ShipVariantWithoutFoldToShoveCountsOnlyTheFoldToTheBet)
{
    HandHistory hand = HandHistoryParser().parse(readHandHistoryFixture("lines_four_bet_covers_three_bettor.txt"));
    std::list<Line> lines = allLines(hand);
    LineVariant& ship = std::next(lines.begin(), 5)->LineVariants.front();
    ASSERT_EQ(ship.LineActions.size(), 4u);
    const float combinations[] = {0, 2, 1, 1};
    for (std::size_t i = 1; i < ship.LineActions.size(); ++i) {
        LineAction& reaction = ship.LineActions[i];
        reaction.effectiveCombinations = combinations[i];
        reaction.equityP1 = 0.6f;
        reaction.equityP2 = 0.4f;
        reaction.computeEV();
    }
    ship.computeEV();
    // Vera (Player2) bet first. Fold: she takes 4.5; call: 5.6 / -1.1; 4-bet called: 7.6 / -3.1.
    EXPECT_FLOAT_EQ(ship.FE_P2, 0.5f);
    EXPECT_FLOAT_EQ(ship.FE_P1, 0.0f);
    EXPECT_NEAR(ship.EV_P1, 0.25f * 5.6f + 0.25f * 7.6f, 1e-4);
    EXPECT_NEAR(ship.EV_P2, 0.5f * 4.5f - 0.25f * 1.1f - 0.25f * 3.1f, 1e-4);
}

TEST(LinesFromHand, BetIndexBeyondTheStreetsBetsAddsNothing)
{
    HandHistory hand = HandHistoryParser().parse(readHandHistoryFixture("lines_limp_reraise.txt"));
    std::list<Line> lines;
    hand.createLinesForBetIndex(2, hand.preflopActions, hand.startingStacks, hand.preflopPot, Street::Preflop, lines);
    EXPECT_TRUE(lines.empty());
    hand.createLinesForBetIndex(1, hand.preflopActions, hand.startingStacks, hand.preflopPot, Street::Preflop, lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front().name, "3-Bet/Fold");
}

} // namespace
