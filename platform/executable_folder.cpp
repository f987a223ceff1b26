#include "platform/executable_folder.h"

#include <climits>
#include <unistd.h>

namespace platform {

std::string executableFolder(const std::string& link)
{
    char target[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof target))
        return {};
    const std::string path(target, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (path.front() != '/' || slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace platform
