/*
 * Walks the folder tree and unlinks regular files with a staging name. removeStagingLeftovers
 * opens the top folder and removeIn recurses, with each step relative to an open descriptor rather
 * than a path, so a folder renamed meanwhile cannot lead it elsewhere.
 */
#include "updater/recovery/StagingLeftovers.h"

#include "updater/recovery/UpdateFiles.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// Deeper folders than this were not made by an archive we accept.
constexpr int maximumFolderDepth = 64;

// Takes over the open folder `folder`.
void removeIn(int folder, int depth)
{
    // From here closedir() closes the descriptor too; only when fdopendir fails must it be closed
    // by hand.
    DIR* listing = fdopendir(folder);
    if (!listing) {
        close(folder);
        return;
    }
    // All names are read before any is removed, so the listing is not changed while readdir walks
    // it.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    for (const std::string& name : names) {
        struct stat status;
        if (fstatat(dirfd(listing), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(status.st_mode) && depth < maximumFolderDepth) {
            // O_NOFOLLOW again, as the folder may have become a link since fstatat looked at it.
            const int inner = openat(dirfd(listing), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner >= 0)
                removeIn(inner, depth + 1);
        } else if (S_ISREG(status.st_mode) && isStagingName(name.c_str())) {
            unlinkat(dirfd(listing), name.c_str(), 0);
        }
    }
    closedir(listing);
}

} // namespace

bool isStagingName(const char* name)
{
    const std::size_t prefix = std::strlen(UpdateFiles::stagingPrefix);
    // The length is exact: prefix plus five or seven characters is no staging name.
    if (std::strncmp(name, UpdateFiles::stagingPrefix, prefix) != 0 || std::strlen(name) != prefix + 6)
        return false;
    for (const char* c = name + prefix; *c; ++c)
        if (!((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9')))
            return false;
    return true;
}

void removeStagingLeftovers(const std::string& folder)
{
    const int opened = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened >= 0)
        removeIn(opened, 0);
}
