/*
 * Turns win evaluation records into the points of a step curve. Records become steps of a height
 * and a width counted in combinations, sorted from the highest equity down; on request the heights
 * are then replaced by running shares. A last walk from left to right adds up the widths and emits
 * two points of equal height for each step.
 */
#include "tabs/equitygraphs/model/EquityCurve.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace EquityCurve {

namespace {

struct Step
{
    double equity;
    double combinations;
};

BoardType deadMask(const std::string& dead)
{
    // The evaluation already read this text; should it not be readable, no record can hold a dead card either.
    try {
        return getBoardFromNonSeperatedString(dead);
    } catch (const std::runtime_error&) {
        return 0;
    }
}

// A hand text that can't be parsed counts as 0 combinations, so stepsByEquity drops its record
// instead of failing the whole curve.
double combinationCount(const std::string& hand, BoardType dead)
{
    std::vector<std::pair<BoardType, BoardType>> combinations;
    try {
        getCardsFromSingleHand(hand, combinations, dead);
    } catch (const std::runtime_error&) {
        return 0;
    }
    return double(combinations.size());
}

std::vector<Step> stepsByEquity(const WinEvaluationsByHand& records, const std::string& dead)
{
    const BoardType deadCards = deadMask(dead);
    std::vector<Step> steps;
    steps.reserve(records.size());
    for (const WinEvaluationByHand& record : records) {
        if (record.total == 0)
            continue;
        const double combinations = combinationCount(record.hand, deadCards);
        if (combinations == 0)
            continue;
        // A tie counts as half a win: 30 wins and 20 ties out of 100 give 0.4.
        const double equity = (double(record.ties) * 0.5 + double(record.wins)) / double(record.total);
        steps.push_back({equity, combinations});
    }
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.equity > b.equity; });
    return steps;
}

// Each step's share of the whole equity held by it and the steps to its right, summed from the worst hand up.
void cumulateFromTheWorst(std::vector<Step>& steps)
{
    // Steps of equity 0.8 with 6 combinations and 0.5 with 4 hold 2.0 from the right, then 6.8,
    // and end as 1 and about 0.29.
    double held = 0;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        held += step->equity * step->combinations;
        step->equity = held;
    }
    for (Step& step : steps)
        step.equity = held > 0 ? step.equity / held : 0;
}

} // namespace

EquityCurvePoints curvePoints(const WinEvaluationsByHand& records, const std::string& dead, bool cumulate)
{
    std::vector<Step> steps = stepsByEquity(records, dead);
    if (cumulate)
        cumulateFromTheWorst(steps);

    double allCombinations = 0;
    for (const Step& step : steps)
        allCombinations += step.combinations;

    EquityCurvePoints points;
    points.keys.reserve(2 * steps.size());
    points.values.reserve(2 * steps.size());
    double combinationsLeft = 0;
    for (const Step& step : steps) {
        // Widths of 6 and 4 combinations span 0 to 0.6 and 0.6 to 1. Every step kept has at least
        // one combination, so the divisor can't be 0 here.
        const double left = combinationsLeft / allCombinations;
        combinationsLeft += step.combinations;
        const double right = combinationsLeft / allCombinations;
        points.keys.push_back(left + stepInset);
        points.values.push_back(step.equity);
        points.keys.push_back(right - stepInset);
        points.values.push_back(step.equity);
    }
    return points;
}

} // namespace EquityCurve
