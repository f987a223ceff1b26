#include "updater/recovery/InstallRecovery.h"

#include "platform/pending_delete.h"
#include "updater/recovery/FolderLock.h"
#include "updater/recovery/InstallRenames.h"
#include "updater/recovery/StagingLeftovers.h"
#include "updater/recovery/UpdateFiles.h"
#include "updater/recovery/UpdateJournal.h"

#include <unistd.h>

bool recoverInterruptedInstallation(const std::string& folder, UpdateLog& log, const FolderChanges& changes)
{
    const UpdateJournal::Contents journal = UpdateJournal::read(folder);
    if (!journal.found)
        return false;
    log.write("Resuming an update that was interrupted...\n");
    if (!journal.renamesRecorded) {
        // Killed while it wrote the staged copies, which are named nowhere yet.
        removeStagingLeftovers(folder);
        removeStaging(folder, {}, journal.folders, changes);
        changes.step();
        UpdateJournal::remove(folder);
        log.write("Update undone: the extracted files have been removed. Nothing has been installed.\n");
        return true;
    }
    const RenamesOutcome outcome = completeRenames(folder, journal, log, changes);
    if (outcome.installed)
        log.write("Update installed.\n");
    else if (outcome.putBack)
        log.write("Update undone: every file replaced has been put back. Nothing has been installed.\n");
    else
        log.write("Update not undone: not every file replaced could be put back. The next start tries again.\n");
    return true;
}

void recoverInstallation(const std::string& folder)
{
    const FolderLock lock(folder, FolderLock::Wait::no);
    if (!lock.held() || access(folder.c_str(), W_OK) != 0)
        return;
    if (UpdateJournal::read(folder).found) {
        UpdateLog log(folder + "/" + UpdateFiles::log, UpdateLog::Mode::append);
        recoverInterruptedInstallation(folder, log);
    } else {
        // Left by a run that kept no journal yet.
        removeStagingLeftovers(folder);
    }
    platform::processPendingDeletes(folder);
}
