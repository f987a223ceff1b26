/*
 * Exercises the operations on a list of lines: which names a street offers, how a name maps to an
 * action sequence, and how lines are added, found, shown and deleted per street and player. Lines
 * are built through addLineVariant(), so the tests also depend on the position it picks for a new
 * line. A line is shared by both players and holds their variants side by side, which is why
 * showing and deleting depend on the player. The last test covers the link between board text and
 * street.
 */
#include "evfe/LineCommands.h"
#include "evfe/StreetBoard.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

std::vector<std::string> namesOf(const std::list<Line>& lines)
{
    std::vector<std::string> names;
    for (const Line& line : lines)
        names.push_back(line.name);
    return names;
}

// Gives "player:variant" texts in list order, so one comparison checks owner, name and order
// together.
std::vector<std::string> variantsOf(const Line& line)
{
    std::vector<std::string> variants;
    for (const LineVariant& variant : line.LineVariants)
        variants.push_back(variant.forPlayer + ":" + variant.name);
    return variants;
}

TEST(LineCommandsTest, StreetsOfferTheirLineKinds)
{
    const std::vector<std::string> flop = offeredLineNames(Street::Flop);
    // Has to stop the test on failure, because the next check reads the first six names.
    ASSERT_EQ(flop.size(), 24u);
    EXPECT_EQ(
        std::vector<std::string>(flop.begin(), flop.begin() + 6),
        (std::vector<std::string>{"Check/Fold", "Check/Call", "Check/Raise", "Bet/Fold", "Bet/Call", "Bet/Ship"}));
    EXPECT_EQ(flop.back(), "7-Bet/Ship");
    EXPECT_EQ(offeredLineNames(Street::River), flop);

    const std::vector<std::string> preflop = offeredLineNames(Street::Preflop);
    // Preflop lacks the three Check and three Bet kinds, which leaves 24 - 6 = 18 names starting
    // with Raise.
    ASSERT_EQ(preflop.size(), 18u);
    EXPECT_EQ(preflop.front(), "Raise/Fold");
    EXPECT_EQ(preflop.back(), "7-Bet/Ship");

    // Two of the three names match, so 24 - 2 = 22 remain. With Check/Fold gone, Check/Call moves
    // to index 0 and Bet/Fold to index 2, behind Check/Raise.
    const std::vector<std::string> addable = addableLineNames(Street::Flop, {"Bet/Call", "Check/Fold", "bet/fold"});
    EXPECT_EQ(addable.size(), 22u); // exact text: "bet/fold" hides nothing
    EXPECT_EQ(addable[0], "Check/Call");
    EXPECT_EQ(addable[2], "Bet/Fold");
}

TEST(LineCommandsTest, ShapesFollowTheReaction)
{
    // The part before the slash only separates checks from bets here: Raise/Call and 7-Bet/Ship
    // share the shapes of Bet/Call and Bet/Ship.
    const std::vector<std::pair<std::string, ActionSequence>> cases{
        {"Check/Fold", ActionSequence::CheckFold},   {"Check/Call", ActionSequence::CheckCall},
        {"Check/Raise", ActionSequence::CheckRaise}, {"Bet/Fold", ActionSequence::BetFold},
        {"Raise/Call", ActionSequence::BetCall},     {"7-Bet/Ship", ActionSequence::BetShip}};
    for (const auto& [name, shape] : cases)
        EXPECT_EQ(lineShapeForName(name), shape) << name;
}

TEST(LineCommandsTest, NewLinesTakeTheirPlaceInTheStreet)
{
    std::list<Line> lines;
    // A line of the same name on another street comes first, to show that it neither blocks the
    // flop line nor appears among the flop names.
    addLineVariant(lines, "Bet/Fold", Street::Turn, "Player1");
    for (const char* name : {"Raise/Ship", "Bet/Fold", "Check/Call", "3-Bet/Fold", "Bet/Call"})
        addLineVariant(lines, name, Street::Flop, "Player1");
    EXPECT_EQ(shownLineNames(lines, Street::Flop, "Player1"),
              (std::vector<std::string>{"Check/Call", "Bet/Fold", "Bet/Call", "Raise/Ship", "3-Bet/Fold"}));
    EXPECT_EQ(shownLineNames(lines, Street::Turn, "Player1"), std::vector<std::string>{"Bet/Fold"});
    EXPECT_TRUE(shownLineNames(lines, Street::Flop, "Player2").empty());

    const Line* check = findLine(lines, "Check/Call", Street::Flop);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->actionSequence, ActionSequence::CheckCall);
    EXPECT_EQ(variantsOf(*check), std::vector<std::string>{"Player1:Main Variant"});
}

TEST(LineCommandsTest, TheOtherPlayersLineGetsASecondVariant)
{
    std::list<Line> lines;
    addLineVariant(lines, "Bet/Call", Street::Flop, "Player1");
    addLineVariant(lines, "Bet/Call", Street::Flop, "Player2");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(variantsOf(lines.front()), (std::vector<std::string>{"Player1:Main Variant", "Player2:Main Variant"}));
    EXPECT_EQ(shownLineNames(lines, Street::Flop, "Player2"), std::vector<std::string>{"Bet/Call"});
    // An unknown kind must throw and leave the list as it was.
    EXPECT_THROW(addLineVariant(lines, "Bet/Limp", Street::Flop, "Player1"), std::invalid_argument);
    EXPECT_EQ(lines.size(), 1u);
}

TEST(LineCommandsTest, DeletingATwoPlayerLineKeepsTheOtherPlayersVariants)
{
    std::list<Line> lines;
    addLineVariant(lines, "Bet/Call", Street::Flop, "Player1");
    addLineVariant(lines, "Bet/Call", Street::Flop, "Player2");
    // The variants now stand as Player1, Player2, Player1, so deleting for Player1 has to step
    // over one that stays. This comes before Bet/Fold is added, because that line sorts ahead of
    // Bet/Call and would become lines.front().
    lines.front().LineVariants.push_back(LineVariant(lines.front().LineVariants.front()));
    lines.front().LineVariants.back().name = "Copy";
    addLineVariant(lines, "Bet/Fold", Street::Flop, "Player1");

    std::vector<std::string> seen;
    const auto see = [&](const LineVariant& variant) { seen.push_back(variant.forPlayer + ":" + variant.name); };
    // The callback receives the variants being removed, in list order, and not the one of Player2.
    EXPECT_TRUE(deleteLineFor(lines, "Bet/Call", Street::Flop, "Player1", see));
    EXPECT_EQ(seen, (std::vector<std::string>{"Player1:Main Variant", "Player1:Copy"}));
    EXPECT_EQ(namesOf(lines), (std::vector<std::string>{"Bet/Fold", "Bet/Call"}));
    EXPECT_EQ(variantsOf(*findLine(lines, "Bet/Call", Street::Flop)), std::vector<std::string>{"Player2:Main Variant"});

    // A line of one variant goes whole; a line on another street is not the one asked for.
    EXPECT_FALSE(deleteLineFor(lines, "Bet/Fold", Street::Turn, "Player1"));
    EXPECT_TRUE(deleteLineFor(lines, "Bet/Fold", Street::Flop, "Player1"));
    EXPECT_EQ(namesOf(lines), std::vector<std::string>{"Bet/Call"});
}

TEST(StreetBoardTest, BoardLengthDecidesTheStreets)
{
    struct Case
    {
        // The street chosen before the board changed.
        Street checked;
        // Counted in characters, two per card: 6 is a flop, 8 a turn and 10 a river.
        std::size_t length;
        Street after;
    };
    // A short board lowers the street to the last one it fully covers, so 4 characters fall back
    // to preflop. A longer board does not raise it: Turn with 10 characters stays Turn.
    const std::vector<Case> cases{{Street::River, 6, Street::Flop},   {Street::River, 0, Street::Preflop},
                                  {Street::River, 10, Street::River}, {Street::Turn, 10, Street::Turn},
                                  {Street::Flop, 4, Street::Preflop}, {Street::Preflop, 0, Street::Preflop},
                                  {Street::Turn, 8, Street::Turn}};
    for (const Case& c : cases)
        EXPECT_EQ(streetAfterBoardChange(c.checked, c.length), c.after)
            << int(c.checked) << " with " << c.length << " characters";
    // The board is cut to the first 0, 6, 8 or 10 characters, depending on the street.
    EXPECT_EQ(boardForStreet("AhKd2c7s9h", Street::Preflop), "");
    EXPECT_EQ(boardForStreet("AhKd2c7s9h", Street::Flop), "AhKd2c");
    EXPECT_EQ(boardForStreet("AhKd2c7s9h", Street::Turn), "AhKd2c7s");
    EXPECT_EQ(boardForStreet("AhKd2c7s9h", Street::River), "AhKd2c7s9h");
}

} // namespace
