#include "updater/UpdateTransaction.h"

#include "updater/EntryName.h"
#include "updater/recovery/InstallRecovery.h"
#include "updater/recovery/UpdateFiles.h"
#include "updater/recovery/UpdateJournal.h"

#include <cerrno>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

UpdateTransaction::UpdateTransaction(std::string folder, UpdateLog& log, FolderChanges changes)
    : folder(std::move(folder)), files(this->folder), log(log), changes(std::move(changes))
{
}

UpdateTransaction::~UpdateTransaction()
{
    discard();
}

std::string UpdateTransaction::relative(const std::string& path) const
{
    return path.compare(0, folder.size() + 1, folder + "/") == 0 ? path.substr(folder.size() + 1) : std::string();
}

bool UpdateTransaction::begin(CUnzipper& archive)
{
    lock = std::make_unique<FolderLock>(folder, FolderLock::Wait::yes);
    recoverInterruptedInstallation(files, log, changes);
    // A journal still there names old copies not yet put back: a new installation would write over it and them.
    unfinished = UpdateJournal::read(files).found;
    if (unfinished) {
        failure = 0;
        discard();
        return false;
    }
    std::set<std::string> listed;
    if (archive.GoToFirstEntry()) {
        do {
            UnzipEntryInfo info;
            if (!archive.GetEntryInfo(info))
                continue;
            for (const std::string& name : foldersMadeFor(info))
                if (listed.insert(name).second && !files.exists(name))
                    madeFolders.push_back(name);
        } while (archive.GoToNextEntry());
    }
    archive.GoToFirstEntry();
    changes.step();
    errno = 0;
    journalWritten = UpdateJournal::begin(folder, madeFolders, changes);
    failure = journalWritten ? 0 : errno;
    if (!journalWritten) {
        // Cut short (a full disk): none was there before, and the next start must not find half of this one.
        if (files.type(UpdateFiles::journal) == S_IFREG)
            UpdateJournal::remove(folder);
        discard();
    }
    return journalWritten;
}

bool UpdateTransaction::stage(CUnzipper& archive)
{
    if (!journalWritten)
        return false;
    changes.step();
    CUnzipper::StagedEntry entry;
    std::vector<std::string> created;
    if (!archive.StageCurrentEntry(entry, created))
        return false;
    if (entry.temporary.empty())
        return true;
    const UpdateJournal::Entry listed{relative(entry.target), relative(entry.temporary), {}};
    if (listed.target.empty() || listed.staged.empty()) {
        unlink(entry.temporary.c_str());
        return false;
    }
    staged.push_back(listed);
    return true;
}

UpdateTransaction::Outcome UpdateTransaction::commit()
{
    // The folder that has the name now, should it have been replaced since the staging began.
    files = FolderFiles(folder);
    UpdateJournal::Contents journal;
    journal.found = journal.renamesRecorded = true;
    journal.folders = madeFolders;
    journal.entries = staged;
    for (UpdateJournal::Entry& entry : journal.entries)
        if (files.exists(entry.target))
            entry.aside = entry.target + UpdateFiles::asideSuffix;
    changes.step();
    errno = 0;
    if (!journalWritten || !UpdateJournal::recordRenames(folder, journal.entries, changes)) {
        Outcome outcome;
        outcome.error = journalWritten ? errno : 0;
        outcome.failedEntry = staged.empty() ? std::string() : staged.front().target;
        discard();
        return outcome;
    }
    const Outcome outcome = completeRenames(files, journal, log, changes, RenamesBegun::no);
    staged.clear();
    madeFolders.clear();
    journalWritten = false;
    lock.reset();
    return outcome;
}

void UpdateTransaction::discard()
{
    if (journalWritten) {
        std::vector<std::string> copies;
        for (const UpdateJournal::Entry& entry : staged)
            copies.push_back(entry.staged);
        // What is out of reach below a folder swapped meanwhile is left to the start that finds the folder back.
        if (removeStaging(files, copies, madeFolders, changes)) {
            changes.step();
            UpdateJournal::remove(folder, changes);
        }
    }
    staged.clear();
    madeFolders.clear();
    journalWritten = false;
    lock.reset();
}
