#pragma once

#include "tabs/training/model/EquityTrainingTypes.h"

#include "tallyforge/Tallyforge.h"

#include <QString>

// The numbers of one deal: the correct equity from a calculation, the coupling of a guess's spin box and slider, and
// the record with its differences.
namespace TrainingScoring {

// The hero's equity (0 to 1) of a calculation whose first range is the hero's hand; ties count half. 0 for an empty
// result, which a deal never produces (each villain range keeps a combination).
double heroEquity(const LongedEvaluation& evaluation);

// The slider position of an equity in percent: truncated, so on a slider of 200 one step is half a percentage point.
int sliderPosition(int maximum, double equityPercent);
// The equity in percent of a slider position.
double sliderEquity(int position, int maximum);

// The record of a solved deal, each difference formed in double precision. The second range's values are passed
// as they are (50 and 50 without a second villain range, giving a difference of 0).
EquityTrainingItemResult scoreDeal(const QString& heroHand, const QString& villainRange1, const QString& villainRange2,
                                   float guess1, float guess2, float correct1, float correct2);

// "12.50 %" for a difference of 12.5 percentage points.
QString absoluteDifferenceText(float difference);
// The difference as a share of the correct equity; "-" when the correct equity is 0.
QString relativeDifferenceText(float difference, float correct);

} // namespace TrainingScoring
