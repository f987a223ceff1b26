#include "platform/process_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <memory>

namespace platform {
namespace {

// Reads a small file of /proc/<pid>/ relative to that process's folder; empty when it cannot be read (the process
// ended meanwhile, or it belongs to another user).
std::string readSmallFile(int folder, const char* name)
{
    const int fd = openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[512];
    const ssize_t length = read(fd, buffer, sizeof buffer);
    close(fd);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

// The state letter of /proc/<pid>/stat: the field after the command name, which itself may hold ") " and blanks.
char processState(int folder)
{
    const std::string stat = readSmallFile(folder, "stat");
    const std::size_t end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() ? stat[end + 2] : '?';
}

std::string commandName(int folder)
{
    std::string name = readSmallFile(folder, "comm");
    if (!name.empty() && name.back() == '\n')
        name.pop_back();
    return name;
}

std::string executableFileName(int folder)
{
    char target[4096];
    const ssize_t length = readlinkat(folder, "exe", target, sizeof target - 1);
    if (length <= 0)
        return {};
    const std::string path(target, static_cast<std::size_t>(length));
    return path.substr(path.rfind('/') + 1);
}

// The kernel keeps at most 15 characters of a command name: one of that length may be the start of a longer name.
constexpr std::size_t longestWholeCommandName = 14;

bool isProcessFolder(const char* name)
{
    if (!*name)
        return false;
    for (const char* c = name; *c; ++c)
        if (!std::isdigit(static_cast<unsigned char>(*c)))
            return false;
    return true;
}

} // namespace

bool isProcessRunning(const std::string& name)
{
    if (name.empty())
        return false;
    const std::unique_ptr<DIR, int (*)(DIR*)> processes(opendir("/proc"), &closedir);
    if (!processes)
        return false;
    while (const dirent* entry = readdir(processes.get())) {
        if (!isProcessFolder(entry->d_name))
            continue;
        const int folder = openat(dirfd(processes.get()), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            continue;
        const bool named = (name.size() <= longestWholeCommandName && commandName(folder) == name) ||
                           executableFileName(folder) == name;
        const char state = named ? processState(folder) : '?';
        close(folder);
        if (named && state != 'Z' && state != 'X' && state != '?')
            return true;
    }
    return false;
}

} // namespace platform
