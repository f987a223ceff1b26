/*
 * Fixes the sort order of lines within a street and the position at which a new line is inserted.
 * lineNameBefore() ranks the bet word, reactionBefore() ranks the reaction after the slash, and
 * findLineInsertPosition() is tested on lists built up one line at a time. Lines of other streets
 * may share the list without affecting the order.
 */
#include "evfe/LineOrder.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

// Marks a line of another street than the flop, so equal names stay distinguishable in the
// expected list.
std::vector<std::string> namesOf(const std::list<Line>& lines)
{
    std::vector<std::string> names;
    for (const Line& line : lines)
        names.push_back(line.name + (line.forStreet == Street::Flop ? "" : "@turn"));
    return names;
}

void insertLine(std::list<Line>& lines, const std::string& name, Street street = Street::Flop)
{
    lines.insert(findLineInsertPosition(lines, name, street), Line(name, street, ActionSequence::BetFold));
}

TEST(LineOrderTest, NamesSortByTheirFirstCharacter)
{
    // Check comes before Bet, Bet before Raise and Raise before the numbered bets, which follow
    // their digit. Names with the same bet word are not before each other, and an empty name goes
    // last.
    EXPECT_TRUE(lineNameBefore("Check/Fold", "Bet/Fold"));
    EXPECT_FALSE(lineNameBefore("Bet/Fold", "Check/Fold"));
    EXPECT_TRUE(lineNameBefore("Bet/Fold", "Raise/Fold"));
    EXPECT_TRUE(lineNameBefore("Raise/Fold", "3-Bet/Fold"));
    EXPECT_FALSE(lineNameBefore("3-Bet/Fold", "Raise/Fold"));
    EXPECT_TRUE(lineNameBefore("3-Bet/Ship", "4-Bet/Fold"));
    EXPECT_FALSE(lineNameBefore("Check/Call", "Check/Fold"));
    EXPECT_FALSE(lineNameBefore("", "Check/Fold"));
    EXPECT_TRUE(lineNameBefore("Check/Fold", ""));
    EXPECT_FALSE(lineNameBefore("", ""));
}

TEST(LineOrderTest, ReactionsSortFoldCallShip)
{
    EXPECT_TRUE(reactionBefore("Fold", "Call"));
    EXPECT_TRUE(reactionBefore("Fold", "Ship"));
    EXPECT_FALSE(reactionBefore("Fold", "Fold"));
    EXPECT_TRUE(reactionBefore("Call", "Ship"));
    // Raise has no rank of its own, so Call is not placed before it.
    EXPECT_FALSE(reactionBefore("Call", "Raise"));
    EXPECT_FALSE(reactionBefore("Ship", "Fold"));
    EXPECT_FALSE(reactionBefore("", "Ship"));
    EXPECT_TRUE(reactionBefore("Fold", ""));
}

TEST(LineOrderTest, NewLinesFindTheirPlaceWithinTheirStreet)
{
    std::list<Line> lines;
    insertLine(lines, "Bet/Fold", Street::Turn);
    // Check/Raise is already there when Check/Call arrives. As Call is not before Raise,
    // Check/Call goes behind it, while Check/Fold later moves ahead of both.
    for (const char* name : {"3-Bet/Call", "Bet/Ship", "Check/Raise", "Raise/Fold", "Bet/Fold", "Check/Call",
                             "3-Bet/Fold", "Bet/Call", "Check/Fold"})
        insertLine(lines, name);
    EXPECT_EQ(namesOf(lines),
              (std::vector<std::string>{"Bet/Fold@turn", "Check/Fold", "Check/Raise", "Check/Call", "Bet/Fold",
                                        "Bet/Call", "Bet/Ship", "Raise/Fold", "3-Bet/Fold", "3-Bet/Call"}));
}

TEST(LineOrderTest, ShortNamesOfOtherLinesAreComparedSafely)
{
    // Lines built elsewhere may be named shorter than the new name's bet word.
    std::list<Line> lines;
    insertLine(lines, "C");
    insertLine(lines, "Ch/");
    insertLine(lines, "Check/Fold");
    insertLine(lines, "B");
    insertLine(lines, "Bet/Call");
    insertLine(lines, "Bet");
    EXPECT_EQ(namesOf(lines), (std::vector<std::string>{"Check/Fold", "C", "Ch/", "B", "Bet/Call", "Bet"}));
}

} // namespace
