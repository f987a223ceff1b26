#include "updater/recovery/InstallRenames.h"

#include "updater/recovery/SetAside.h"

#include <cerrno>

namespace {

using Entry = UpdateJournal::Entry;

// Every entry is in place (its staged copy gone, its target there) or can still be put there.
bool canFinish(const FolderFiles& files, const std::vector<Entry>& entries, RenamesOutcome& outcome)
{
    for (const Entry& entry : entries) {
        outcome.changedFolder = files.barredAt(entry.target);
        const bool staged = files.exists(entry.staged);
        const bool target = files.exists(entry.target);
        // A new file's name taken by something else, or a copy that is neither staged nor in place.
        if (!outcome.changedFolder.empty() || (staged && target && entry.aside.empty()) || (!staged && !target)) {
            outcome.failedEntry = entry.target;
            return false;
        }
    }
    return true;
}

enum class Finished { no, installed, installedAsidesUnlisted };

// `reached` gets how many entries it came to.
Finished finish(const FolderFiles& files, const std::vector<Entry>& entries, UpdateLog& log,
                const FolderChanges& changes, RenamesOutcome& outcome, std::size_t& reached)
{
    reached = 0;
    for (const Entry& entry : entries) {
        // Its staged copy is not to be found through a link that took a folder's place: it has not been put in place.
        outcome.changedFolder = files.barredAt(entry.target);
        if (!outcome.changedFolder.empty()) {
            log.write("Installing " + entry.target + "...\n\t" + outcome.changedFolder +
                      " is no longer a folder of the installation.\n");
            outcome.failedEntry = entry.target;
            return Finished::no;
        }
        ++reached;
        if (!files.exists(entry.staged))
            continue;
        log.write("Installing " + entry.target + "...\n");
        if (files.exists(entry.target)) {
            changes.step();
            const SetAsideResult aside = setAside(files, entry.target, log, changes);
            if (!aside.saved) {
                outcome.failedEntry = entry.target;
                outcome.error = aside.error;
                return Finished::no;
            }
        } else if (entry.aside.empty()) {
            log.write("\tFile does not exist yet.\n");
        } else {
            log.write("\t" + entry.target + " has been renamed to " + entry.aside + " already.\n");
        }
        changes.step();
        const bool inPlace = changes.renameFile(files, entry.staged, entry.target);
        const int error = errno;
        log.write("\t" + entry.target + " could " + notUnless(inPlace) + "be put in place.\n");
        if (!inPlace) {
            outcome.failedEntry = entry.target;
            outcome.error = error;
            outcome.changedFolder = files.barredAt(entry.target);
            return Finished::no;
        }
    }
    std::vector<std::string> asides;
    for (const Entry& entry : entries)
        if (!entry.aside.empty() && files.exists(entry.aside))
            asides.push_back(entry.aside);
    if (asides.empty())
        return Finished::installed;
    changes.step();
    return markForDeletion(files.path(), asides, log) ? Finished::installed : Finished::installedAsidesUnlisted;
}

// Last entry first, from the last one the renames may have come to (`reached` of them). A replaced file gets its name
// back from its set-aside copy in one rename once its target holds the new copy or is gone; a second name it got
// without being replaced goes; a new file goes. One whose way is barred now cannot be reached.
bool undo(const FolderFiles& files, const std::vector<Entry>& entries, std::size_t reached, UpdateLog& log,
          const FolderChanges& changes)
{
    bool all = true;
    for (auto entry = entries.rend() - static_cast<std::ptrdiff_t>(reached); entry != entries.rend(); ++entry) {
        const std::string barred = files.barredAt(entry->target);
        if (!barred.empty()) {
            log.write("\t" + entry->target + " could not be put back: " + barred +
                      " is no longer a folder of the installation.\n");
            all = false;
            continue;
        }
        const bool staged = files.exists(entry->staged);
        const bool inPlace = files.exists(entry->target);
        const bool aside = !entry->aside.empty() && files.exists(entry->aside);
        if (aside && staged && inPlace && files.sameFile(entry->aside, entry->target)) {
            changes.step();
            const bool removed = files.remove(entry->aside);
            log.write("\tTemporary file " + entry->aside + " could " + notUnless(removed) + "be deleted.\n");
            all = all && removed;
            continue;
        }
        bool restored;
        if (aside && (!staged || !inPlace)) {
            changes.step();
            restored = changes.renameFile(files, entry->aside, entry->target);
        } else if (entry->aside.empty() && !staged && inPlace) {
            changes.step();
            restored = files.remove(entry->target);
        } else if (!entry->aside.empty() && !inPlace) {
            restored = false; // its old copy is nowhere
        } else {
            continue;
        }
        log.write("\t" + entry->target + " could " + notUnless(restored) + "be put back.\n");
        all = all && restored;
    }
    return all;
}

} // namespace

bool removeStaging(const FolderFiles& files, const std::vector<std::string>& staged,
                   const std::vector<std::string>& madeFolders, const FolderChanges& changes)
{
    bool reached = true;
    const auto reachable = [&](const std::string& name) {
        reached = reached && files.barredAt(name).empty();
        return files.exists(name);
    };
    for (const std::string& name : staged)
        if (reachable(name)) {
            changes.step();
            files.remove(name);
        }
    // One that holds something else now stays.
    for (auto made = madeFolders.rbegin(); made != madeFolders.rend(); ++made)
        if (reachable(*made)) {
            changes.step();
            files.removeFolder(*made);
        }
    return reached;
}

RenamesOutcome completeRenames(const FolderFiles& files, const UpdateJournal::Contents& journal, UpdateLog& log,
                               const FolderChanges& changes, RenamesBegun begun)
{
    RenamesOutcome outcome;
    std::size_t reached = begun == RenamesBegun::maybe ? journal.entries.size() : 0;
    if (!journal.undoing && canFinish(files, journal.entries, outcome)) {
        const Finished finished = finish(files, journal.entries, log, changes, outcome, reached);
        if (finished == Finished::installedAsidesUnlisted) {
            // The journal still names them: the next start lists them and removes them.
            log.write("\tThe update journal is kept for the next start, which removes the set-aside copies.\n");
            outcome.installed = true;
            return outcome;
        }
        if (finished == Finished::installed) {
            changes.step();
            UpdateJournal::remove(files.path(), changes);
            outcome.installed = true;
            return outcome;
        }
    }
    // Nothing may be put back before the journal says so, or the next start could take it for finished.
    if (!journal.undoing) {
        changes.step();
        if (!UpdateJournal::recordUndo(files.path(), changes)) {
            outcome.putBack = false;
            outcome.error = errno;
            return outcome;
        }
    }
    outcome.putBack = undo(files, journal.entries, reached, log, changes);
    std::vector<std::string> staged;
    for (const UpdateJournal::Entry& entry : journal.entries)
        staged.push_back(entry.staged);
    // Below a folder swapped for a link or a file, what the staging made is out of reach until it is put back; the
    // journal names it for the start that finds it back.
    const bool stagingRemoved = removeStaging(files, staged, journal.folders, changes);
    if (!stagingRemoved)
        log.write("\tThe update journal is kept for a later start, which removes the extracted files and the folders "
                  "made for them once every folder of the installation is a folder again.\n");
    if (outcome.putBack && stagingRemoved) {
        changes.step();
        UpdateJournal::remove(files.path(), changes);
    }
    return outcome;
}
