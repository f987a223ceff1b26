#include "evfe/LineTemplates.h"
#include "evfe/LineVariant.h"

#include "Range/HandRange.h"
#include "Range/text/RangeTextReader.h"
#include "Range/tree/TreeRangeNode.h"
#include "common/Formatting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <locale>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Fold equity and EV of whole lines against a count by hand: every pair of a combination of the first action's range
// and one of a reaction's range that can meet (no card shared, none on the board or among the dead cards), counted
// one by one. A reaction weighs its share of the pairs; the fold equity is the share of the pairs in which a player
// folds.
namespace {

// ---- The count by hand -------------------------------------------------------------------------------------------

int cardIndex(const std::string& text, std::size_t at)
{
    return int(std::string("23456789TJQKA").find(text[at])) * 4 + int(std::string("dhsc").find(text[at + 1]));
}

std::set<int> cardsOf(const std::string& text)
{
    std::set<int> cards;
    for (std::size_t at = 0; at + 1 < text.size(); at += 2)
        cards.insert(cardIndex(text, at));
    return cards;
}

using Combination = std::pair<int, int>;

// Classes joined by ",": a pair ("QQ"), suited ("AKs"), offsuit ("AKo") or both ("AK").
std::vector<Combination> combinationsOf(const std::string& classes, const std::set<int>& known)
{
    std::vector<Combination> combinations;
    std::stringstream text(classes);
    for (std::string token; std::getline(text, token, ',');) {
        const int high = int(std::string("23456789TJQKA").find(token[0]));
        const int low = int(std::string("23456789TJQKA").find(token[1]));
        const char kind = token.size() > 2 ? token[2] : ' ';
        for (int suit1 = 0; suit1 < 4; ++suit1)
            for (int suit2 = 0; suit2 < 4; ++suit2) {
                const bool suited = suit1 == suit2;
                if ((high == low && suit2 <= suit1) || (kind == 's' && !suited) || (kind == 'o' && suited))
                    continue;
                const Combination combination{high * 4 + suit1, low * 4 + suit2};
                if (!known.count(combination.first) && !known.count(combination.second))
                    combinations.push_back(combination);
            }
    }
    return combinations;
}

long pairsThatMeet(const std::string& first, const std::string& reaction, const std::set<int>& known)
{
    long pairs = 0;
    for (const Combination& a : combinationsOf(first, known))
        for (const Combination& b : combinationsOf(reaction, known))
            pairs += a.first != b.first && a.first != b.second && a.second != b.first && a.second != b.second;
    return pairs;
}

// Who folds in a reaction: the other player, the first actor, or nobody.
enum class Folds { Nobody, OtherPlayer, FirstActor };

Folds whoFolds(ActionType reaction)
{
    switch (reaction) {
    case ActionType::Fold:
    case ActionType::RaiseShipFold:
    case ActionType::BetRaiseFold:
        return Folds::OtherPlayer;
    case ActionType::BetFold:
    case ActionType::RaiseFold:
        return Folds::FirstActor;
    default:
        return Folds::Nobody;
    }
}

// ---- The lines -----------------------------------------------------------------------------------------------------

struct PairCase
{
    const char* name;
    const char* kind;
    const char* firstActor;
    // The street's board.
    const char* board;
    const char* dead;
    // The first action's range, then each reaction's, joined by " / ".
    const char* ranges;
    float pot;
    float rakePercentage;
    // The figures a player reads (fold equities of Player1 and Player2, Player1's EV), where a count by hand gave them
    // first; empty where none did.
    const char* shownFe1;
    const char* shownFe2;
    const char* shownEv1;
};

std::ostream& operator<<(std::ostream& stream, const PairCase& pairCase)
{
    return stream << pairCase.name;
}

std::string libraryText(const Range::HandRange& range)
{
    return HandRangeStringReader(&range).ToString();
}

// The case's range of action `index`, empty beyond the last.
std::string rangeOf(const PairCase& c, std::size_t index)
{
    std::string ranges = c.ranges;
    for (; index > 0; --index) {
        const std::size_t next = ranges.find(" / ");
        ranges = next == std::string::npos ? std::string() : ranges.substr(next + 3);
    }
    return ranges.substr(0, ranges.find(" / "));
}

// The variant as the tab fills it: ranges, money and rake in every action, each action counted against the first
// action's range on the street's board, each showdown reaction's equities from the library.
LineVariant lineOf(const PairCase& c)
{
    LineVariant variant = makeLineVariantForKind(c.kind, c.firstActor, "Main Variant");
    variant.getTopRange(true) = Range::HandRange::CreateFull();
    variant.getTopRange(false) = Range::HandRange::CreateFull();
    for (std::size_t i = 0; i < variant.LineActions.size(); ++i) {
        Range::HandRange range;
        range.FromString(rangeOf(c, i));
        variant.LineActions[i].range->GetRange() = range;
    }
    const std::string first = libraryText(variant.LineActions[0].range->GetRange());
    variant.LineActions[0].countCombinations("", c.board, c.dead);
    for (std::size_t i = 0; i < variant.LineActions.size(); ++i) {
        LineAction& action = variant.LineActions[i];
        action.deadmoney = c.pot;
        action.previousMoney = 6.0f;
        action.size = i == 0 ? 6.0f : 20.0f;
        action.player1sEffectiveStackSizeBeforeAction = 100.0f;
        action.player2sEffectiveStackSizeBeforeAction = 100.0f;
        action.rakePercentage = c.rakePercentage;
        action.rakeCap = 3.0f;
        if (i == 0)
            continue;
        action.countCombinations(first, c.board, c.dead);
        const std::string own = libraryText(action.range->GetRange());
        volatile bool stop = false;
        if (!own.empty()) {
            const bool player1First = std::string(c.firstActor) == "Player1";
            const std::string& player1 = player1First ? first : own;
            const std::string& player2 = player1First ? own : first;
            action.setEquities(std::string(c.board).empty() ? getEquity(player1, player2, c.dead, stop)
                                                            : getEquity(player1, player2, c.board, c.dead, stop));
        }
        action.computeEV();
    }
    variant.computeEV();
    return variant;
}

class PairWeightsTest : public testing::TestWithParam<PairCase>
{
};

TEST_P(PairWeightsTest, FoldEquityAndEvAreThoseOfThePairsThatMeet)
{
    const PairCase& c = GetParam();
    const LineVariant variant = lineOf(c);

    std::set<int> known = cardsOf(c.board);
    for (int card : cardsOf(c.dead))
        known.insert(card);
    std::vector<long> pairs;
    long all = 0;
    long firstActorFolds = 0;
    long otherPlayerFolds = 0;
    for (std::size_t i = 1; i < variant.LineActions.size(); ++i) {
        pairs.push_back(pairsThatMeet(rangeOf(c, 0), rangeOf(c, i), known));
        all += pairs.back();
        const Folds folds = whoFolds(variant.LineActions[i].action);
        if (folds == Folds::FirstActor)
            firstActorFolds += pairs.back();
        else if (folds == Folds::OtherPlayer)
            otherPlayerFolds += pairs.back();
    }
    ASSERT_GT(all, 0);

    const bool player1First = std::string(c.firstActor) == "Player1";
    const double firstActorsFe = double(otherPlayerFolds) / double(all);
    const double otherPlayersFe = double(firstActorFolds) / double(all);
    EXPECT_NEAR(player1First ? variant.FE_P1 : variant.FE_P2, firstActorsFe, 1e-6);
    EXPECT_NEAR(player1First ? variant.FE_P2 : variant.FE_P1, otherPlayersFe, 1e-6);

    double ev1 = 0;
    double ev2 = 0;
    std::ostringstream ratios;
    ratios.imbue(std::locale::classic());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i] == 0)
            continue;
        const double weight = double(pairs[i]) / double(all);
        ev1 += weight * variant.LineActions[i + 1].EV_P1;
        ev2 += weight * variant.LineActions[i + 1].EV_P2;
        // The explanation shows the same weights, as the shares of the pairs.
        ratios.str("");
        ratios << float(weight) << " [Ratio Reaction" << i + 1 << "]";
        EXPECT_NE(variant.explanation.find(ratios.str()), std::string::npos) << ratios.str();
    }
    EXPECT_NEAR(variant.EV_P1, ev1, 1e-4 * std::max(1.0, std::abs(ev1)));
    EXPECT_NEAR(variant.EV_P2, ev2, 1e-4 * std::max(1.0, std::abs(ev2)));

    for (const auto& [shown, figure] :
         {std::pair{c.shownFe1, toPercentString(variant.FE_P1)}, std::pair{c.shownFe2, toPercentString(variant.FE_P2)},
          std::pair{c.shownEv1, toTwoDecimalString(variant.EV_P1)}}) {
        if (*shown) {
            EXPECT_EQ(figure.toStdString(), shown);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PairWeightsTest,
    testing::Values(
        // 264 of 390 pairs fold. Pot 10, bet 6: EV 7.98; pot 12 with 5 % rake capped at 3: 9.05.
        PairCase{"FlopBetFoldOrCall", "Bet/Call", "Player1", "Jd8c3h", "", "QQ,KK,AA,AKs / 99,TT / JJ,AQs", 10, 0,
                 "67.69 %", "0.00 %", "7.98"},
        PairCase{"FlopBetWithRake", "Bet/Call", "Player1", "Jd8c3h", "", "QQ,KK,AA,AKs / 99,TT / JJ,AQs", 12, 0.05f,
                 "67.69 %", "0.00 %", "9.05"},
        // 162 of 306 pairs fold.
        PairCase{"FlopWithADeadAce", "Bet/Call", "Player1", "9d8c3h", "Ah", "QQ,KK,AA,AKs / 99,TT / JJ,AQs", 10, 0,
                 "52.94 %", "", ""},
        // Player2 bets into the checker with 126 of the 390 pairs; Player1 folds to it.
        PairCase{"FlopCheckFold", "Check/Fold", "Player1", "Jd8c3h", "", "QQ,KK,AA,AKs / 99,TT / JJ,AQs", 10, 0,
                 "0.00 %", "32.31 %", ""},
        // Each ace-jack leaves one of the three pairs of jacks: the fold counts 4 by thirds, 12 pairs of 30.
        PairCase{"WholeCountByThirds", "Bet/Call", "Player1", "Jd8c3h", "", "JJ / AJ / KK", 10, 0, "40.00 %", "", ""},
        PairCase{"TurnShip", "Bet/Ship", "Player1", "Jd8c3h2s", "Kh",
                 "AA,KK,AJs,T9s / 77,66,A5s / JJ,88,KQs / AK,QQ / 33,22", 8, 0.05f, "", "", ""},
        PairCase{"TurnFoldToTheRaiseByPlayer2", "Bet/Fold", "Player2", "Jd8c3h2s", "",
                 "QQ,AJ,T9s / 55,44,A4s / KJ,QJs / AA,JJ", 8, 0, "", "", ""},
        PairCase{"PreflopRaise", "Raise/Call", "Player1", "", "", "AA,KK,QQ,AK / 72o,T9s / JJ,AQ / KK", 3, 0, "", "",
                 ""},
        PairCase{"PreflopWithDeadCards", "Raise/Fold", "Player1", "", "AsKd", "AA,KK,AKs / QQ,AQs,KQ / JJ,TT / AK", 3,
                 0, "", "", ""},
        PairCase{"CheckRaise", "Check/Raise", "Player1", "Jd8c3h2s5c", "Ac", "AJ,88,33 / KK,QQ / T9s,76s / AA,JJ", 14,
                 0.03f, "", "", ""}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// What an action keeps of its count: the effective count unrounded, to weigh it; the stored count cut to a whole
// number, a fraction of one raised to one; the share of all combinations after the stored rule.
TEST(ActionCombinations, TheWeightIsTheCountUnroundedTheStoredCountIsCut)
{
    struct CountCase
    {
        const char* own;
        const char* opposing;
        float effective;
        std::uint32_t stored;
        // Of all 1326.
        float counted;
    };
    // The opposing ranges on Jd8c3h: three pairs of jacks (a third each is left by an ace-jack), and 22
    // combinations of which each ace-queen suited leaves 15.
    const float callers = 3.0f + 60.0f / 22.0f;
    const CountCase cases[] = {{"AJ", "JJ", 4.0f, 4, 4.0f},
                               {"JJ,AQs", "QQ+,AKs", callers, 5, callers},
                               {"AsAc", "AsAd,KhKs", 0.5f, 1, 1.0f},
                               {"JdJh", "", 0.0f, 0, 0.0f},
                               {"", "QQ", 0.0f, 0, 0.0f}};
    for (const CountCase& c : cases) {
        LineVariant variant = makeBaseLineVariant(ActionSequence::BetCall, "Player1", "Main Variant");
        variant.getTopRange(true) = Range::HandRange::CreateFull();
        LineAction& bet = variant.LineActions[0];
        Range::HandRange range;
        range.FromString(c.own);
        bet.range->GetRange() = range;
        Range::HandRange opposing;
        opposing.FromString(c.opposing);
        bet.countCombinations(libraryText(opposing), "Jd8c3h", "");
        EXPECT_FLOAT_EQ(bet.effectiveCombinations, c.effective) << c.own;
        EXPECT_EQ(bet.rangeCombinations, c.stored) << c.own;
        EXPECT_FLOAT_EQ(bet.rangePercentage, c.counted / 1326.0f) << c.own;
    }
    EXPECT_EQ(storedCombinationCount(0.4), 1u);
    EXPECT_EQ(storedCombinationCount(2.7), 2u);
    EXPECT_EQ(storedCombinationCount(1326.0), 1326u);
    EXPECT_EQ(storedCombinationCount(std::nan("")), 0u);
}

} // namespace
