/*
 * Checks how the hands of one or two ranges are counted into the categories of a
 * DetailHandEvaluations. categoriesOf builds the categories from keys, and the call under test
 * fills in the total, the hits per player and the lists of matching hands. The plain forms count a
 * hand in each category it matches, the UsingOr forms only in the first one, so there the order of
 * the keys matters. The largest test recounts both forms pair by pair with a simple rule.
 */
#include "evaluations/hand_detail.h"
#include "hand_strength_test_util.h"

#include <gtest/gtest.h>

using namespace tallyforge;
namespace B = HandStrengthBit;

namespace {

// Categories keep the order of the keys, which the tests rely on when they index them and when
// only the first match counts.
DetailHandEvaluations categoriesOf(std::initializer_list<HandStrengthKey> keys)
{
    DetailHandEvaluations evaluations;
    for (const auto& key : keys)
        evaluations.categories.emplace_back(key);
    return evaluations;
}

const HandStrengthKey kPair(handStrengthFlag(B::Pair), 0);
// Asks for both bits, so a hand that matches this key matches kPair as well; the first-match test
// depends on this overlap.
const HandStrengthKey kTopPair(handStrengthFlag(B::Pair) | handStrengthFlag(B::FirstGrade), 0);
// With nothing required and nothing excluded this matches any flags, so its hits equal the number
// of hands or pairs counted.
const HandStrengthKey kAnyHand(0, 0);

TEST(HitEvaluation, VectorFormSkipsHandsOnTheBoard)
{
    const BoardType board = getBoardFromNonSeperatedString("Kd7c2h");
    const std::vector<std::uint64_t> hands = {getBoardFromNonSeperatedString("KsQd"),
                                              getBoardFromNonSeperatedString("KdQs"), // holds a board card
                                              getBoardFromNonSeperatedString("AsAh")};
    DetailHandEvaluations evaluations = categoriesOf({kAnyHand, kPair});
    // A leftover total must be replaced, not added to: the result is 2, from three hands less the
    // one that holds the board's Kd.
    evaluations.total = 99;
    getHitEvaluationForOnePlayer(hands, board, evaluations, 3);
    EXPECT_EQ(evaluations.total, 2u);
    EXPECT_EQ(evaluations.categories[0].hits1, 2u);
    EXPECT_EQ(evaluations.categories[0].hands1, (std::vector<std::uint64_t>{hands[0], hands[2]}));
    // KsQd pairs the king on the board and AsAh is a pocket pair, so both count.
    EXPECT_EQ(evaluations.categories[1].hits1, 2u);
}

TEST(HitEvaluation, EveryMatchAgainstFirstMatch)
{
    // Both key orders are tried: counting every match gives 3 and 3 either way, while the
    // first-match form gives 3 to whichever key stands first and 0 to the other.
    for (bool topPairFirst : {false, true}) {
        DetailHandEvaluations every = topPairFirst ? categoriesOf({kTopPair, kPair}) : categoriesOf({kPair, kTopPair});
        // Copied before either call, so that both forms start from the same empty counts; the
        // calls add to what they are given.
        DetailHandEvaluations first = every;
        getHitEvaluationForOnePlayer("KQs", "Kd7c2h", "", every);
        getHitEvaluationForOnePlayerUsingOr("KQs", "Kd7c2h", "", first);
        // KhQh, KsQs and KcQc have top pair (KdQd is off the board).
        EXPECT_EQ(every.total, 3u);
        EXPECT_EQ(every.categories[0].hits1, 3u);
        EXPECT_EQ(every.categories[1].hits1, 3u);
        EXPECT_EQ(first.categories[0].hits1, 3u);
        EXPECT_EQ(first.categories[1].hits1, 0u);
        EXPECT_TRUE(first.categories[1].hands1.empty());
    }
}

TEST(HitEvaluation, TwoPlayersCountPairsWithoutSharedCards)
{
    DetailHandEvaluations evaluations = categoriesOf({kAnyHand, kPair});
    getHitEvaluationClassical("AA", "AA", "Kd7c2h", "", evaluations);
    // Each of the six combinations of aces leaves the opponent exactly one, made of the other two
    // aces, so 6 * 1 pairs are counted.
    EXPECT_EQ(evaluations.total, 6u);
    EXPECT_EQ(evaluations.categories[0].hits1, 6u);
    EXPECT_EQ(evaluations.categories[0].hits2, 6u);
    EXPECT_EQ(evaluations.categories[1].hits1, 6u);
    // Hits count pairs, the lists hold combinations. Both come to 6 here only because each
    // combination meets a single opponent.
    EXPECT_EQ(evaluations.categories[0].hands1.size(), 6u);
    EXPECT_EQ(evaluations.categories[0].hands2.size(), 6u);
}

TEST(HitEvaluation, EmptySecondRangeStillListsTheFirst)
{
    DetailHandEvaluations evaluations = categoriesOf({kAnyHand});
    getHitEvaluationUsingOr("AA", "", "Kd7c2h", "", evaluations);
    // Without a second hand there are no pairs, so total and hits stay 0. The hand list does not
    // depend on pairs and still shows the six combinations of aces.
    EXPECT_EQ(evaluations.total, 0u);
    EXPECT_EQ(evaluations.categories[0].hits1, 0u);
    EXPECT_EQ(evaluations.categories[0].hands1.size(), 6u);
    EXPECT_TRUE(evaluations.categories[0].hands2.empty());
}

TEST(HitEvaluation, CallsAddToTheCounts)
{
    DetailHandEvaluations evaluations = categoriesOf({kPair});
    getHitEvaluationClassical("KQs", "JJ", "Kd7c2h", "", evaluations);
    getHitEvaluationClassical("KQs", "JJ", "Kd7c2h", "", evaluations);
    // KdQd is off the board's king, which leaves 3 combinations of KQs against 6 of JJ with no
    // card in common: 18 pairs a call, 36 after two. Both sides always have a pair, so the hits of
    // both players equal the total.
    EXPECT_EQ(evaluations.total, 2u * 3 * 6);
    EXPECT_EQ(evaluations.categories[0].hits1, 2u * 3 * 6);
    EXPECT_EQ(evaluations.categories[0].hits2, 2u * 3 * 6);
    EXPECT_EQ(evaluations.categories[0].hands1.size(), 3u); // lists are replaced, not appended
}

TEST(HitEvaluation, DeadCardsAndBadText)
{
    DetailHandEvaluations evaluations = categoriesOf({kAnyHand});
    // The dead ace removes AhKh and the three combinations of AA that contain it.
    getHitEvaluationForOnePlayer("AA,AhKh", "Kd7c2h", "Ah", evaluations);
    EXPECT_EQ(evaluations.total, 3u); // AdAs, AdAc, AsAc
    // A lone rank at the end, a repeated card and an unknown suit: the forms for one and two
    // players must refuse each of them.
    for (const char* board : {"Kd7c2", "Kd7cKd", "Kx7c2h"}) {
        EXPECT_THROW(getHitEvaluationForOnePlayer("AA", board, "", evaluations), std::runtime_error) << board;
        EXPECT_THROW(getHitEvaluationClassical("AA", "KK", board, "", evaluations), std::runtime_error) << board;
    }
    EXPECT_THROW(getHitEvaluationUsingOr("AA", "Z9s", "Kd7c2h", "", evaluations), std::runtime_error);
}

// The pair counts against the plain rule: classify both hands of every non-colliding pair and count.
TEST(HitEvaluation, TwoPlayerCountsEqualThePairByPairRule)
{
    // AhKh is listed twice and is also part of AK. Duplicates are kept by the expansion, so it has
    // to count three times wherever the board allows it.
    const std::string range1 = "AA,KK,QQ,AK,AQs,KQs,T9s,98s,76s,AhKh,AhKh";
    const std::string range2 = "JJ,TT,99,77,22,AJs,KJs,QJs,JTs,T8s,A5s,K7o";
    for (const std::string boardText : {"Kd7c2h", "Jh9h8c", "Ah7d7c2s"}) {
        // The keys overlap, and the fourth is the exact opposite of kPair. Because kAnyHand comes
        // first, the first-match run must put all hands in category 0 and leave the others at
        // zero.
        const std::vector<HandStrengthKey> keys = {kAnyHand,
                                                   kPair,
                                                   kTopPair,
                                                   HandStrengthKey(0, handStrengthFlag(B::Pair)),
                                                   HandStrengthKey(handStrengthFlag(B::FlushDraw), 0),
                                                   HandStrengthKey(handStrengthFlag(B::OpenEndedDraw), 0),
                                                   HandStrengthKey(handStrengthFlag(B::BackdoorFlushDraw), 0)};
        for (bool firstOnly : {false, true}) {
            // A fresh object for each run, since a second call would add to the counts of the
            // first.
            DetailHandEvaluations evaluations;
            for (const auto& key : keys)
                evaluations.categories.emplace_back(key);
            if (firstOnly)
                getHitEvaluationUsingOr(range1, range2, boardText, "", evaluations);
            else
                getHitEvaluationClassical(range1, range2, boardText, "", evaluations);

            const BoardType board = getBoardFromNonSeperatedString(boardText);
            // Two characters make one card, so \"Ah7d7c2s\" gives 4.
            const unsigned n = static_cast<unsigned>(boardText.size() / 2);
            std::vector<std::uint32_t> hits1(keys.size()), hits2(keys.size());
            std::uint64_t total = 0;
            auto count = [&](BoardType hand, std::vector<std::uint32_t>& hits) {
                // Made-hand and draw flags come from separate functions and must be joined,
                // because the keys ask for bits of both kinds.
                const HandStrengthFlags flags = evaluateHandInDetail(board, hand, n) | getDrawFlags(board | hand, hand);
                for (std::size_t k = 0; k < keys.size(); ++k) {
                    // The match rule is written out here instead of calling the library's own, so
                    // that a mistake there cannot hide in both counts.
                    if ((flags & keys[k].required) == keys[k].required && (flags & keys[k].excluded) == 0) {
                        ++hits[k];
                        if (firstOnly)
                            break;
                    }
                }
            };
            for (BoardType h1 : getCardsInOne(range1, board))
                for (BoardType h2 : getCardsInOne(range2, board)) {
                    // Two hands that share a card cannot be dealt together, so the pair adds
                    // neither to the total nor to the hits.
                    if ((h1 & h2) != 0)
                        continue;
                    ++total;
                    // Both hands are counted once per pair, so a hand scores one hit for each
                    // opposing combination it can meet.
                    count(h1, hits1);
                    count(h2, hits2);
                }
            SCOPED_TRACE(boardText + (firstOnly ? " first match" : " every match"));
            EXPECT_EQ(evaluations.total, total);
            for (std::size_t k = 0; k < keys.size(); ++k) {
                EXPECT_EQ(evaluations.categories[k].hits1, hits1[k]) << k;
                EXPECT_EQ(evaluations.categories[k].hits2, hits2[k]) << k;
            }
        }
    }
}

TEST(HitEvaluation, DiagnosticFormOnlyWritesStartAndEnd)
{
    DetailHandEvaluations evaluations;
    // The empty key would match any hand, so zero hits below show that this form does no counting
    // at all.
    evaluations.categories.emplace_back(HandStrengthKey(0, 0));
    testing::internal::CaptureStdout();
    getHitEvaluation("AA", "KK", "Kd7c2h", "", evaluations);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Start\nEnd\n");
    EXPECT_EQ(evaluations.total, 0u);
    EXPECT_EQ(evaluations.categories[0].hits1, 0u);
}

} // namespace
