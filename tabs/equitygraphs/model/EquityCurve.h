#pragma once

#include "tallyforge/Tallyforge.h"

#include <string>
#include <vector>

// One player's equity curve: every hand of the range as a step whose height is its equity against the other range,
// the best hand at the left, drawn as two points just inside the step's ends. The x axis runs over the range from 0
// to 1, and the keys come out ascending.
struct EquityCurvePoints
{
    std::vector<double> keys;
    std::vector<double> values;
};

namespace EquityCurve {

// How far the points sit inside the ends of their step, so neighbouring steps never share a key.
constexpr double stepInset = 0.00001;

// `records` is a win evaluation by hand of the player's range and `dead` the dead-card text it ran with. Each record's
// step is as wide as its share of the range's combinations: a hand token counts its combinations that hold no dead
// card (a class preflop; on a board every record is one combination). A record with a total of 0 (a hand that meets
// no hand of the other range) takes no room; equal equities keep the records' order.
// Cumulated, each step shows the share of the range's whole equity that its hand and the hands to its right hold,
// combinations weighed as for the widths, so the curve falls from 1 at the left; a range without any equity is drawn
// at 0.
EquityCurvePoints curvePoints(const WinEvaluationsByHand& records, const std::string& dead, bool cumulate);

} // namespace EquityCurve
