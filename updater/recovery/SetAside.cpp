#include "updater/recovery/SetAside.h"

#include "platform/pending_delete.h"
#include "updater/recovery/FolderSync.h"
#include "updater/recovery/UpdateFiles.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Errors of a file system, or of a file, that takes no hard link.
bool linksRefused(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// `to` names the file `from` names, which keeps its name where the file system allows; `to` never replaced.
bool saveCopy(const std::string& from, const std::string& to, const FolderChanges& changes)
{
    if (changes.linkFile(from, to))
        return syncFolder(to.substr(0, to.rfind('/')));
    return linksRefused(errno) && platform::renameAside(from, to);
}

} // namespace

std::string setAsideFrom(const std::string& name)
{
    const std::string suffix = UpdateFiles::asideSuffix;
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
        name[name.size() - suffix.size() - 1] != '/')
        return name.substr(0, name.size() - suffix.size());
    if (name == std::string(UpdateFiles::formerUpdater) + UpdateFiles::formerUpdaterAsideSuffix)
        return UpdateFiles::formerUpdater;
    return {};
}

SetAsideResult setAside(const std::string& folder, const std::string& name, UpdateLog& log,
                        const FolderChanges& changes)
{
    SetAsideResult result;
    struct stat status;
    if (lstat((folder + "/" + name).c_str(), &status) != 0) {
        log.write("\tFile does not exist yet.\n");
        return result;
    }
    result.existed = true;
    result.aside = name + UpdateFiles::asideSuffix;
    const std::string asidePath = folder + "/" + result.aside;
    log.write("\tFile does exist already.\n");
    log.write("\tCheck for temporary file: " + result.aside + "\n");
    struct stat asideStatus;
    if (lstat(asidePath.c_str(), &asideStatus) == 0) {
        log.write("\tTemporary file does also exist already.\n");
        const bool removed = unlink(asidePath.c_str()) == 0;
        log.write(std::string("\tTemporary file could ") + notUnless(removed) + "be deleted.\n");
    } else {
        log.write("\tTemporary file does not exist already.\n");
    }
    result.saved = saveCopy(folder + "/" + name, asidePath, changes);
    log.write("\t" + name + " could " + notUnless(result.saved) + "be renamed to " + result.aside + ".\n");
    return result;
}

void markForDeletion(const std::string& folder, const std::vector<std::string>& asides, UpdateLog& log)
{
    const bool written = platform::deleteAtNextStart(folder, asides);
    for (const std::string& aside : asides) {
        const bool listed = written && platform::isLeftoverName(aside);
        log.write("\t" + aside + " could " + notUnless(listed) + "be marked for deletion at system start.\n");
    }
}

void renameOwnExecutable(const std::string& folder)
{
    const std::string former = folder + "/" + UpdateFiles::formerUpdater;
    struct stat status;
    if (lstat(former.c_str(), &status) != 0)
        return;
    const std::string aside = std::string(UpdateFiles::formerUpdater) + UpdateFiles::formerUpdaterAsideSuffix;
    platform::renameAside(former, folder + "/" + aside);
    platform::deleteAtNextStart(folder, aside);
}
