/*
 * Compares two results field by field, so a failure names the count that differs.
 */
#pragma once
// A calculation's counts against the plain loop's.

#include "slow_equity.h"

#include "tallyforge/Tallyforge.h"

#include <gtest/gtest.h>

inline void expectSameCounts(const LongedEvaluation& fast, const slow::Counts& expected)
{
    // A mismatch here still lets the other counts be checked.
    EXPECT_EQ(fast.total, expected.total);
    EXPECT_EQ(fast.wins1, expected.wins1);
    EXPECT_EQ(fast.wins2, expected.wins2);
    EXPECT_EQ(fast.ties, expected.ties);
}
