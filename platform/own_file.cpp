/*
 * Opens files by name in a folder that is already open, accepting only regular files and not
 * following a link at the name. openOwnFile looks at the name before opening and then at the
 * opened descriptor, since the name may change hands in between. A file with further hard links is
 * swapped for a fresh one before it is written, so that the other names keep their content. That
 * fresh file is built under a temporary name and renamed into place only when complete.
 */
#include "platform/own_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {

namespace {

// A file with another name is copied before it is appended to; one larger than this was never ours.
constexpr off_t maximumCopiedSize = 16 << 20;

int openFlags(OwnFileUse use)
{
    switch (use) {
    case OwnFileUse::read:
        return O_RDONLY;
    case OwnFileUse::lock:
        return O_RDONLY | O_CREAT;
    // Readable as well, because freshCopy may have to read the old content through this
    // descriptor.
    case OwnFileUse::append:
        return O_RDWR | O_APPEND | O_CREAT;
    // No O_TRUNC: it would empty the file at once, under its other names too, before the link
    // count is known. openOwnFile truncates afterwards.
    case OwnFileUse::replace:
        return O_WRONLY | O_APPEND | O_CREAT;
    case OwnFileUse::create:
        return O_RDWR | O_CREAT | O_EXCL;
    }
    return O_RDONLY;
}

std::string kindProblem(const struct stat& status)
{
    return "it is " + fileKind(status.st_mode & S_IFMT);
}

// Gives `name` to a fresh file, with the content of the open file `old` when `withContent`; the file's other names
// keep it as it was. Synced before it takes the name: a journal among these files is relied on after a power cut.
FileDescriptor freshCopy(int folder, const std::string& name, int old, const struct stat& status, bool withContent,
                         unsigned mode, std::string& problem)
{
    // The limit applies only to appending; a replaced file's content is not copied, so its size
    // does not matter.
    if (withContent && status.st_size > maximumCopiedSize) {
        problem = "it has another name (a hard link) and is too large to be copied";
        return FileDescriptor();
    }
    std::string temporary;
    FileDescriptor fresh = createTemporaryFile(folder, temporary, mode);
    if (!fresh.valid()) {
        problem = std::strerror(errno);
        return fresh;
    }
    // Each step runs only if the one before succeeded, so after a failure the name still holds the
    // old file and only the temporary one is removed.
    if ((!withContent || copyContent(old, fresh.get())) && fsync(fresh.get()) == 0 &&
        renameat(folder, temporary.c_str(), folder, name.c_str()) == 0) {
        // The new name is an entry in the folder, so the folder is synced as well as the file.
        fsync(folder);
        return fresh;
    }
    problem = std::strerror(errno);
    unlinkat(folder, temporary.c_str(), 0);
    return FileDescriptor();
}

} // namespace

bool copyContent(int from, int to)
{
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        // Reads at its own offset, so the copy starts at the first byte wherever the position of
        // `from` stands, and does not move it.
        const ssize_t length = pread(from, buffer, sizeof buffer, offset);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            return length == 0;
        if (!writeAll(to, buffer, static_cast<std::size_t>(length)))
            return false;
        offset += length;
    }
}

bool writeAll(int file, const char* data, std::size_t length)
{
    // write may take only part: of 10 bytes with 4 written, the next round starts at the fifth
    // with 6 left.
    while (length > 0) {
        const ssize_t written = write(file, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

FileDescriptor createTemporaryFile(int folder, std::string& name, unsigned mode, const std::string& prefix)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One for each thread: saves may be made from more than one.
    static thread_local std::mt19937 random(std::random_device{}());
    // The array has 62 characters and a terminating zero, so its size is 63 and the last usable
    // index 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix;
        for (int i = 0; i < 6; ++i)
            name += letters[pick(random)];
        FileDescriptor file(openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        // Only a name already taken is worth another try; any other error would come again. `name`
        // keeps the last one tried.
        if (file.valid() || errno != EEXIST)
            return file;
    }
    return FileDescriptor();
}

OwnFile openOwnFile(int folder, const std::string& name, OwnFileUse use, unsigned mode)
{
    OwnFile file;
    struct stat status;
    // Nothing but a regular file is opened at all: opening a device can do something by itself.
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(status.st_mode)) {
            file.problem = kindProblem(status);
            return file;
        }
        if (use == OwnFileUse::create) {
            file.problem = "it exists already";
            return file;
        }
    }
    // If a FIFO has taken the name since the check, O_NONBLOCK keeps the open from waiting for its
    // other end; a link makes it fail.
    FileDescriptor opened(openat(folder, name.c_str(), openFlags(use) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
    if (!opened.valid()) {
        const int error = errno;
        // Put in its place meanwhile.
        if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(status.st_mode))
            file.problem = kindProblem(status);
        else
            file.problem = error == EEXIST ? "it exists already" : std::strerror(error);
        errno = error;
        return file;
    }
    if (fstat(opened.get(), &status) != 0) {
        file.problem = std::strerror(errno);
        return file;
    }
    // This check is on the file actually opened, so a later change of the name cannot affect it.
    if (!S_ISREG(status.st_mode)) {
        file.problem = kindProblem(status);
        return file;
    }
    // Reading and locking change no content, so further names do not matter to them.
    const bool writes = use == OwnFileUse::append || use == OwnFileUse::replace;
    if (writes && status.st_nlink > 1) {
        // The old descriptor stays open while it is copied; the assignment then closes it, and the
        // caller gets the new file.
        opened = freshCopy(folder, name, opened.get(), status, use == OwnFileUse::append, mode, file.problem);
        if (!opened.valid())
            return file;
    } else if (use == OwnFileUse::replace && ftruncate(opened.get(), 0) != 0) {
        file.problem = std::strerror(errno);
        return file;
    }
    file.descriptor = std::move(opened);
    return file;
}

bool sameFile(const struct stat& one, const struct stat& other)
{
    // Inode numbers are unique only within one device, so both must match.
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool nameHolds(int folder, const std::string& name, const struct stat& file)
{
    struct stat there;
    return fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(there, file);
}

std::string fileKind(unsigned type)
{
    switch (type) {
    case S_IFREG:
        return "a regular file";
    case S_IFDIR:
        return "a folder";
    case S_IFLNK:
        return "a symbolic link";
    case S_IFIFO:
        return "a FIFO";
    case S_IFSOCK:
        return "a socket";
    case S_IFCHR:
    case S_IFBLK:
        return "a device";
    default:
        return "not a regular file";
    }
}

} // namespace platform
