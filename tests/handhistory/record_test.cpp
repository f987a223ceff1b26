/*
 * Pins down the state of a newly made hand record and shows that a copy shares no seats, stacks,
 * actions or hero name with its source.
 */
#include "handhistory/HandHistory.h"

#include <gtest/gtest.h>

TEST(HandRecord, NewRecordIsEmpty)
{
    const HandHistory record;
    EXPECT_EQ(record.currency, "");
    EXPECT_EQ(record.smallBlind, 0.0f);
    EXPECT_EQ(record.bigBlind, 0.0f);
    EXPECT_EQ(record.riverPot, 0.0f);
    EXPECT_TRUE(record.seats.empty());
    EXPECT_TRUE(record.startingStacks.empty());
    EXPECT_TRUE(record.preflopActions.empty());
    EXPECT_EQ(record.getHeroName(), "");
    EXPECT_TRUE(HandAction().amountIsTotal);
    EXPECT_EQ(Seat().blindRole, Seat::OtherSeat);
}

TEST(HandRecord, CopyIsIndependent)
{
    HandHistory record;
    record.seats.push_back({"Al", 1, Seat::SmallBlind});
    record.startingStacks["Al"] = 10.0f;
    record.flopActions.push_back({"Al", "bet", "", 2.0f, false});

    // The copy is changed in four places, by edit, overwrite, clear and assignment, and then the
    // source is checked for its old values.
    HandHistory copy = record;
    copy.seats[0].name = "Bo";
    copy.startingStacks["Al"] = 3.0f;
    copy.flopActions.clear();
    // getHeroName() gives a reference on a non-const record, so this writes into the copy.
    copy.getHeroName() = "Al";

    EXPECT_EQ(record.seats[0].name, "Al");
    EXPECT_EQ(record.startingStacks.at("Al"), 10.0f);
    EXPECT_EQ(record.flopActions.size(), 1u);
    EXPECT_EQ(record.getHeroName(), "");
}
