#include "tabs/equitygraphs/model/EvolutionCards.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace EvolutionCards;

namespace {

int indexOfCard(const std::string& card)
{
    return int(std::string(allCardsText).find(card));
}

TEST(EvolutionCardsTest, CardOrderRunsFromTheAcesDownWithSuitsDiamondsHeartsSpadesClubs)
{
    const std::string ranks = "AKQJT98765432";
    const std::string suits = "dhsc";
    std::string expected;
    for (char rank : ranks)
        for (char suit : suits)
            expected += std::string{rank, suit};
    EXPECT_EQ(allCardsText, expected);
}

struct CardPlace
{
    std::string card;
    int suit;
    int rankPosition;
    double key;
};

class CardPlaceTest : public testing::TestWithParam<CardPlace>
{
};

TEST_P(CardPlaceTest, SuitRankAndBarKey)
{
    const int cardIndex = indexOfCard(GetParam().card);
    EXPECT_EQ(suitOfCard(cardIndex), GetParam().suit);
    EXPECT_EQ(rankPositionOfCard(cardIndex), GetParam().rankPosition);
    EXPECT_DOUBLE_EQ(barKey(cardIndex), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Cards, CardPlaceTest,
                         testing::Values(CardPlace{"Ad", 0, 0, 0.2}, CardPlace{"Ac", 3, 0, 0.8},
                                         CardPlace{"Kd", 0, 1, 1.2}, CardPlace{"8h", 1, 6, 6.4},
                                         CardPlace{"Ts", 2, 4, 4.6}, CardPlace{"2c", 3, 12, 12.8}));

TEST(EvolutionCardsTest, CandidateBoardIsThePrefixAndTheCard)
{
    EXPECT_EQ(candidateBoard("AhKd7sTc2d", 6, indexOfCard("Qs")), "AhKd7sQs");
    EXPECT_EQ(candidateBoard("AhKd7sTc2d", 8, indexOfCard("2c")), "AhKd7sTc2c");
}

struct Candidates
{
    std::string name;
    std::string board;
    int prefixLength;
    std::string dead;
    std::set<std::string> impossible;
};

class CandidateTest : public testing::TestWithParam<Candidates>
{
};

TEST_P(CandidateTest, ImpossibleCardsAreThoseOfThePrefixAndTheDeadCards)
{
    const Candidates& c = GetParam();
    for (int cardIndex = 0; cardIndex < allCardsLength; cardIndex += 2) {
        const std::string card(allCardsText + cardIndex, 2);
        EXPECT_EQ(isPossibleCandidate(c.board, c.prefixLength, c.dead, cardIndex), !c.impossible.count(card)) << card;
    }
}

std::set<std::string> allCards()
{
    std::set<std::string> cards;
    for (int cardIndex = 0; cardIndex < allCardsLength; cardIndex += 2)
        cards.insert(std::string(allCardsText + cardIndex, 2));
    return cards;
}

INSTANTIATE_TEST_SUITE_P(Boards, CandidateTest,
                         testing::Values(Candidates{"Flop", "AhKd7s", 6, "", {"Ah", "Kd", "7s"}},
                                         // The turn and river of the board are ignored by a turn analysis.
                                         Candidates{
                                             "TurnAnalysisOfAFullBoard", "AhKd7sTc2d", 6, "", {"Ah", "Kd", "7s"}},
                                         Candidates{"RiverAnalysis", "AhKd7sTc2d", 8, "", {"Ah", "Kd", "7s", "Tc"}},
                                         Candidates{"DeadCards", "AhKd7s", 6, "2cQh", {"Ah", "Kd", "7s", "2c", "Qh"}},
                                         Candidates{"PrefixRepeatingACard", "AhAhKd", 6, "", allCards()}),
                         [](const testing::TestParamInfo<Candidates>& info) { return info.param.name; });

struct BarCase
{
    std::string name;
    unsigned long long total, wins, ties;
    double bar;
};

class CardEquityBarTest : public testing::TestWithParam<BarCase>
{
};

TEST_P(CardEquityBarTest, Value)
{
    LongedEvaluation result;
    result.total = GetParam().total;
    result.wins1 = GetParam().wins;
    result.wins2 = GetParam().total - GetParam().wins - GetParam().ties;
    result.ties = GetParam().ties;
    EXPECT_DOUBLE_EQ(cardEquityBar(result), GetParam().bar);
}

INSTANTIATE_TEST_SUITE_P(Results, CardEquityBarTest,
                         testing::Values(BarCase{"EmptyResult", 0, 0, 0, 0}, BarCase{"NeverWins", 44, 0, 0, 0.002},
                                         BarCase{"Half", 10, 5, 0, 0.5}, BarCase{"TiesCountHalf", 8, 2, 4, 0.5},
                                         BarCase{"AlwaysWins", 44, 44, 0, 1}, BarCase{"AllTies", 7, 0, 7, 0.5}),
                         [](const testing::TestParamInfo<BarCase>& info) { return info.param.name; });

} // namespace
