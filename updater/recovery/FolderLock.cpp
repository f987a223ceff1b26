#include "updater/recovery/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FolderLock::FolderLock(const std::string& folder, Wait wait)
    // Closed on exec, so that a program started while it is held does not hold it too.
    : fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (fd < 0)
        return;
    int result;
    do
        result = flock(fd, LOCK_EX | (wait == Wait::no ? LOCK_NB : 0));
    while (result != 0 && errno == EINTR);
    isHeld = result == 0;
}

FolderLock::~FolderLock()
{
    if (fd >= 0)
        close(fd);
}
