#pragma once
// The undo history of an analysis: whole-analysis snapshots, oldest first, and the entry that matches what the
// window shows. Entries are kept compressed; the number of steps is limited only by a memory budget, beyond which
// the oldest steps are forgotten.

#include "app/model/AnalysisSnapshot.h"
#include "app/model/AnalysisView.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class AnalysisHistory
{
public:
    // Restores an entry into the window; false when it could not, which leaves the history where it was.
    using Restore = std::function<bool(const AnalysisSnapshot&)>;

    // One step as kept: its label, its analysis compressed (the XML shrinks about thirtyfold) and the view it was
    // made in, which its analysis shows.
    struct Entry
    {
        std::string label;
        QByteArray compressedXml;
        AnalysisView view;
    };

    // 64 MiB of compressed steps: about 1,400 changes of a large analysis (45 kB a step for 1.3 MB of XML).
    static constexpr std::size_t defaultBudget = std::size_t(64) << 20;

    explicit AnalysisHistory(std::size_t budgetBytes = defaultBudget) : budget(budgetBytes) {}

    // What an amendment is: figures worked out again, which the saved file holds as they come out, or an edit of
    // the analysis.
    enum class Amendment { Figures, Edit };

    // Forgets every entry and starts again from first (a new or an opened analysis), shown in view, which is the
    // saved entry.
    void reset(const AnalysisSnapshot& first, const AnalysisView& view = AnalysisView());
    // Appends a change made in view after the current entry, dropping the entries that redo would have restored, then
    // the oldest entries while the history is over its budget (the step just recorded stays undoable). Ignored while
    // an entry is being restored, since the window reports the changes of reloading it too.
    void record(const AnalysisSnapshot& snapshot, const AnalysisView& view = AnalysisView());
    // Replaces the analysis of the current entry, keeping its label and its view: for what changes without being a
    // step of its own (figures worked out again, money inputs), so that undo and redo come back to exactly what was
    // shown. The xml shows the entry's view (recordedView), whatever the window shows now. An edit of the saved
    // entry leaves it unlike the file, so it is no longer the saved one. Ignored while restoring.
    void amend(const std::string& xml, Amendment amendment);
    // The view the current entry was made in; a default view while the history is empty.
    AnalysisView recordedView() const { return entries.empty() ? AnalysisView() : entries[index].view; }

    // The current entry is what the file holds now. The analysis is unsaved wherever else undo and redo lead, and
    // for good once that entry is dropped (by a change after an undo, or under the budget) or edited.
    void markSaved();
    bool isAtSavedEntry() const { return savedEntry == index; }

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

    const std::vector<Entry>& getEntries() const { return entries; }
    std::uint32_t getIndex() const { return index; }
    // The entry at `position` as it was recorded.
    AnalysisSnapshot snapshot(std::size_t position) const;
    // What the entries hold: their compressed analyses and labels.
    std::size_t storedBytes() const { return stored; }

private:
    bool moveTo(std::uint32_t entry, const Restore& restore);
    static Entry compact(const AnalysisSnapshot& snapshot, const AnalysisView& view);
    static std::size_t sizeOf(const Entry& entry);
    void keepWithinBudget();

    std::size_t budget;
    std::vector<Entry> entries;
    std::uint32_t index = 0;
    std::optional<std::uint32_t> savedEntry;
    std::size_t stored = 0;
    bool restoring = false;
};
