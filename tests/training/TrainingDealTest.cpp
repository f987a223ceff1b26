/*
 * Checks the dealing of training hands and boards with the sources of chance passed in. The hand
 * and each card draw come from callables, so a test can use a seeded generator, replay a fixed
 * list of draws, or throw if a draw happens at all. Accepted deals are tested by rules that hold
 * whatever was drawn, and refused ones by the failure they name and by the number of hands tried.
 * Cards travel as text, two characters each.
 */
#include "tabs/training/model/TrainingDeal.h"

#include "Range/text/RangeText.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

using namespace TrainingDeal;

namespace {

// Empty text skips the parser and gives an empty range, which the failure cases use for a blank
// hero or second villain.
Range::HandRange rangeOf(const std::string& text)
{
    Range::HandRange range;
    if (!text.empty())
        HandRangeStringManipulator(&range).SetChecked(text);
    return range;
}

// Cuts the text into cards of two characters: "Kc9h" gives "Kc" and "9h".
std::vector<std::string> cardsOf(const QString& text)
{
    std::vector<std::string> cards;
    for (int i = 0; i + 1 < text.size(); i += 2)
        cards.push_back(text.mid(i, 2).toStdString());
    return cards;
}

// The villain's combinations written out by hand-range expansion, each tested card by card against the used cards.
bool villainKeepsCombination(const std::string& villainCombos, const QString& used)
{
    const std::vector<std::string> usedCards = cardsOf(used);
    // A combination takes four characters and a comma, so starts lie 5 apart: "AsAc,KhKd" has 9
    // characters and gives i = 0 and i = 5, where 5 + 4 still fits.
    for (std::size_t i = 0; i + 4 <= villainCombos.size(); i += 5) {
        const std::string first = villainCombos.substr(i, 2);
        const std::string second = villainCombos.substr(i + 2, 2);
        bool blocked = false;
        for (const std::string& card : usedCards)
            blocked = blocked || card == first || card == second;
        // One combination free of used cards is enough to keep the villain in play.
        if (!blocked)
            return true;
    }
    return false;
}

struct DealCase
{
    EquityTrainingRandomness randomness;
    QString given;
    // Counts the cards on the finished board, the given ones included.
    int expectedCards;
};

// GoogleTest uses this operator to print the parameter, so a failing case shows its inputs in
// readable form.
std::ostream& operator<<(std::ostream& stream, const DealCase& c)
{
    return stream << "randomness " << int(c.randomness) << ", given " << c.given.toStdString();
}

class DealTest : public testing::TestWithParam<DealCase>
{
};

// The hero's range overlaps the given cards and the villain ranges are two combinations each, so many attempts are
// refused: every accepted deal must still show the complete board, no card twice and both villains alive.
TEST_P(DealTest, EveryDealHasTheCardCountNoRepeatAndKeepsTheVillains)
{
    const DealCase& c = GetParam();
    const Range::HandRange hero = rangeOf("AA,KK,AKs,QJs,72o");
    const std::string villain1Combos = "AsAc,KhKd";
    const std::string villain2Combos = "QhQs,JdJc";
    const Range::HandRange villain1 = rangeOf("AsAc,KhKd");
    const Range::HandRange villain2 = rangeOf("QhQs,JdJc");
    // The fixed seed repeats the sequence behind the card draws. The hands come from the reader
    // instead, so the checks below must not expect particular cards.
    std::mt19937 generator(7);
    const HandRangeStringReader reader(&hero);
    for (int round = 0; round < 200; ++round) {
        const Deal deal = dealTrainingItem(
            hero, villain1, villain2, c.given, c.randomness, [&] { return reader.GetRandomHand(); },
            [&](quint32 bound) { return quint32(generator() % bound); });
        ASSERT_EQ(deal.failure, Failure::None);
        ASSERT_EQ(deal.board.size(), 2 * c.expectedCards);
        EXPECT_TRUE(deal.board.startsWith(c.given)) << deal.board.toStdString();
        const std::vector<std::string> boardCards = cardsOf(deal.board);
        // The set starts with the board; a failed insert further down then means that the hand
        // repeats a board card or its own first card.
        std::set<std::string> all(boardCards.begin(), boardCards.end());
        EXPECT_EQ(all.size(), boardCards.size()) << deal.board.toStdString();
        for (const std::string& card : cardsOf(deal.hand))
            EXPECT_TRUE(all.insert(card).second) << deal.hand.toStdString() << " on " << deal.board.toStdString();
        EXPECT_TRUE(villainKeepsCombination(villain1Combos, deal.hand + deal.board));
        EXPECT_TRUE(villainKeepsCombination(villain2Combos, deal.hand + deal.board));
    }
}

// Where enough cards are given, as with RandomRiver and five cards, the count must stay the same.
// The last row casts 7 to the enum and expects the given flop to remain at three cards.
INSTANTIATE_TEST_SUITE_P(RandomnessAndGivenCards, DealTest,
                         testing::Values(DealCase{RandomNone, "Kc9h4d", 3}, DealCase{RandomNone, "Kc9h4dTs", 4},
                                         DealCase{RandomNone, "Kc9h4dTs2c", 5}, DealCase{RandomPartialFlop, "", 3},
                                         DealCase{RandomPartialFlop, "Kc", 3}, DealCase{RandomPartialFlop, "Kc9h", 3},
                                         DealCase{RandomTurn, "", 4}, DealCase{RandomTurn, "Kc9h", 4},
                                         DealCase{RandomTurn, "Kc9h4d", 4}, DealCase{RandomTurn, "Kc9h4dTs", 4},
                                         DealCase{RandomRiver, "", 5}, DealCase{RandomRiver, "Kc", 5},
                                         DealCase{RandomRiver, "Kc9h4d", 5}, DealCase{RandomRiver, "Kc9h4dTs", 5},
                                         DealCase{RandomRiver, "Kc9h4dTs2c", 5},
                                         DealCase{EquityTrainingRandomness(7), "Kc9h4d", 3}));

// Gives the number a draw has to return for this card. With two characters per card, "2d" at
// offset 0 is 0 and "Ac" at offset 102 is 51.
int deckIndex(const char* card)
{
    return int(std::string(deckText).find(card)) / 2;
}

TEST(CompleteBoardTest, DrawnCardsAlreadyOnTheBoardAreDrawnAgain)
{
    // Ah and Kd are already on the board and are refused, the first 2d is taken, the second
    // refused, and Tc makes four cards: five draws for two new cards.
    std::vector<int> draws = {deckIndex("Ah"), deckIndex("Kd"), deckIndex("2d"), deckIndex("2d"), deckIndex("Tc")};
    std::size_t next = 0;
    const CardDraw draw = [&](quint32 bound) {
        // Each draw covers the full deck and not just the cards left, which is why repeats can
        // come up.
        EXPECT_EQ(bound, 52u);
        return quint32(draws.at(next++));
    };
    QString board = "AhKd";
    completeBoard(board, 4, draw);
    EXPECT_EQ(board, "AhKd2dTc");
    EXPECT_EQ(next, draws.size());

    // A board that already has the cards asked for stays as it is and draws nothing.
    completeBoard(board, 3, draw);
    // The list is used up by now, so another draw would make draws.at() throw. Asking for three
    // cards must not shorten a board of four either.
    EXPECT_EQ(board, "AhKd2dTc");
}

TEST(CompleteBoardTest, DeckHoldsEveryCardOnceInSuitOrder)
{
    std::set<std::string> cards;
    for (int i = 0; i < 52; ++i)
        cards.insert(std::string(deckText + 2 * i, 2));
    EXPECT_EQ(cards.size(), 52u);
    EXPECT_EQ(std::string(deckText).substr(0, 4), "2d3d");
    // Offset 100 is where card 50 starts; comparing the whole remainder also proves that the text
    // ends after card 51.
    EXPECT_EQ(std::string(deckText).substr(100), "KcAc");
}

struct FailureCase
{
    // Becomes part of the generated test name, so it may hold only letters, digits and underscores
    // and must be unique in the list.
    const char* name;
    std::string hero;
    std::string villain1;
    std::string villain2;
    QString board;
    Failure failure;
    QString message;
};

class DealFailureTest : public testing::TestWithParam<FailureCase>
{
};

TEST_P(DealFailureTest, NoDealNamesTheRangeThatLeftNothing)
{
    const FailureCase& c = GetParam();
    const Range::HandRange hero = rangeOf(c.hero);
    const HandRangeStringReader reader(&hero);
    int handsDrawn = 0;
    // RandomNone with three given cards needs no further card, so the last callable throws to
    // prove that none is asked for.
    const Deal deal = dealTrainingItem(
        hero, rangeOf(c.villain1), rangeOf(c.villain2), c.board, RandomNone,
        [&] {
            ++handsDrawn;
            return reader.GetRandomHand();
        },
        [](quint32) -> quint32 { throw std::logic_error("nothing to complete"); });
    EXPECT_EQ(deal.failure, c.failure);
    EXPECT_TRUE(deal.hand.isEmpty());
    EXPECT_EQ(failureMessage(deal.failure), c.message);
    // A range that can never fit must not keep the search drawing hands without end.
    EXPECT_LE(handsDrawn, attemptLimit);
}

// A single shared card blocks a combination: Ah on the board rules out AhKh. In villain1UnderHand
// the board is not the cause, as the hero's only hand AhAd holds the Ah of AhKs. An empty hero
// range is reported like a blocked one.
INSTANTIATE_TEST_SUITE_P(
    Ranges, DealFailureTest,
    testing::Values(FailureCase{"heroOnBoard", "AhKh", "QQ", "", "Ah7c2d", Failure::HeroBlocked,
                                "Hero's Range only contains board cards."},
                    FailureCase{"heroEmpty", "", "QQ", "", "Ah7c2d", Failure::HeroBlocked,
                                "Hero's Range only contains board cards."},
                    FailureCase{"villain1OnBoard", "AsKs", "QhQd", "", "Qh7c2d", Failure::Villain1Blocked,
                                "Villain's Range1 only contains blocked cards."},
                    FailureCase{"villain1UnderHand", "AhAd", "AhKs", "", "Qh7c2d", Failure::Villain1Blocked,
                                "Villain's Range1 only contains blocked cards."},
                    FailureCase{"villain2OnBoard", "AsKs", "QQ", "JhJd", "Jh7c2d", Failure::Villain2Blocked,
                                "Villain's Range2 only contains blocked cards."}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

} // namespace
