/*
 * Moves files out of the way by renaming them and marks the renamed copies for deletion at the
 * next start. setAside logs each step and returns the mode of the file it found, while
 * renameOwnExecutable does the same for the former updater without logging. Failures of the steps
 * do not stop either function.
 */
#include "updater/SetAside.h"

#include "platform/pending_delete.h"
#include "updater/UpdateFiles.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fills the gap in "could " + "be deleted", so the blank belongs to the word.
const char* notUnless(bool succeeded)
{
    return succeeded ? "" : "not ";
}

} // namespace

std::optional<std::uint32_t> setAside(const std::string& folder, const std::string& name, UpdateLog& log)
{
    struct stat status;
    // lstat sees a link itself, so one that points nowhere still counts as existing and is moved
    // aside.
    if (lstat((folder + "/" + name).c_str(), &status) != 0) {
        log.write("\tFile does not exist yet.\n");
        return std::nullopt;
    }
    const std::string aside = name + UpdateFiles::asideSuffix;
    const std::string asidePath = folder + "/" + aside;
    log.write("\tFile does exist already.\n");
    log.write("\tCheck for temporary file: " + aside + "\n");
    struct stat asideStatus;
    if (lstat(asidePath.c_str(), &asideStatus) == 0) {
        log.write("\tTemporary file does also exist already.\n");
        const bool removed = unlink(asidePath.c_str()) == 0;
        log.write(std::string("\tTemporary file could ") + notUnless(removed) + "be deleted.\n");
    } else {
        log.write("\tTemporary file does not exist already.\n");
    }
    const bool renamed = platform::renameAside(folder + "/" + name, asidePath);
    log.write("\t" + name + " could " + notUnless(renamed) + "be renamed to " + aside + ".\n");
    // Listed also when the rename failed: an old copy under that name goes as well.
    const bool listed = platform::deleteAtNextStart(folder, aside);
    log.write("\t" + aside + " could " + notUnless(listed) + "be marked for deletion at system start.\n");
    // The status dates from before the rename. A link or folder has no file mode to pass on.
    if (!S_ISREG(status.st_mode))
        return std::nullopt;
    return status.st_mode & 07777;
}

void renameOwnExecutable(const std::string& folder)
{
    const std::string former = folder + "/" + UpdateFiles::formerUpdater;
    struct stat status;
    // Without a former updater there is nothing to rename or mark.
    if (lstat(former.c_str(), &status) != 0)
        return;
    const std::string aside = std::string(UpdateFiles::formerUpdater) + UpdateFiles::formerUpdaterAsideSuffix;
    platform::renameAside(former, folder + "/" + aside);
    platform::deleteAtNextStart(folder, aside);
}
