/*
 * Compares the built-in hand group schema with a table that spells out every row by hand. The
 * first test builds the groups, checks how many there are and how many entries each has, then
 * walks all entries with one running index into the table and compares masks, name, depth,
 * visibility and label. The second test builds the groups again and checks that the custom sum
 * group is the first and the only one of its kind. A change to the schema's rows, their order or
 * their labels therefore needs the same change in the table and, if a count moves, in the list of
 * sizes.
 */
#include "handstrength/HandGroupSchema.h"
#include "handstrength/HandStrengthBits.h"
#include "handstrength/HandStrengthCatalogue.h"
#include "handstrength/StandardSchema.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using handstrength::flagBits;

namespace {

// The built-in schema row by row, as written out by hand: group, depth, required bits, excluded bits, the label
// the row shows and its own name.
struct ExpectedRow
{
    // Repeated on each row, because the table is flat and the group is compared entry by entry.
    const char* group;
    // 0 for a row directly below the group. A deeper row belongs to the nearest earlier row that
    // is one level up, so moving a row can change its parent.
    int depth;
    // Bit positions rather than a mask; mask() combines them, so their order within the braces is
    // free.
    std::vector<int> required;
    // Bits that must not be set. Empty means the key excludes nothing, which mask() turns into 0.
    std::vector<int> excluded;
    // The text getHandStrengthLabel derives from the whole key, so the same bits can read
    // differently once more bits are required or excluded.
    const char* label;
    // The name stored in the key itself, empty where the row relies on the derived label.
    const char* name;
};

// Combines bit positions into one mask: {7, 9} gives 128 + 512 = 640, and an empty list gives 0. A
// repeated bit changes nothing, because the bits are ORed. Positions must lie between 0 and 63.
std::uint64_t mask(const std::vector<int>& bits)
{
    std::uint64_t m = 0;
    // The shifted 1 has to be 64 bits wide, since the table uses positions up to 56 and a shift of
    // a 32-bit int that far is undefined.
    for (int bit : bits)
        m |= std::uint64_t{1} << bit;
    return m;
}

// Rows are matched to the built entries by position, group after group. A bit gets its meaning
// from the bits beside it: 9 reads "Nutflush" with 3, "Top Pair" with 7 and "Top One" with 6 and
// 16. A child row repeats its parent's bits and adds its own. A remainder row such as "Other"
// below Flush adds none and excludes its siblings' bits instead, here 9 to 14. Every draws row
// also excludes 9 to 13, 16, 17 and 22, while the combodraws exclude at most bit 31.
const std::vector<ExpectedRow> kExpected = {
    {"Custom Sum", 0, {50}, {}, "Custom Sum", ""},
    {"Made Hands", 0, {0}, {}, "Straightflush", ""},
    {"Made Hands", 0, {1}, {}, "Four of a Kind", ""},
    {"Made Hands", 0, {2}, {}, "Full House", ""},
    {"Made Hands", 0, {3}, {}, "Flush", ""},
    {"Made Hands", 1, {3, 9}, {}, "Nutflush", ""},
    {"Made Hands", 1, {3, 10}, {}, "2nd Nutflush", ""},
    {"Made Hands", 1, {3, 11}, {}, "3nd Nutflush", ""},
    {"Made Hands", 1, {3, 12}, {}, "4th Nutflush", ""},
    {"Made Hands", 1, {3, 13}, {}, "5th Nutflush", ""},
    {"Made Hands", 1, {3, 14}, {}, "Boardflush", ""},
    {"Made Hands", 1, {3}, {9, 10, 11, 12, 13, 14}, "Other", ""},
    {"Made Hands", 0, {4}, {}, "Straight", ""},
    {"Made Hands", 0, {5}, {}, "Three of a Kind", ""},
    {"Made Hands", 1, {5, 16}, {}, "Set", ""},
    {"Made Hands", 1, {5, 17}, {}, "Trips", ""},
    {"Made Hands", 2, {5, 17, 18}, {}, "With Top Kicker", ""},
    {"Made Hands", 2, {5, 17, 19}, {}, "With Second Kicker", ""},
    {"Made Hands", 2, {5, 17, 20}, {}, "With Third Kicker", ""},
    {"Made Hands", 2, {5, 17}, {18, 19, 20}, "With Other Kicker", ""},
    {"Made Hands", 0, {6}, {}, "Twopair", ""},
    {"Made Hands", 1, {6, 22}, {}, "With Pocket Pair", ""},
    {"Made Hands", 2, {6, 15, 22}, {}, "With Overpair to Board Pair", ""},
    {"Made Hands", 2, {6, 22, 23}, {}, "With Middle Pair", ""},
    {"Made Hands", 2, {6, 22, 24}, {}, "With Underpair", ""},
    {"Made Hands", 1, {6, 16}, {}, "Without Pocket Pair, Using Two Hole Cards", ""},
    {"Made Hands", 2, {6, 9, 16}, {}, "Top One", ""},
    {"Made Hands", 2, {6, 10, 16}, {}, "2nd Top One", ""},
    {"Made Hands", 2, {6, 11, 16}, {}, "3rd Top One", ""},
    {"Made Hands", 2, {6, 16}, {9, 10, 11}, "Other", ""},
    {"Made Hands", 1, {6, 17}, {}, "Without Pocket Pair, Using One Hole Card", ""},
    {"Made Hands", 2, {6, 9, 17}, {}, "Top One", ""},
    {"Made Hands", 2, {6, 10, 17}, {}, "2nd Top One", ""},
    {"Made Hands", 2, {6, 11, 17}, {}, "3rd Top One", ""},
    {"Made Hands", 1, {6, 14}, {}, "Board Twopair Only", ""},
    {"Made Hands", 0, {7}, {}, "Pair", ""},
    {"Made Hands", 1, {7, 15}, {}, "Overpair", ""},
    {"Made Hands", 1, {7, 9}, {}, "Top Pair", ""},
    {"Made Hands", 2, {7, 9, 18}, {}, "With Top Kicker", ""},
    {"Made Hands", 2, {7, 9, 19}, {}, "With Second Kicker", ""},
    {"Made Hands", 2, {7, 9, 20}, {}, "With Third Kicker", ""},
    {"Made Hands", 2, {7, 9}, {18, 19, 20}, "With Other Kicker", ""},
    {"Made Hands", 1, {7, 51}, {}, "PP between Top/2nd Pair", ""},
    {"Made Hands", 1, {7, 10}, {}, "2nd Pair", ""},
    {"Made Hands", 2, {7, 10, 18}, {}, "With Top Kicker", ""},
    {"Made Hands", 2, {7, 10, 19}, {}, "With Second Kicker", ""},
    {"Made Hands", 2, {7, 10, 20}, {}, "With Third Kicker", ""},
    {"Made Hands", 2, {7, 10}, {18, 19, 20}, "With Other Kicker", ""},
    {"Made Hands", 1, {7, 52}, {}, "PP between 2nd/3rd Pair", ""},
    {"Made Hands", 1, {7, 11}, {}, "3rd Pair", ""},
    {"Made Hands", 2, {7, 11, 18}, {}, "With Top Kicker", ""},
    {"Made Hands", 2, {7, 11, 19}, {}, "With Second Kicker", ""},
    {"Made Hands", 2, {7, 11, 20}, {}, "With Third Kicker", ""},
    {"Made Hands", 2, {7, 11}, {18, 19, 20}, "With Other Kicker", ""},
    {"Made Hands", 1, {7, 53}, {}, "PP below 3rd Pair", ""},
    {"Made Hands", 1, {7}, {9, 10, 11, 14, 15, 51, 52, 53}, "Other non-PP", ""},
    {"Made Hands", 1, {7, 14}, {}, "Boardpair Only", ""},
    {"Made Hands", 0, {8}, {}, "Highcard", ""},
    {"Draws (excluding made hands)", 0, {26, 27}, {9, 10, 11, 12, 13, 16, 17, 22}, "Straightflushdraw with OESD", ""},
    {"Draws (excluding made hands)", 0, {26, 28}, {9, 10, 11, 12, 13, 16, 17, 22}, "Straightflushdraw with Gutshot", ""},
    {"Draws (excluding made hands)", 0, {26}, {9, 10, 11, 12, 13, 16, 17, 22}, "Flushdraw", ""},
    {"Draws (excluding made hands)", 1, {26, 54}, {9, 10, 11, 12, 13, 16, 17, 22}, "Using Two Holecards", ""},
    {"Draws (excluding made hands)", 2, {26, 31, 54}, {9, 10, 11, 12, 13, 16, 17, 22}, "To Nutflush", ""},
    {"Draws (excluding made hands)", 2, {26, 32, 54}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 2nd Nutflush", ""},
    {"Draws (excluding made hands)", 2, {26, 33, 54}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 3rd Nutflush", ""},
    {"Draws (excluding made hands)", 2, {26, 34, 54}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 4th Nutflush", ""},
    {"Draws (excluding made hands)", 2, {26, 35, 54}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 5th Nutflush", ""},
    {"Draws (excluding made hands)", 2, {26, 54}, {9, 10, 11, 12, 13, 16, 17, 22, 31, 32, 33, 34, 35}, "Other", ""},
    {"Draws (excluding made hands)", 1, {21, 26}, {9, 10, 11, 12, 13, 16, 17, 22}, "Using One Holecard", ""},
    {"Draws (excluding made hands)", 2, {21, 26, 31}, {9, 10, 11, 12, 13, 16, 17, 22}, "To Nutflush", ""},
    {"Draws (excluding made hands)", 2, {21, 26, 32}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 2nd Nutflush", ""},
    {"Draws (excluding made hands)", 2, {21, 26, 33}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 3rd Nutflush", ""},
    {"Draws (excluding made hands)", 2, {21, 26, 34}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 4th Nutflush", ""},
    {"Draws (excluding made hands)", 2, {21, 26, 35}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 5th Nutflush", ""},
    {"Draws (excluding made hands)", 2, {21, 26}, {9, 10, 11, 12, 13, 16, 17, 22, 31, 32, 33, 34, 35}, "Other", ""},
    {"Draws (excluding made hands)", 0, {27}, {9, 10, 11, 12, 13, 16, 17, 22}, "OESD", ""},
    {"Draws (excluding made hands)", 1, {27, 56}, {9, 10, 11, 12, 13, 16, 17, 22}, "Using Two Holecards", ""},
    {"Draws (excluding made hands)", 1, {27, 55}, {9, 10, 11, 12, 13, 16, 17, 22}, "Using One Holecard", ""},
    {"Draws (excluding made hands)", 0, {28}, {9, 10, 11, 12, 13, 16, 17, 22}, "Gutshotdraw", ""},
    {"Draws (excluding made hands)", 1, {28, 56}, {9, 10, 11, 12, 13, 16, 17, 22}, "Using Two Holecards", ""},
    {"Draws (excluding made hands)", 1, {28, 55}, {9, 10, 11, 12, 13, 16, 17, 22}, "Using One Holecard", ""},
    {"Draws (excluding made hands)", 0, {46}, {9, 10, 11, 12, 13, 16, 17, 22}, "Overcards", ""},
    {"Draws (excluding made hands)", 1, {46, 49}, {9, 10, 11, 12, 13, 16, 17, 22}, "With Ace", ""},
    {"Draws (excluding made hands)", 1, {46}, {9, 10, 11, 12, 13, 16, 17, 22, 49}, "Without Ace", ""},
    {"Draws (excluding made hands)", 0, {29}, {9, 10, 11, 12, 13, 16, 17, 22}, "Backdoor-Flushdraw", ""},
    {"Draws (excluding made hands)", 1, {29, 54}, {9, 10, 11, 12, 13, 16, 17, 22}, "Using Two Holecards", ""},
    {"Draws (excluding made hands)", 2, {29, 31, 54}, {9, 10, 11, 12, 13, 16, 17, 22}, "To Nutflush", ""},
    {"Draws (excluding made hands)", 2, {29, 32, 54}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 2nd Nutflush", ""},
    {"Draws (excluding made hands)", 2, {29, 33, 54}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 3rd Nutflush", ""},
    {"Draws (excluding made hands)", 2, {29, 34, 54}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 4th Nutflush", ""},
    {"Draws (excluding made hands)", 2, {29, 35, 54}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 5th Nutflush", ""},
    {"Draws (excluding made hands)", 2, {29, 54}, {9, 10, 11, 12, 13, 16, 17, 22, 31, 32, 33, 34, 35}, "Other", ""},
    {"Draws (excluding made hands)", 1, {21, 29}, {9, 10, 11, 12, 13, 16, 17, 22}, "Using One Holecard", ""},
    {"Draws (excluding made hands)", 2, {21, 29, 31}, {9, 10, 11, 12, 13, 16, 17, 22}, "To Nutflush", ""},
    {"Draws (excluding made hands)", 2, {21, 29, 32}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 2nd Nutflush", ""},
    {"Draws (excluding made hands)", 2, {21, 29, 33}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 3rd Nutflush", ""},
    {"Draws (excluding made hands)", 2, {21, 29, 34}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 4th Nutflush", ""},
    {"Draws (excluding made hands)", 2, {21, 29, 35}, {9, 10, 11, 12, 13, 16, 17, 22}, "To 5th Nutflush", ""},
    {"Draws (excluding made hands)", 2, {21, 29}, {9, 10, 11, 12, 13, 16, 17, 22, 31, 32, 33, 34, 35}, "Other", ""},
    {"Draws (excluding made hands)", 0, {30}, {9, 10, 11, 12, 13, 16, 17, 22}, "Backdoor-Straightdraw", ""},
    {"Draws (excluding made hands)", 1, {30, 56}, {9, 10, 11, 12, 13, 16, 17, 22}, "Using Two Holecards", ""},
    {"Draws (excluding made hands)", 2, {30, 36, 56}, {9, 10, 11, 12, 13, 16, 17, 22}, "2 OESD, 2 Gutshotdraw", ""},
    {"Draws (excluding made hands)", 2, {30, 37, 56}, {9, 10, 11, 12, 13, 16, 17, 22}, "1 OESD, 2 Gutshotdraw", ""},
    {"Draws (excluding made hands)", 2, {30, 38, 56}, {9, 10, 11, 12, 13, 16, 17, 22}, "4 Gutshotdraw", ""},
    {"Draws (excluding made hands)", 2, {30, 39, 56}, {9, 10, 11, 12, 13, 16, 17, 22}, "2 Gutshotdraw", ""},
    {"Draws (excluding made hands)", 1, {30, 55}, {9, 10, 11, 12, 13, 16, 17, 22}, "Using One Holecard", ""},
    {"Draws (excluding made hands)", 2, {30, 36, 55}, {9, 10, 11, 12, 13, 16, 17, 22}, "2 OESD, 2 Gutshotdraw", ""},
    {"Draws (excluding made hands)", 2, {30, 37, 55}, {9, 10, 11, 12, 13, 16, 17, 22}, "1 OESD, 2 Gutshotdraw", ""},
    {"Draws (excluding made hands)", 2, {30, 38, 55}, {9, 10, 11, 12, 13, 16, 17, 22}, "4 Gutshotdraw", ""},
    {"Draws (excluding made hands)", 2, {30, 39, 55}, {9, 10, 11, 12, 13, 16, 17, 22}, "2 Gutshotdraw", ""},
    {"Combodraws", 0, {7, 26}, {}, "Pair + Flushdraw", ""},
    {"Combodraws", 1, {7, 26, 31}, {}, "Pair + Flushdraw + Nutflushdraw", ""},
    {"Combodraws", 1, {7, 26}, {31}, "Other", ""},
    {"Combodraws", 0, {7, 27}, {}, "Pair + OESD", ""},
    {"Combodraws", 0, {7, 28}, {}, "Pair + Gutshotdraw", ""},
    {"Combodraws", 0, {6, 26}, {}, "Twopair + Flushdraw", ""},
    {"Combodraws", 1, {6, 26, 31}, {}, "Twopair + Flushdraw + Nutflushdraw", ""},
    {"Combodraws", 1, {6, 26}, {31}, "Other", ""},
    {"Combodraws", 0, {6, 27}, {}, "Twopair + OESD", ""},
    {"Combodraws", 0, {6, 28}, {}, "Twopair + Gutshotdraw", ""},
    {"Combodraws", 0, {26, 46}, {}, "Flushdraw + Overcards", ""},
    {"Combodraws", 1, {26, 31, 46}, {}, "Nutflushdraw + Overcards", ""},
    {"Combodraws", 1, {26, 46}, {31}, "Other", ""},
    {"Combodraws", 0, {27, 46}, {}, "OESD + Overcards", ""},
    {"Combodraws", 0, {28, 46}, {}, "Gutshotdraw + Overcards", ""},
    {"Combodraws", 0, {29, 30, 46}, {}, "Backdoor-Flushdraw + Backdoor-Straightdraw + Overcards", ""},
    {"Combodraws", 1, {29, 30, 31, 46}, {}, "With Flushdraw to Nuts", "With Flushdraw to Nuts"},
    {"Combodraws", 1, {29, 30, 46}, {31}, "Other", ""},
};

// Works from coarse to fine: number of groups, entries per group, then every field of every entry.
// The coarse checks come first because a single missing row shifts all later rows against the
// table, and the sizes then tell which group lost it.
TEST(StandardSchema, MatchesTheWrittenOutRowsKeysAndLabels)
{
    const auto groups = buildStandardSchemaGroups();
    // Stops the test here if the number differs, as the size list below is written for exactly
    // four groups.
    ASSERT_EQ(groups.size(), 4u);
    std::vector<std::size_t> sizes;
    for (const auto& group : groups)
        sizes.push_back(group.entries.size());
    // The sizes add up to 1 + 57 + 52 + 18 = 128, the number of rows in kExpected. A mismatch does
    // not end the test, so the row comparison still runs and shows where the difference begins.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 57, 52, 18}));

    // Runs on across the groups while `i` starts again at 0 in each. The first "Made Hands" entry
    // is i = 0 but row = 1, because the custom sum entry has taken row 0.
    std::size_t row = 0;
    for (const auto& group : groups)
        for (std::size_t i = 0; i < group.entries.size(); ++i, ++row) {
            // Must come before the table is indexed: if the schema has more entries than the
            // table, this ends the test instead of reading past the end.
            ASSERT_LT(row, kExpected.size());
            const ExpectedRow& expected = kExpected[row];
            const HandGroupSchemaEntry& entry = group.entries[i];
            // Added to each failure message in this pass of the loop. Without it a mismatch would
            // show two masks but not the row they belong to. The number is the row within its
            // group, not within the table.
            SCOPED_TRACE(std::string(expected.group) + " row " + std::to_string(i) + " " + expected.label);
            EXPECT_EQ(group.name, expected.group);
            // The masks are compared one by one, so a failure tells whether a required or an
            // excluded bit differs.
            EXPECT_EQ(entry.key.required, mask(expected.required));
            EXPECT_EQ(entry.key.excluded, mask(expected.excluded));
            // Checked apart from the label, because a key with an empty name still has a derived
            // label. Only "With Flushdraw to Nuts" expects a name here.
            EXPECT_EQ(entry.key.name, expected.name);
            // The depth is asked of the group by index, since it describes the entry's place in
            // the tree and not its key.
            EXPECT_EQ(group.getDepth(static_cast<int>(i)), expected.depth);
            // Only the rows at depth 0 start out shown; the deeper ones start hidden.
            EXPECT_EQ(entry.shown, expected.depth == 0);
            EXPECT_EQ(getHandStrengthLabel(entry.key), expected.label);
            // One detail per row, in row order.
            ASSERT_EQ(group.evaluations.categories.size(), group.entries.size());
            // The evaluations hold a second list that runs parallel to the entries, so index i has
            // to mean the same key in both. The size check just above keeps this index within the
            // list.
            EXPECT_EQ(group.evaluations.categories[i].key, entry.key);
        }
    // Catches the opposite case to the check inside the loop: table rows left over because the
    // schema has fewer entries.
    EXPECT_EQ(row, kExpected.size());
}

// Covers the group's position and its recognition by isCustomSumGroup, which the row comparison
// does not call.
TEST(StandardSchema, CustomSumGroupComesFirst)
{
    const auto groups = buildStandardSchemaGroups();
    EXPECT_TRUE(HandGroupSchema::isCustomSumGroup(groups[0]));
    // Bit 50 alone, with nothing excluded, is the key of the group's single entry.
    EXPECT_EQ(groups[0].entries[0].key, HandStrengthKey(flagBits({50}), 0));
    // Starts at 1 because group 0 is the custom sum group. The others must be told apart from it,
    // or an ordinary group would be treated as one.
    for (std::size_t g = 1; g < groups.size(); ++g)
        EXPECT_FALSE(HandGroupSchema::isCustomSumGroup(groups[g]));
}

} // namespace
