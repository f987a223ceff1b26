/*
 * Converts a deal's numbers between three forms: the fraction from heroEquity, percent values for
 * sliders, guesses and differences, and texts through toPercentString, which is handed fractions.
 */
#include "tabs/training/model/TrainingScoring.h"

#include "common/Formatting.h"

#include <cmath>

namespace TrainingScoring {

double heroEquity(const LongedEvaluation& evaluation)
{
    if (evaluation.total == 0)
        return 0;
    return (double(evaluation.wins1) + double(evaluation.ties) * 0.5) / double(evaluation.total);
}

int sliderPosition(int maximum, double equityPercent)
{
    // Computed in double and truncated last: 33.3 percent on a slider of 200 is 66.6, so position
    // 66.
    return int(maximum * equityPercent / 100);
}

double sliderEquity(int position, int maximum)
{
    // The maximum must not be 0; position 25 of 200 gives 12.5.
    return double(position) / maximum * 100;
}

EquityTrainingItemResult scoreDeal(const QString& heroHand, const QString& villainRange1, const QString& villainRange2,
                                   float guess1, float guess2, float correct1, float correct2)
{
    EquityTrainingItemResult result;
    result.heroHandText = heroHand;
    result.villainRangeText1 = villainRange1;
    result.villainRangeText2 = villainRange2;
    result.guess1 = guess1;
    result.guess2 = guess2;
    result.correct1 = correct1;
    result.correct2 = correct2;
    result.absDiff1 = float(std::fabs(double(guess1) - double(correct1)));
    result.absDiff2 = float(std::fabs(double(guess2) - double(correct2)));
    return result;
}

QString absoluteDifferenceText(float difference)
{
    return toPercentString(difference / 100);
}

QString relativeDifferenceText(float difference, float correct)
{
    if (correct == 0)
        return QStringLiteral("-");
    // Both values share one scale, so it cancels: 5 points off a correct 40 is 0.125.
    return toPercentString(difference / correct);
}

} // namespace TrainingScoring
