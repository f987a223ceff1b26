#pragma once

#include "tabs/training/model/EquityTrainingTypes.h"

#include <array>

// The statistics of a finished training. A training has two guesses per deal when it has a second villain range
// (decided by the first record) and one otherwise.
namespace TrainingStatistics {

struct Summary
{
    unsigned items = 0;
    unsigned guesses = 0;
    // The average absolute difference as a fraction (0.0325 for 3.25 percentage points); 0 without guesses.
    float averageDifference = 0;
};

// How many guesses miss the correct equity by more than each boundary, and how many by at most the smallest one.
// The rows above the boundaries overlap: a guess above 20 is also above 10 and 5.
struct Distribution
{
    double smallestBoundary = 0;
    unsigned total = 0;
    std::array<unsigned, 3> above{};
    unsigned atMostSmallest = 0;

    // The share of all guesses; 0 without guesses.
    float fraction(unsigned count) const;
};

bool hasTwoGuesses(const EquityTrainingItemResults& results);
Summary summarize(const EquityTrainingItemResults& results);
// Boundaries in percentage points, in any order.
Distribution distribute(const EquityTrainingItemResults& results, const std::array<double, 3>& boundaries);

} // namespace TrainingStatistics
