/*
 * Reduces the records of a training to an average difference and to a distribution over three
 * boundaries. Both take the number of guesses per deal from the first record through
 * hasTwoGuesses, so all records of a list must agree on having a second range.
 */
#include "tabs/training/model/TrainingStatistics.h"

#include <algorithm>

namespace TrainingStatistics {

float Distribution::fraction(unsigned count) const
{
    return total == 0 ? 0.0f : float(count) / float(total);
}

bool hasTwoGuesses(const EquityTrainingItemResults& results)
{
    return !results.empty() && !results.front().villainRangeText2.isEmpty();
}

Summary summarize(const EquityTrainingItemResults& results)
{
    Summary summary;
    summary.items = unsigned(results.size());
    summary.guesses = hasTwoGuesses(results) ? 2 * summary.items : summary.items;
    float sum = 0;
    for (const EquityTrainingItemResult& result : results) {
        sum += result.absDiff1;
        if (!result.villainRangeText2.isEmpty())
            sum += result.absDiff2;
    }
    // Differences are percentage points: 2 and 4.5 give 6.5 / 2 / 100 = 0.0325.
    if (summary.guesses > 0)
        summary.averageDifference = sum / float(summary.guesses) / 100.0f;
    return summary;
}

Distribution distribute(const EquityTrainingItemResults& results, const std::array<double, 3>& boundaries)
{
    Distribution distribution;
    distribution.smallestBoundary = *std::min_element(boundaries.begin(), boundaries.end());
    const bool twoGuesses = hasTwoGuesses(results);
    auto count = [&](double difference) {
        ++distribution.total;
        for (std::size_t i = 0; i < boundaries.size(); ++i)
            if (difference > boundaries[i])
                ++distribution.above[i];
        // Strict above, inclusive here: with 5, 10 and 20, a difference of 5 lands here, one of 12
        // in the first two counters.
        if (difference <= distribution.smallestBoundary)
            ++distribution.atMostSmallest;
    };
    for (const EquityTrainingItemResult& result : results) {
        count(result.absDiff1);
        if (twoGuesses)
            count(result.absDiff2);
    }
    return distribution;
}

} // namespace TrainingStatistics
