#pragma once
// Which of the range editor's history and library buttons are enabled, from facts about the histories and the
// library entry in hand.

#include <cstddef>
#include <cstdint>

// An undo history of full snapshots with the index of the current one.
struct HistoryButtons
{
    bool undo = false;
    bool redo = false;
};
HistoryButtons historyButtons(std::size_t size, std::uint32_t index);

// The library entry the buttons act on, as the library model judges it.
struct LibraryEntry
{
    bool folder = false;
    // At or below a top-level folder other than the first ("Predefined Patterns").
    bool inUserArea = false;
    // Below top level, and a folder or a range of the user area.
    bool editable = false;
    bool firstChild = false;
    bool lastChild = false;
};

struct LibraryButtons
{
    bool add = false;
    bool rename = false;
    bool remove = false;
    bool save = false;
    bool up = false;
    bool down = false;
};
// No entry: every button off.
LibraryButtons libraryButtons(const LibraryEntry* entry);
