#pragma once
// The rules of the range editor's two undo histories: a linear list of full snapshots with the position of the
// current one, without a size limit. Recording after undo steps drops the steps that could have been redone. The
// list and its position are the editor's own members; these functions keep them in step.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace UndoHistory {

// Drops every entry after the current one and appends; the new entry becomes the current one.
template <typename Entry> void record(std::vector<Entry>& entries, std::uint32_t& index, Entry entry)
{
    if (index + 1 < entries.size()) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index) + 1, entries.end());
    }
    entries.push_back(std::move(entry));
    if (entries.size() > 1) {
        ++index;
    }
}

inline bool canUndo(std::uint32_t index)
{
    return index != 0;
}

template <typename Entry> bool canRedo(const std::vector<Entry>& entries, std::uint32_t index)
{
    return !entries.empty() && index != entries.size() - 1;
}

// Hands the entry one step back to apply and moves there. When apply throws, the position stays where it was and
// the exception goes on to the caller. False when there is no step back.
template <typename Entry, typename Apply>
bool undo(const std::vector<Entry>& entries, std::uint32_t& index, Apply&& apply)
{
    if (!canUndo(index)) {
        return false;
    }
    apply(entries[index - 1]);
    --index;
    return true;
}

// The same one step forward.
template <typename Entry, typename Apply>
bool redo(const std::vector<Entry>& entries, std::uint32_t& index, Apply&& apply)
{
    if (!canRedo(entries, index)) {
        return false;
    }
    apply(entries[index + 1]);
    ++index;
    return true;
}

} // namespace UndoHistory
