#include "updater/recovery/InstallRecovery.h"

#include "platform/own_file.h"
#include "platform/pending_delete.h"
#include "updater/recovery/FolderLock.h"
#include "updater/recovery/InstallRenames.h"
#include "updater/recovery/StagingLeftovers.h"
#include "updater/recovery/UpdateFiles.h"
#include "updater/recovery/UpdateJournal.h"
#include "updater/recovery/UpdaterLock.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What took the names a journal set aside could not have, as the end of a sentence: only what is not an earlier one
// is named.
std::string namesTaken(const std::vector<UpdateJournal::SetAside::Taken>& taken)
{
    std::string named;
    for (const UpdateJournal::SetAside::Taken& name : taken)
        if (name.type != S_IFREG)
            named += (named.empty() ? ", since " : " and ") + name.name + " is " + platform::fileKind(name.type);
    if (!named.empty() || taken.empty())
        return named;
    return taken.size() == 1 ? ", beside an earlier one" : ", beside earlier ones";
}

// Nothing of a journal with a problem is acted on: each copy is renamed aside to be looked at, and logged. Only a
// journal whose renames had not begun: the installation is as it was.
void setJournalAside(const FolderFiles& files, const UpdateJournal::Contents& journal, UpdateLog& log,
                     const FolderChanges& changes)
{
    std::string kept;
    for (const std::string& copy : journal.unread) {
        const UpdateJournal::SetAside aside = UpdateJournal::setAside(files, copy, changes);
        kept += kept.empty() ? "It" : ", its copy";
        kept += !aside.name.empty() ? " has been set aside as " + aside.name + namesTaken(aside.taken)
                                    : std::string(" could not be set aside (") + std::strerror(errno) + ")";
    }
    log.write(std::string("Update journal ") +
              (journal.problem == UpdateJournal::Contents::Problem::damaged ? "damaged" : "refused") + ": it " +
              journal.reason + ". " + kept + "; nothing has been changed.\n");
}

// A download that a killed Updater left, whatever has its name: removed as itself, never what a link points to, a
// folder with everything in it. Only what is not a download is logged.
void removeAbandonedDownload(const FolderFiles& files, const std::function<UpdateLog&()>& log)
{
    const unsigned type = files.type(UpdateFiles::archive);
    if (type == 0 || platform::removeAsItself(files.fd(), UpdateFiles::archive) == 0 || type == S_IFREG)
        return;
    log().write(std::string(UpdateFiles::archive) + " was " + platform::fileKind(type) +
                ", not a download: it has been removed" + (type == S_IFDIR ? " with everything in it" : "") + ".\n");
}

} // namespace

std::string repairText(const std::string& folder, const std::string& downloadPage)
{
    return "An update of Velmarquint was interrupted, and its journal cannot be read, so it could not be finished or "
           "undone: the installation in " +
           folder +
           " may hold old and new files mixed. Nothing has been removed. Please download the full installer of "
           "Velmarquint" +
           (downloadPage.empty() ? std::string() : " from " + downloadPage) + " and install it, replacing the folder " +
           folder + ". updateLog.txt says what was found.";
}

RecoveryOutcome recoverInterruptedInstallation(const FolderFiles& files, UpdateLog& log, const FolderChanges& changes)
{
    using Problem = UpdateJournal::Contents::Problem;
    const UpdateJournal::Contents journal = UpdateJournal::read(files);
    if (!journal.found)
        return RecoveryOutcome::none;
    log.write("Resuming an update that was interrupted...\n");
    if (journal.problem == Problem::notYet) {
        // As an undo that could not finish: acted on once the folder is whole again, so it ends wholly old or new.
        log.write("Update journal kept: it " + journal.reason +
                  ". Nothing has been changed; the next start tries again.\n");
        return RecoveryOutcome::recovered;
    }
    if (journal.problem == Problem::needsRepair) {
        // Which files are old and which new is written nowhere else: the staged and set-aside copies stay, and so
        // does the journal, so that every start says so until the folder is replaced.
        log.write("Update journal damaged: it " + journal.reason +
                  ". Files may have been renamed already, so nothing has been changed: the installation needs repair: "
                  "download the full installer and install it, replacing the folder " +
                  files.path() + ".\n");
        return RecoveryOutcome::needsRepair;
    }
    if (journal.problem != Problem::none) {
        setJournalAside(files, journal, log, changes);
        return RecoveryOutcome::recovered;
    }
    // What is done next is written to both copies: each must hold what the other does.
    UpdateJournal::restoreCopies(files, journal);
    if (!journal.renamesRecorded) {
        // Killed while it wrote the staged copies, which are named nowhere yet.
        removeStagingLeftovers(files.path());
        removeStaging(files, {}, journal.folders, changes);
        changes.step();
        UpdateJournal::remove(files.path(), changes);
        log.write("Update undone: the extracted files have been removed. Nothing has been installed.\n");
        return RecoveryOutcome::recovered;
    }
    const RenamesOutcome outcome = completeRenames(files, journal, log, changes);
    if (outcome.installed)
        log.write("Update installed.\n");
    else if (outcome.putBack)
        log.write("Update undone: every file replaced has been put back. Nothing has been installed.\n");
    else
        log.write("Update not undone: not every file replaced could be put back. The next start tries again.\n");
    return RecoveryOutcome::recovered;
}

StartRecovery recoverInstallation(const std::string& folder, RecoveringProgram program, const FolderChanges& changes)
{
    StartRecovery result;
    const FolderFiles files(folder);
    if (!files.isOpen() || access(folder.c_str(), W_OK) != 0)
        return result;
    // A running Updater's download, and what it does after, are its own.
    std::optional<UpdaterLock> updaterLock;
    if (program == RecoveringProgram::start &&
        updaterLock.emplace(files, UpdaterLock::Holder::start).state() == UpdaterLock::State::updaterRunning)
        return result;
    const FolderLock lock(folder, FolderLock::Wait::no);
    if (!lock.held())
        return result;
    std::optional<UpdateLog> log;
    const auto logged = [&]() -> UpdateLog& {
        if (!log)
            log.emplace(files.path(UpdateFiles::log), UpdateLog::Mode::append);
        return *log;
    };
    if (UpdateJournal::anyLeft(files)) {
        result.needsRepair = recoverInterruptedInstallation(files, logged(), changes) == RecoveryOutcome::needsRepair;
    } else {
        // Left by a run that kept no journal yet.
        removeStagingLeftovers(folder);
        // Left by an installation that was over but for its last step.
        if (files.exists(UpdateFiles::renamesBegun))
            UpdateJournal::remove(folder);
    }
    removeAbandonedDownload(files, logged);
    // What is listed for removal may be a set-aside copy that nothing else holds now.
    if (!result.needsRepair)
        platform::processPendingDeletes(folder);
    result.logFailure = log ? log->failure() : std::string();
    return result;
}
