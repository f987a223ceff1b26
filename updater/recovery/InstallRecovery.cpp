#include "updater/recovery/InstallRecovery.h"

#include "platform/pending_delete.h"
#include "updater/recovery/FolderLock.h"
#include "updater/recovery/InstallRenames.h"
#include "updater/recovery/StagingLeftovers.h"
#include "updater/recovery/UpdateFiles.h"
#include "updater/recovery/UpdateJournal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Nothing of a journal with a problem is acted on: it is renamed aside to be looked at, and logged.
void setJournalAside(const FolderFiles& files, const UpdateJournal::Contents& journal, UpdateLog& log)
{
    const bool setAside = UpdateJournal::setAside(files);
    const std::string kept = setAside ? std::string("It has been set aside as ") + UpdateFiles::setAsideJournal
                                      : std::string("It could not be set aside (") + std::strerror(errno) + ")";
    log.write(std::string("Update journal ") +
              (journal.problem == UpdateJournal::Contents::Problem::damaged ? "damaged" : "refused") + ": it " +
              journal.reason + ". " + kept + "; nothing has been changed.\n");
}

// A download that a killed Updater left; an Updater that runs holds a lock on its own.
void removeAbandonedDownload(const FolderFiles& files)
{
    if (files.type(UpdateFiles::archive) != S_IFREG)
        return;
    const platform::FileDescriptor archive(files.open(UpdateFiles::archive, O_RDONLY | O_NONBLOCK));
    if (archive.valid() && flock(archive.get(), LOCK_EX | LOCK_NB) == 0)
        files.remove(UpdateFiles::archive);
}

} // namespace

bool recoverInterruptedInstallation(const FolderFiles& files, UpdateLog& log, const FolderChanges& changes)
{
    const UpdateJournal::Contents journal = UpdateJournal::read(files);
    if (!journal.found)
        return false;
    log.write("Resuming an update that was interrupted...\n");
    if (journal.problem != UpdateJournal::Contents::Problem::none) {
        setJournalAside(files, journal, log);
        return true;
    }
    if (!journal.renamesRecorded) {
        // Killed while it wrote the staged copies, which are named nowhere yet.
        removeStagingLeftovers(files.path());
        removeStaging(files, {}, journal.folders, changes);
        changes.step();
        UpdateJournal::remove(files.path());
        log.write("Update undone: the extracted files have been removed. Nothing has been installed.\n");
        return true;
    }
    const RenamesOutcome outcome = completeRenames(files, journal, log, changes);
    if (outcome.installed)
        log.write("Update installed.\n");
    else if (outcome.putBack)
        log.write("Update undone: every file replaced has been put back. Nothing has been installed.\n");
    else
        log.write("Update not undone: not every file replaced could be put back. The next start tries again.\n");
    return true;
}

std::string recoverInstallation(const std::string& folder)
{
    const FolderLock lock(folder, FolderLock::Wait::no);
    const FolderFiles files(folder);
    if (!lock.held() || !files.isOpen() || access(folder.c_str(), W_OK) != 0)
        return {};
    std::string logFailure;
    const unsigned journal = files.type(UpdateFiles::journal);
    if (journal != 0 && journal != S_IFDIR) {
        UpdateLog log(files.path(UpdateFiles::log), UpdateLog::Mode::append);
        recoverInterruptedInstallation(files, log);
        logFailure = log.failure();
    } else {
        // Left by a run that kept no journal yet.
        removeStagingLeftovers(folder);
    }
    removeAbandonedDownload(files);
    platform::processPendingDeletes(folder);
    return logFailure;
}
