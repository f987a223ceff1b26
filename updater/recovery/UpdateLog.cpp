/*
 * Opens the log once, on construction; the first error, there or in a write, is kept in `failed`,
 * and every later write then returns without touching the file.
 */
#include "updater/recovery/UpdateLog.h"

#include "platform/own_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

UpdateLog::UpdateLog(const std::string& path, Mode mode)
{
    // For "a.txt" the folder is "." and npos + 1 wraps to 0, so the whole path is the name;
    // "/a.txt" gives "/" and "a.txt".
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const platform::FileDescriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) {
        failed = std::strerror(errno);
        return;
    }
    platform::OwnFile opened =
        platform::openOwnFile(directory.get(), path.substr(slash + 1),
                              mode == Mode::replace ? platform::OwnFileUse::replace : platform::OwnFileUse::append);
    if (opened.descriptor.valid())
        file = std::move(opened.descriptor);
    else
        failed = opened.problem;
}

void UpdateLog::write(const std::string& text)
{
    if (!file.valid() || !failed.empty())
        return;
    // The size before the message is what a failed write is cut back to.
    struct stat status;
    if (fstat(file.get(), &status) != 0) {
        failed = std::strerror(errno);
        return;
    }
    // Cleared so that a failure that sets no errno is told as EIO, not as an older error.
    errno = 0;
    if (platform::writeAll(file.get(), text.data(), text.size()))
        return;
    failed = std::strerror(errno != 0 ? errno : EIO);
    // A message cut short is taken back.
    if (ftruncate(file.get(), status.st_size) != 0)
        failed += "; a message may be cut short";
}
