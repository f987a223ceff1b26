#include "updater/recovery/InstallRenames.h"

#include "updater/recovery/PosixFiles.h"
#include "updater/recovery/SetAside.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Entry = UpdateJournal::Entry;

// Every entry is in place (its staged copy gone, its target there) or can still be put there.
bool canFinish(const std::string& folder, const std::vector<Entry>& entries, std::string& missing)
{
    for (const Entry& entry : entries) {
        const bool staged = entryExists(folder + "/" + entry.staged);
        const bool target = entryExists(folder + "/" + entry.target);
        // A new file's name taken by something else, or a copy that is neither staged nor in place.
        if ((staged && target && entry.aside.empty()) || (!staged && !target)) {
            missing = entry.target;
            return false;
        }
    }
    return true;
}

bool finish(const std::string& folder, const std::vector<Entry>& entries, UpdateLog& log, const FolderChanges& changes,
            std::string& failed)
{
    for (const Entry& entry : entries) {
        const std::string staged = folder + "/" + entry.staged;
        const std::string target = folder + "/" + entry.target;
        if (!entryExists(staged))
            continue;
        log.write("Installing " + entry.target + "...\n");
        if (entryExists(target)) {
            changes.step();
            const SetAsideResult aside = setAside(folder, entry.target, log, changes);
            if (!aside.saved) {
                failed = entry.target;
                return false;
            }
        } else if (entry.aside.empty()) {
            log.write("\tFile does not exist yet.\n");
        } else {
            log.write("\t" + entry.target + " has been renamed to " + entry.aside + " already.\n");
        }
        changes.step();
        const bool inPlace = changes.renameFile(staged, target);
        log.write("\t" + entry.target + " could " + notUnless(inPlace) + "be put in place.\n");
        if (!inPlace) {
            failed = entry.target;
            return false;
        }
    }
    std::vector<std::string> asides;
    for (const Entry& entry : entries)
        if (!entry.aside.empty() && entryExists(folder + "/" + entry.aside))
            asides.push_back(entry.aside);
    if (!asides.empty()) {
        changes.step();
        markForDeletion(folder, asides, log);
    }
    return true;
}

// Both names are of one file: a copy set aside by a link, its target not yet replaced.
bool sameFile(const std::string& one, const std::string& other)
{
    struct stat first;
    struct stat second;
    return lstat(one.c_str(), &first) == 0 && lstat(other.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Last entry first. A replaced file gets its name back from its set-aside copy in one rename once its target holds
// the new copy or is gone; a second name it got without being replaced goes; a new file goes.
bool undo(const std::string& folder, const std::vector<Entry>& entries, UpdateLog& log, const FolderChanges& changes)
{
    bool all = true;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const bool staged = entryExists(folder + "/" + entry->staged);
        const std::string target = folder + "/" + entry->target;
        const std::string aside = folder + "/" + entry->aside;
        const bool inPlace = entryExists(target);
        if (!entry->aside.empty() && staged && inPlace && sameFile(aside, target)) {
            changes.step();
            const bool removed = unlink(aside.c_str()) == 0;
            log.write("\tTemporary file " + entry->aside + " could " + notUnless(removed) + "be deleted.\n");
            all = all && removed;
            continue;
        }
        bool restored;
        if (!entry->aside.empty() && entryExists(aside) && (!staged || !inPlace)) {
            changes.step();
            restored = changes.renameFile(aside, target);
        } else if (entry->aside.empty() && !staged && inPlace) {
            changes.step();
            restored = unlink(target.c_str()) == 0;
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

void removeStaging(const std::string& folder, const std::vector<std::string>& staged,
                   const std::vector<std::string>& madeFolders, const FolderChanges& changes)
{
    for (const std::string& name : staged)
        if (entryExists(folder + "/" + name)) {
            changes.step();
            unlink((folder + "/" + name).c_str());
        }
    // One that holds something else now stays.
    for (auto made = madeFolders.rbegin(); made != madeFolders.rend(); ++made)
        if (entryExists(folder + "/" + *made)) {
            changes.step();
            rmdir((folder + "/" + *made).c_str());
        }
}

RenamesOutcome completeRenames(const std::string& folder, const UpdateJournal::Contents& journal, UpdateLog& log,
                               const FolderChanges& changes)
{
    RenamesOutcome outcome;
    if (!journal.undoing && canFinish(folder, journal.entries, outcome.failedEntry) &&
        finish(folder, journal.entries, log, changes, outcome.failedEntry)) {
        changes.step();
        UpdateJournal::remove(folder);
        outcome.installed = true;
        return outcome;
    }
    // Nothing may be put back before the journal says so, or the next start could take it for finished.
    if (!journal.undoing) {
        changes.step();
        if (!UpdateJournal::recordUndo(folder)) {
            outcome.putBack = false;
            return outcome;
        }
    }
    outcome.putBack = undo(folder, journal.entries, log, changes);
    std::vector<std::string> staged;
    for (const UpdateJournal::Entry& entry : journal.entries)
        staged.push_back(entry.staged);
    removeStaging(folder, staged, journal.folders, changes);
    if (outcome.putBack) {
        changes.step();
        UpdateJournal::remove(folder);
    }
    return outcome;
}
