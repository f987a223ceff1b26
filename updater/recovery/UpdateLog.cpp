#include "updater/recovery/UpdateLog.h"

#include "updater/recovery/PosixFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

UpdateLog::UpdateLog(const std::string& path, Mode mode)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const platform::FileDescriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Never through a link, never waiting on a FIFO.
    platform::FileDescriptor opened(directory.valid() ? openat(directory.get(), path.c_str() + slash + 1,
                                                               O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK |
                                                                   O_CLOEXEC | (mode == Mode::replace ? O_TRUNC : 0),
                                                               0644)
                                                      : -1);
    struct stat status;
    if (!opened.valid())
        failed = std::strerror(errno);
    else if (fstat(opened.get(), &status) != 0 || !S_ISREG(status.st_mode))
        failed = "it is not a regular file";
    else
        file = std::move(opened);
}

void UpdateLog::write(const std::string& text)
{
    if (!file.valid() || !failed.empty())
        return;
    struct stat status;
    if (fstat(file.get(), &status) != 0) {
        failed = std::strerror(errno);
        return;
    }
    errno = 0;
    if (writeAll(file.get(), text.data(), text.size()))
        return;
    failed = std::strerror(errno != 0 ? errno : EIO);
    // A message cut short is taken back.
    if (ftruncate(file.get(), status.st_size) != 0)
        failed += "; a message may be cut short";
}
