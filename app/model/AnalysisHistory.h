#pragma once
// The undo history of an analysis: whole-analysis snapshots, oldest first, and the entry that matches what the
// window shows. There is no limit on the number of entries.

#include "app/model/AnalysisSnapshot.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class AnalysisHistory
{
public:
    // Restores an entry into the window; false when it could not, which leaves the history where it was.
    using Restore = std::function<bool(const AnalysisSnapshot&)>;

    // Forgets every entry and starts again from first (a new or an opened analysis).
    void reset(AnalysisSnapshot first);
    // Appends a change after the current entry, dropping the entries that redo would have restored. Ignored while
    // an entry is being restored, since the window reports the changes of reloading it too.
    void record(AnalysisSnapshot snapshot);

    bool canUndo() const { return index != 0; }
    bool canRedo() const { return !entries.empty() && index + 1 < entries.size(); }
    // Each moves to its neighbouring entry and restores it, with isRestoring() true meanwhile. The caller keeps
    // to canUndo() and canRedo().
    bool undo(const Restore& restore);
    bool redo(const Restore& restore);
    bool isRestoring() const { return restoring; }

    // The texts of the two actions: "Undo " or "Redo " and the label of the step they would take, the bare
    // word with its blank when they cannot. Translated in the main window's context.
    QString undoText() const;
    QString redoText() const;

    const std::vector<AnalysisSnapshot>& getEntries() const { return entries; }
    std::uint32_t getIndex() const { return index; }

private:
    bool moveTo(std::uint32_t entry, const Restore& restore);

    std::vector<AnalysisSnapshot> entries;
    std::uint32_t index = 0;
    bool restoring = false;
};
