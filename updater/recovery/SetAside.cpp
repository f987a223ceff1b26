/*
 * Keeps the old copy of a file under a second name while its replacement goes in, and has that
 * copy removed later. setAside clears an older copy from the second name, then saveCopy links the
 * file to it or, where links are refused, renames it. markForDeletion lists such copies once the
 * new files are in place, and setAsideFrom leads from a copy's name back to its file.
 */
#include "updater/recovery/SetAside.h"

#include "platform/pending_delete.h"
#include "updater/recovery/UpdateFiles.h"

#include <cerrno>

namespace {

// `to` names the file `from` names, which keeps its name where the file system allows; else it is renamed to `to`,
// which the journal names already. `to` never replaced.
bool saveCopy(const FolderFiles& files, const std::string& from, const std::string& to, const FolderChanges& changes)
{
    // When the sync fails the second name exists already, yet the copy counts as not saved; undo()
    // then finds both names on one file and removes the extra one.
    if (changes.linkFile(files, from, to))
        return files.syncParentOf(to);
    return refusedByTheFileSystem(errno) && changes.renameToFreeName(files, from, to);
}

} // namespace

std::string setAsideFrom(const std::string& name)
{
    const std::string suffix = UpdateFiles::asideSuffix;
    // "lib/a_tmp" gives "lib/a", but "_tmp" and "lib/_tmp" give nothing, as no file name would be
    // left before the suffix.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
        name[name.size() - suffix.size() - 1] != '/')
        return name.substr(0, name.size() - suffix.size());
    if (name == std::string(UpdateFiles::formerUpdater) + UpdateFiles::formerUpdaterAsideSuffix)
        return UpdateFiles::formerUpdater;
    return {};
}

SetAsideResult setAside(const FolderFiles& files, const std::string& name, UpdateLog& log, const FolderChanges& changes)
{
    SetAsideResult result;
    if (!files.exists(name)) {
        log.write("\tFile does not exist yet.\n");
        return result;
    }
    result.existed = true;
    result.aside = name + UpdateFiles::asideSuffix;
    log.write("\tFile does exist already.\n");
    log.write("\tCheck for temporary file: " + result.aside + "\n");
    if (files.exists(result.aside)) {
        log.write("\tTemporary file does also exist already.\n");
        const bool removed = files.remove(result.aside);
        log.write(std::string("\tTemporary file could ") + notUnless(removed) + "be deleted.\n");
    } else {
        log.write("\tTemporary file does not exist already.\n");
    }
    result.saved = saveCopy(files, name, result.aside, changes);
    // Taken before the log is written, since that may change errno.
    result.error = result.saved ? 0 : errno;
    log.write("\t" + name + " could " + notUnless(result.saved) + "be renamed to " + result.aside + ".\n");
    return result;
}

bool markForDeletion(const std::string& folder, const std::vector<std::string>& asides, UpdateLog& log)
{
    const bool written = platform::deleteAtNextStart(folder, asides);
    bool all = written;
    for (const std::string& aside : asides) {
        // A name that isLeftoverName turns down counts as unlisted even after a good write, and
        // the false result makes completeRenames keep the journal.
        const bool listed = written && platform::isLeftoverName(aside);
        log.write("\t" + aside + " could " + notUnless(listed) + "be marked for deletion at system start.\n");
        all = all && listed;
    }
    return all;
}

void renameOwnExecutable(const std::string& folder)
{
    const FolderFiles files(folder);
    if (!files.exists(UpdateFiles::formerUpdater))
        return;
    const std::string aside = std::string(UpdateFiles::formerUpdater) + UpdateFiles::formerUpdaterAsideSuffix;
    // Listed before it is made, so that a full disk leaves no copy named nowhere.
    if (platform::deleteAtNextStart(folder, aside))
        FolderChanges().renameToFreeName(files, UpdateFiles::formerUpdater, aside);
}
