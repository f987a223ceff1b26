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

// Nothing of a journal with a problem is acted on: it is renamed aside to be looked at, and logged.
void setJournalAside(const FolderFiles& files, const UpdateJournal::Contents& journal, UpdateLog& log,
                     const FolderChanges& changes)
{
    const UpdateJournal::SetAside aside = UpdateJournal::setAside(files, changes);
    const std::string kept = !aside.name.empty()
                                 ? "It has been set aside as " + aside.name + namesTaken(aside.taken)
                                 : std::string("It could not be set aside (") + std::strerror(errno) + ")";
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

bool recoverInterruptedInstallation(const FolderFiles& files, UpdateLog& log, const FolderChanges& changes)
{
    const UpdateJournal::Contents journal = UpdateJournal::read(files);
    if (!journal.found)
        return false;
    log.write("Resuming an update that was interrupted...\n");
    if (journal.problem == UpdateJournal::Contents::Problem::notYet) {
        // As an undo that could not finish: acted on once the folder is whole again, so it ends wholly old or new.
        log.write("Update journal kept: it " + journal.reason +
                  ". Nothing has been changed; the next start tries again.\n");
        return true;
    }
    if (journal.problem != UpdateJournal::Contents::Problem::none) {
        setJournalAside(files, journal, log, changes);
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

std::string recoverInstallation(const std::string& folder, RecoveringProgram program, const FolderChanges& changes)
{
    const FolderFiles files(folder);
    if (!files.isOpen() || access(folder.c_str(), W_OK) != 0)
        return {};
    // A running Updater's download, and what it does after, are its own.
    std::optional<UpdaterLock> updaterLock;
    if (program == RecoveringProgram::start &&
        updaterLock.emplace(files, UpdaterLock::Holder::start).state() == UpdaterLock::State::updaterRunning)
        return {};
    const FolderLock lock(folder, FolderLock::Wait::no);
    if (!lock.held())
        return {};
    std::optional<UpdateLog> log;
    const auto logged = [&]() -> UpdateLog& {
        if (!log)
            log.emplace(files.path(UpdateFiles::log), UpdateLog::Mode::append);
        return *log;
    };
    const unsigned journal = files.type(UpdateFiles::journal);
    if (journal != 0 && journal != S_IFDIR)
        recoverInterruptedInstallation(files, logged(), changes);
    else
        // Left by a run that kept no journal yet.
        removeStagingLeftovers(folder);
    removeAbandonedDownload(files, logged);
    platform::processPendingDeletes(folder);
    return log ? log->failure() : std::string();
}
