/*
 * Compares the points EquityCurve computes with heights worked out independently, one combination
 * at a time. A case's records go two ways: toRecords turns them into the library's type for
 * curvePoints, while heightsByCombination repeats a hand's equity once per live combination and
 * leaves sorting and cumulating to CurveOracle. The parameterized test then samples the curve at
 * the middle of every combination's place, so wrong widths or a wrong order show up as well as
 * wrong heights. Two further tests cover input that gives no points and the shape of a cumulated
 * curve.
 */
#include "tabs/equitygraphs/model/EquityCurve.h"

#include "CurveOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One hand's counts in short form. Wins and ties together must not exceed the total, because
// toRecords derives the losses by unsigned subtraction.
struct Record
{
    std::string hand;
    unsigned long long total, wins, ties;
};

WinEvaluationsByHand toRecords(const std::vector<Record>& records)
{
    WinEvaluationsByHand evaluations;
    for (const Record& record : records) {
        WinEvaluationByHand evaluation(record.hand);
        evaluation.total = record.total;
        evaluation.wins = record.wins;
        evaluation.ties = record.ties;
        evaluation.losses = record.total - record.wins - record.ties;
        evaluations.push_back(evaluation);
    }
    return evaluations;
}

// A hand's equity is entered once per live combination, and this repetition gives the hand its
// width. With Ah dead, AA at 100, 80 and 10 enters (80 + 5) / 100 = 0.85 three times, while 72o
// enters 0.3 twelve times.
std::vector<double> heightsByCombination(const std::vector<Record>& records, const std::string& dead, bool cumulate)
{
    std::vector<std::pair<double, int>> combinations;
    // The index doubles as the hand number, which keeps KhQh and AKs, both at equity 0.5, two
    // separate steps when cumulated.
    for (std::size_t hand = 0; hand < records.size(); ++hand) {
        const Record& record = records[hand];
        if (record.total == 0)
            continue;
        const double equity = (record.wins + record.ties / 2.0) / double(record.total);
        for (std::size_t i = 0; i < CurveOracle::combinationsOf(record.hand, dead).size(); ++i)
            combinations.emplace_back(equity, int(hand));
    }
    return CurveOracle::curveHeights(combinations, cumulate);
}

struct CurveCase
{
    std::string name;
    std::vector<Record> records;
    std::string dead;
    bool cumulate;
};

class EquityCurveTest : public testing::TestWithParam<CurveCase>
{
};

TEST_P(EquityCurveTest, MatchesTheCurveDrawnCombinationByCombination)
{
    const CurveCase& c = GetParam();
    const EquityCurvePoints points = EquityCurve::curvePoints(toRecords(c.records), c.dead, c.cumulate);
    const std::vector<double> expected = heightsByCombination(c.records, c.dead, c.cumulate);

    // A drawn record is one step with a left and a right point, so the six drawn preflop records
    // need twelve keys. A case must draw at least one record, as the first and last keys are read
    // below.
    const auto drawnRecords =
        std::count_if(c.records.begin(), c.records.end(), [](const Record& record) { return record.total != 0; });
    ASSERT_EQ(points.keys.size(), 2 * std::size_t(drawnRecords));
    ASSERT_EQ(points.values.size(), points.keys.size());
    EXPECT_DOUBLE_EQ(points.keys.front(), EquityCurve::stepInset);
    EXPECT_DOUBLE_EQ(points.keys.back(), 1 - EquityCurve::stepInset);
    EXPECT_TRUE(std::is_sorted(points.keys.begin(), points.keys.end()));
    for (std::size_t step = 0; step < points.keys.size(); step += 2) {
        EXPECT_LT(points.keys[step], points.keys[step + 1]);
        EXPECT_EQ(points.values[step], points.values[step + 1]);
        // Neighbouring steps share a boundary, and each stays one inset away from it.
        if (step > 0) {
            EXPECT_NEAR(points.keys[step] - points.keys[step - 1], 2 * EquityCurve::stepInset, 1e-12);
        }
    }

    // The middle of every combination's place lies on a step of the combination's height.
    const std::size_t combinations = expected.size();
    for (std::size_t i = 0; i < combinations; ++i) {
        // With Ah dead there are 29 preflop combinations. The fourth has its middle at 3.5 / 29,
        // just past the three of AA, so it must fall on the next step, KhQh.
        const double x = (i + 0.5) / double(combinations);
        std::size_t step = 0;
        while (step < points.keys.size() && points.keys[step + 1] < x)
            step += 2;
        // Stops the test before the lines below could read past the last step.
        ASSERT_LT(step, points.keys.size()) << "combination " << i;
        EXPECT_GE(x, points.keys[step]) << "combination " << i;
        EXPECT_NEAR(points.values[step], expected[i], 1e-12) << "combination " << i;
    }
}

// Preflop records are classes of range 1 or combinations of a partly chosen class; the dead ace of hearts leaves AA
// and AKs three combinations each. The record that meets no hand of the other range is left out.
const std::vector<Record> preflopRecords = {
    {"AA", 100, 80, 10}, {"KhQh", 50, 20, 10}, {"AKs", 60, 30, 0}, {"72o", 90, 27, 0},
    {"QdQs", 0, 0, 0},   {"JJ", 40, 4, 0},     {"T9s", 30, 0, 3},
};
// On a board every record is one combination.
const std::vector<Record> boardRecords = {
    {"AsKd", 990, 500, 188}, {"QhQc", 990, 891, 0}, {"7d7c", 0, 0, 0}, {"2c3c", 990, 99, 99}};
// The equities add up to zero, so a cumulated share has nothing to divide by and the expected
// height is 0 throughout.
const std::vector<Record> withoutEquity = {{"AA", 10, 0, 0}, {"KQs", 12, 0, 0}};

INSTANTIATE_TEST_SUITE_P(Curves, EquityCurveTest,
                         testing::Values(CurveCase{"PreflopWithDeadCard", preflopRecords, "Ah", false},
                                         CurveCase{"PreflopWithDeadCardCumulated", preflopRecords, "Ah", true},
                                         CurveCase{"PreflopWithoutDeadCards", preflopRecords, "", false},
                                         CurveCase{"Board", boardRecords, "Ad", false},
                                         CurveCase{"BoardCumulated", boardRecords, "", true},
                                         CurveCase{"NoEquityCumulatedAtZero", withoutEquity, "", true}),
                         [](const testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

TEST(EquityCurveEdgeTest, NoRecordOrOnlyEmptyOnesGiveNoPoints)
{
    EXPECT_TRUE(EquityCurve::curvePoints({}, "", false).keys.empty());
    EXPECT_TRUE(EquityCurve::curvePoints(toRecords({{"AA", 0, 0, 0}}), "", true).keys.empty());
}

// The first hand's share is the whole equity, hence 1. With these records the whole is 8.95 and AA
// holds 3 * 0.85 = 2.55 of it, so the second step is at 6.4 / 8.95, about 0.715. Sorted in reverse
// means that no step rises above the one before it.
TEST(EquityCurveEdgeTest, CumulatedCurveStartsAtOneAndFalls)
{
    const EquityCurvePoints points = EquityCurve::curvePoints(toRecords(preflopRecords), "Ah", true);
    EXPECT_DOUBLE_EQ(points.values.front(), 1);
    EXPECT_TRUE(std::is_sorted(points.values.rbegin(), points.values.rend()));
}

} // namespace
