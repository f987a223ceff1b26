/*
 * Derives button states from plain values, without touching any widget.
 */
#include "input/model/RangeEditorButtons.h"

HistoryButtons historyButtons(std::size_t size, std::uint32_t index)
{
    // Without the size test, an empty history would wrap size - 1 to the largest value and enable
    // redo.
    return {index != 0, size != 0 && index != size - 1};
}

LibraryButtons libraryButtons(const LibraryEntry* entry)
{
    if (!entry)
        return {};
    LibraryButtons buttons;
    buttons.add = entry->folder && entry->inUserArea;
    buttons.rename = entry->editable;
    buttons.remove = entry->editable;
    buttons.save = entry->inUserArea;
    buttons.up = entry->editable && !entry->firstChild;
    buttons.down = entry->editable && !entry->lastChild;
    return buttons;
}
