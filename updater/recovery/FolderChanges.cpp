/*
 * Tries the rename that never replaces, falling back to a checked plain one where the file system
 * refuses it.
 */
#include "updater/recovery/FolderChanges.h"

#include <cerrno>

bool FolderChanges::renameToFreeName(const FolderFiles& files, const std::string& from, const std::string& to) const
{
    if (renameAside ? renameAside(files.path(from), files.path(to)) : files.renameAside(from, to))
        return true;
    // A taken name's EEXIST ends here, so nothing gets replaced.
    if (!refusedByTheFileSystem(errno))
        return false;
    if (files.exists(to)) {
        errno = EEXIST;
        return false;
    }
    return renameFile(files, from, to);
}
