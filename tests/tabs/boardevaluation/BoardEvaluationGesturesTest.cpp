/*
 * Pins down the mouse behaviour of the board evaluation list through plain functions, without a
 * widget: what a click on a label means, whether a tick adds or removes, where the hover popup
 * goes and what the menus offer. Mostly values go in and a decision comes out; only the tick test
 * builds up a schema step by step, so its calls depend on their order.
 */
#include "tabs/boardevaluation/BoardEvaluationGestures.h"

#include "RuleSchema.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace BoardEvaluationGestures;
using namespace RuleSchema;

namespace {

// Both arrow zones exclude their bounds; the tick box needs check boxes; a right click elsewhere opens the menu.
TEST(LabelClicks, ZonesByX)
{
    const LabelClick A = LabelClick::Arrow, T = LabelClick::Tick, N = LabelClick::None, M = LabelClick::Menu;
    struct Case
    {
        int x;
        // With check boxes, x from 1 to 17 is the tick box and 22 to 36 the arrow; without them
        // the arrow covers 6 to 20. Inside these zones a right click does the same as a left
        // click.
        LabelClick withBoxes, withoutBoxes, rightWithBoxes, rightWithoutBoxes;
    };
    const Case cases[] = {
        {0, N, N, M, M},  {1, T, N, T, M},  {5, T, N, T, M},  {6, T, A, T, A},  {17, T, A, T, A}, {18, N, A, M, A},
        {20, N, A, M, A}, {21, N, N, M, M}, {22, A, N, A, M}, {36, A, N, A, M}, {37, N, N, M, M}, {-3, N, N, M, M},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x = " + std::to_string(c.x));
        EXPECT_EQ(labelClick(c.x, true, false), c.withBoxes);
        EXPECT_EQ(labelClick(c.x, false, false), c.withoutBoxes);
        EXPECT_EQ(labelClick(c.x, true, true), c.rightWithBoxes);
        EXPECT_EQ(labelClick(c.x, false, true), c.rightWithoutBoxes);
    }
}

TEST(Ticks, RemoveWhatIsTickedAndAddTheRest)
{
    auto schema = make();
    HandGroupSchema& s = *schema;
    EXPECT_FALSE(tickRemoves(s, key(s, kMadeGroup, Pair)));
    s.addToCustomSum(key(s, kMadeGroup, Overpair));
    EXPECT_TRUE(tickRemoves(s, key(s, kMadeGroup, Overpair))) << "ticked itself";
    EXPECT_FALSE(tickRemoves(s, key(s, kMadeGroup, Pair))) << "only some rows below ticked";
    // Weak Kicker and Overpair are the leaves below Pair, so with both ticked Pair and Top Pair
    // count as ticked although neither was added itself.
    s.addToCustomSum(key(s, kMadeGroup, WeakKicker));
    EXPECT_TRUE(tickRemoves(s, key(s, kMadeGroup, Pair))) << "every row below ticked";
    EXPECT_TRUE(tickRemoves(s, key(s, kMadeGroup, TopPair)));
    EXPECT_FALSE(tickRemoves(s, key(s, kMadeGroup, Twopair))) << "a leaf never ticked";
}

// Screen 1600 x 1000 unless said otherwise, popup 431 x 482 (the hover's first size).
TEST(PopupPositions, RightOfAndAboveTheCursorFlippedAtTheEdges)
{
    const QSize popup(431, 482);
    struct Case
    {
        const char* description;
        QPoint cursor;
        QSize screen;
        QPoint expected;
    };
    // The normal place is 40 right of the cursor and 492 above it: 500 + 40 = 540, 600 - 492 =
    // 108. From x 1129 the popup ends at 1169 + 431 = 1600 and fits; from 1130 it moves to 1130 -
    // 411 = 719. From y 491 the top would be -1, so it goes to 491 + 10 = 501. On the short screen
    // 310 + 482 = 792 exceeds 700, so the top of -192 is lowered by 246 to 54.
    const Case cases[] = {
        {"room everywhere", {500, 600}, {1600, 1000}, {540, 108}},
        {"right edge exactly reached", {1129, 600}, {1600, 1000}, {1169, 108}},
        {"right edge crossed: left of the cursor", {1130, 600}, {1600, 1000}, {719, 108}},
        {"top edge exactly reached", {500, 492}, {1600, 1000}, {540, 0}},
        {"top edge crossed: below the cursor", {500, 491}, {1600, 1000}, {540, 501}},
        {"top crossed on a short screen: half a popup lower", {500, 300}, {1600, 700}, {540, 54}},
        {"top right corner", {1500, 100}, {1600, 1000}, {1089, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(popupPosition(c.cursor, popup, c.screen), c.expected);
    }
}

// Flattens the items to tuples, which gtest can compare and print, so the order of the entries is
// checked as well.
std::vector<std::tuple<std::string, int>> itemsOf(const std::vector<MenuItem>& menu)
{
    std::vector<std::tuple<std::string, int>> items;
    for (const MenuItem& item : menu)
        items.emplace_back(item.text.toStdString(), item.handList);
    return items;
}

TEST(Menus, OneRangeMenuWorksOnTheChosenRange)
{
    // The number names the list the hands come from, not the player who receives them, so the
    // Player2 entries use list 1 too.
    const std::vector<std::tuple<std::string, int>> expected = {
        {"Copy Range to &Clipboard", 1}, {"", 0}, {"Overwrite Current Player1 Range/Group", 1},
        {"Use As New Player1 Group", 1}, {"", 0}, {"Overwrite Current Player2 Range/Group", 1},
        {"Use As New Player2 Group", 1},
    };
    EXPECT_EQ(itemsOf(oneRangeMenu()), expected);
}

TEST(Menus, TwoRangeMenuGivesEachPlayerHisOwnHands)
{
    // With two ranges on show the source list follows the player: 1 for Player1, 2 for Player2.
    const std::vector<std::tuple<std::string, int>> expected = {
        {"Copy Player1's Hand Strength Range to &Clipboard", 1},
        {"Copy Player2's Hand Strength Range to &Clipboard", 2},
        {"", 0},
        {"Overwrite Current Player1's Range/Group with Player1's Hand Strength Range", 1},
        {"Add Player1's Hand Strength Range as New Group", 1},
        {"", 0},
        {"Overwrite Current Player2's Range/Group with Player2's Hand Strength Range", 2},
        {"Add Player2's Hand Strength Range as New Group", 2},
    };
    EXPECT_EQ(itemsOf(twoRangeMenu()), expected);
}

} // namespace
