/*
 * Keeps each undo step as a compressed copy of the whole analysis, so undo and redo only pick
 * another entry and hand it to the caller's restore function. reset, record and amend all compress
 * through compact and adjust the running byte total through sizeOf, and record alone then enforces
 * the budget. Entries are addressed by position, so whatever drops entries must also correct index
 * and savedEntry.
 */
#include "app/model/AnalysisHistory.h"

#include <QCoreApplication>

namespace {
// zlib's fastest level: a step of a 1.3 MB analysis costs about 3 ms and still shrinks about thirtyfold.
constexpr int compressionLevel = 1;
} // namespace

AnalysisHistory::Entry AnalysisHistory::compact(const AnalysisSnapshot& snapshot, const AnalysisView& view)
{
    const std::string& xml = snapshot.getXml();
    Entry entry{snapshot.getLabel(),
                qCompress(reinterpret_cast<const uchar*>(xml.data()), int(xml.size()), compressionLevel), view};
    // qCompress leaves room for the worst case: without this every step would hold as much as the analysis.
    entry.compressedXml.squeeze();
    return entry;
}

std::size_t AnalysisHistory::sizeOf(const Entry& entry)
{
    return entry.label.size() + std::size_t(entry.compressedXml.size());
}

AnalysisSnapshot AnalysisHistory::snapshot(std::size_t position) const
{
    const Entry& entry = entries.at(position);
    const QByteArray xml = qUncompress(entry.compressedXml);
    return AnalysisSnapshot(entry.label, xml.toStdString());
}

void AnalysisHistory::reset(const AnalysisSnapshot& first, const AnalysisView& view)
{
    entries.clear();
    entries.push_back(compact(first, view));
    stored = sizeOf(entries.back());
    index = 0;
    savedEntry = 0;
}

void AnalysisHistory::record(const AnalysisSnapshot& snapshot, const AnalysisView& view)
{
    if (restoring)
        return;
    if (!entries.empty()) {
        // With five entries and index 2, entries 3 and 4 go; their sizes must leave the total
        // while they still exist. An empty savedEntry compares less than any index, so only a real
        // one in the dropped part is reset.
        for (auto entry = entries.begin() + index + 1; entry != entries.end(); ++entry)
            stored -= sizeOf(*entry);
        entries.erase(entries.begin() + index + 1, entries.end());
        if (savedEntry > index)
            savedEntry.reset();
    }
    entries.push_back(compact(snapshot, view));
    stored += sizeOf(entries.back());
    index = static_cast<std::uint32_t>(entries.size() - 1);
    keepWithinBudget();
}

void AnalysisHistory::amend(const std::string& xml, Amendment amendment)
{
    if (restoring || entries.empty())
        return;
    Entry& current = entries[index];
    // The old size must come off before the entry is overwritten, or the total would drift.
    stored -= sizeOf(current);
    current = compact(AnalysisSnapshot(current.label, xml), current.view);
    stored += sizeOf(current);
    if (amendment == Amendment::Edit && isAtSavedEntry())
        savedEntry.reset();
}

void AnalysisHistory::markSaved()
{
    if (!entries.empty())
        savedEntry = index;
}

void AnalysisHistory::keepWithinBudget()
{
    std::size_t dropped = 0;
    // Stops with one entry before the current one, even over budget: at index 5 at most entries 0
    // to 3 go, and 4 and 5 become 0 and 1. After two drops a saved entry 3 becomes 1, and a saved
    // entry 1 is forgotten.
    while (stored > budget && index - dropped >= 2) {
        stored -= sizeOf(entries[dropped]);
        ++dropped;
    }
    entries.erase(entries.begin(), entries.begin() + std::ptrdiff_t(dropped));
    index -= static_cast<std::uint32_t>(dropped);
    if (savedEntry && *savedEntry < dropped)
        savedEntry.reset();
    else if (savedEntry)
        *savedEntry -= static_cast<std::uint32_t>(dropped);
}

bool AnalysisHistory::undo(const Restore& restore)
{
    return moveTo(index - 1, restore);
}

bool AnalysisHistory::redo(const Restore& restore)
{
    return moveTo(index + 1, restore);
}

bool AnalysisHistory::moveTo(std::uint32_t entry, const Restore& restore)
{
    // A guard, so that an exception of the restore cannot leave every later change unrecorded.
    struct RestoringFlag
    {
        explicit RestoringFlag(bool& flag) : flag(flag) { flag = true; }
        ~RestoringFlag() { flag = false; }
        bool& flag;
    } flag(restoring);
    // A position outside the list makes snapshot throw std::out_of_range. The index moves only
    // after a successful restore, so during it getIndex() still gives the entry being left.
    if (!restore(snapshot(entry)))
        return false;
    index = entry;
    return true;
}

QString AnalysisHistory::undoText() const
{
    // A label names the change that led to its entry, so undo takes the current entry's and redo
    // the next one's.
    const QString label = canUndo() ? QString::fromStdString(entries[index].label) : QString();
    return QCoreApplication::translate("Velmarquint", "Undo %1").arg(label);
}

QString AnalysisHistory::redoText() const
{
    const QString label = canRedo() ? QString::fromStdString(entries[index + 1].label) : QString();
    return QCoreApplication::translate("Velmarquint", "Redo %1").arg(label);
}
