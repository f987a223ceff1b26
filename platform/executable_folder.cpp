/*
 * Reads the link and cuts its target at the last slash; every failure gives an empty path and a
 * reason.
 */
#include "platform/executable_folder.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

namespace platform {

ExecutableFolder findExecutableFolder(const std::string& link)
{
    char target[PATH_MAX];
    errno = 0;
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    if (length < 0)
        return {{}, link + " cannot be read: " + std::strerror(errno)};
    // readlink cuts a long target without an error, so a full buffer may hold only part of the
    // path.
    if (length == 0 || length == static_cast<ssize_t>(sizeof target))
        return {{}, link + " does not name a file the system can reach"};
    const std::string path(target, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (path.front() != '/' || slash == std::string::npos)
        return {{}, link + " names " + path + ", which is no absolute path"};
    // "/opt/app/run" gives "/opt/app"; "/run" has its slash at 0 and gives "/", not an empty text.
    return {slash == 0 ? std::string("/") : path.substr(0, slash), {}};
}

std::string executableFolder(const std::string& link)
{
    return findExecutableFolder(link).path;
}

} // namespace platform
