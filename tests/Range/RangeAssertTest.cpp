/*
 * Checks that a failed consistency check ends the process with its message on the error stream,
 * and that a passing one has no effect beyond evaluating its condition.
 */
#include "Range/HandRange.h"
#include "Range/HandRangeElementConversion.h"
#include "Range/RangeAssert.h"
#include "Range/text/RangeTextManipulator.h"

#include <gtest/gtest.h>

namespace {

// These run in the release build: the checks must not be compiled out there.
TEST(RangeAssertDeathTest, ConsistencyChecksStayActive)
{
    // A string literal in a condition counts as true, so the result is that of false while the
    // text becomes part of the reported expression.
    EXPECT_DEATH(RANGE_ASSERT("Broken invariant." && false), "Broken invariant\\.");
    EXPECT_DEATH(valueCharToMask('Z'), "Value char not between 2 and A\\.");
    EXPECT_DEATH(suitToBinaryMask(0x3), "Invalid value in suitToBinaryMask\\.");
    Range::HandRange range;
    EXPECT_DEATH(HandRangeStringManipulator(&range).Set("KA"), "with wrong parameters\\.");
    EXPECT_DEATH(HandRangeStringManipulator(&range).Set("AKs-AQs"), "Part of technical range not really technical\\.");
}

TEST(RangeAssert, PassingCheckDoesNothing)
{
    int evaluated = 0;
    // The counter shows that the condition runs exactly once: it would stay 0 if the check were
    // compiled out.
    RANGE_ASSERT(++evaluated == 1);
    EXPECT_EQ(evaluated, 1);
}

} // namespace
