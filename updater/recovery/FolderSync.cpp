/*
 * Flushes a folder's entries through a descriptor opened just for the fsync and closed whatever
 * its result.
 */
#include "updater/recovery/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

bool syncFolder(const std::string& folder)
{
    const int opened = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0)
        return false;
    const bool synced = fsync(opened) == 0;
    close(opened);
    return synced;
}
