/*
 * Checks which buttons the range editor enables, as plain values and without a window. The history
 * flags follow from a size and an index, the library flags from a pointer to an entry; table rows
 * set up one state each and compare the flags that come back.
 */
#include "input/model/RangeEditorButtons.h"

#include <gtest/gtest.h>

namespace {

TEST(RangeEditorButtonsTest, HistoryOffersOnlyPossibleSteps)
{
    struct Case
    {
        std::size_t size;
        std::uint32_t index;
        bool undo;
        bool redo;
    };
    // The index counts from 0: in a history of 3, index 2 is the newest state and leaves only
    // undo, index 0 leaves only redo.
    const Case cases[] = {
        {0, 0, false, false}, {1, 0, false, false}, {3, 2, true, false}, {3, 0, false, true}, {3, 1, true, true}};
    for (const Case& c : cases) {
        const HistoryButtons buttons = historyButtons(c.size, c.index);
        EXPECT_EQ(buttons.undo, c.undo) << c.size << " " << c.index;
        EXPECT_EQ(buttons.redo, c.redo) << c.size << " " << c.index;
    }
}

TEST(RangeEditorButtonsTest, MovesFollowThePlaceAmongSiblings)
{
    struct Case
    {
        bool first;
        bool last;
        bool up;
        bool down;
    };
    const Case cases[] = {
        {true, true, false, false}, {true, false, false, true}, {false, true, true, false}, {false, false, true, true}};
    for (const Case& c : cases) {
        LibraryEntry entry;
        // These two flags stay set so that just the place among the siblings varies.
        entry.inUserArea = true;
        entry.editable = true;
        entry.firstChild = c.first;
        entry.lastChild = c.last;
        const LibraryButtons buttons = libraryButtons(&entry);
        EXPECT_EQ(buttons.up, c.up);
        EXPECT_EQ(buttons.down, c.down);
        EXPECT_TRUE(buttons.rename && buttons.remove && buttons.save);
        EXPECT_FALSE(buttons.add);
    }
}

TEST(RangeEditorButtonsTest, NoEntryDisablesEverything)
{
    const LibraryButtons buttons = libraryButtons(nullptr);
    EXPECT_FALSE(buttons.add || buttons.rename || buttons.remove || buttons.save || buttons.up || buttons.down);
}

} // namespace
