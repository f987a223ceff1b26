#include "app/model/AnalysisHistory.h"

#include <QCoreApplication>

void AnalysisHistory::reset(AnalysisSnapshot first)
{
    entries.clear();
    entries.push_back(std::move(first));
    index = 0;
}

void AnalysisHistory::record(AnalysisSnapshot snapshot)
{
    if (restoring)
        return;
    if (!entries.empty())
        entries.erase(entries.begin() + index + 1, entries.end());
    entries.push_back(std::move(snapshot));
    index = static_cast<std::uint32_t>(entries.size() - 1);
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
    if (!restore(entries.at(entry)))
        return false;
    index = entry;
    return true;
}

QString AnalysisHistory::undoText() const
{
    const QString label = canUndo() ? QString::fromStdString(entries[index].getLabel()) : QString();
    return QCoreApplication::translate("Velmarquint", "Undo %1").arg(label);
}

QString AnalysisHistory::redoText() const
{
    const QString label = canRedo() ? QString::fromStdString(entries[index + 1].getLabel()) : QString();
    return QCoreApplication::translate("Velmarquint", "Redo %1").arg(label);
}
