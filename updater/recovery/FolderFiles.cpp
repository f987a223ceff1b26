/*
 * Acts on names below one open folder by walking to a name's parent first, then giving the last
 * component to an *at call on that parent. The walk's result holds the parent open until the call
 * is made. reach() turns a failed walk into errno, so callers can return false or -1 with the
 * reason left in place. Operations on two names share onBoth() and differ in the lambda they hand
 * it.
 */
#include "updater/recovery/FolderFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

using platform::ReachedName;

namespace {

// The way to a name, open; errno set when it is not.
ReachedName reach(int folder, const std::string& name)
{
    ReachedName reached = platform::reachName(folder, name);
    // For "a/b", a missing "a" gives ENOENT, a link at "a" ELOOP, and a plain file at "a" ENOTDIR.
    if (reached.way == ReachedName::Way::missing)
        errno = ENOENT;
    else if (reached.way == ReachedName::Way::barred)
        errno = reached.barredByLink ? ELOOP : ENOTDIR;
    return reached;
}

bool wayOpen(const ReachedName& reached)
{
    return reached.way == ReachedName::Way::open;
}

} // namespace

// The member is declared before the descriptor, so it is filled first; the parameter of the same
// name has been moved from by then, hence this->folder. A failed open shows in isOpen().
FolderFiles::FolderFiles(std::string folder)
    : folder(std::move(folder)), descriptor(::open(this->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

unsigned FolderFiles::type(const std::string& name) const
{
    return platform::typeBelow(fd(), name);
}

bool FolderFiles::sameFile(const std::string& one, const std::string& other) const
{
    const ReachedName first = reach(fd(), one);
    const ReachedName second = reach(fd(), other);
    struct stat firstStatus;
    struct stat secondStatus;
    // Inode numbers are unique only within one device, so both are compared. Two hard links to a
    // file match; a symbolic link and its target do not.
    return wayOpen(first) && wayOpen(second) &&
           fstatat(first.parent.get(), first.last.c_str(), &firstStatus, AT_SYMLINK_NOFOLLOW) == 0 &&
           fstatat(second.parent.get(), second.last.c_str(), &secondStatus, AT_SYMLINK_NOFOLLOW) == 0 &&
           firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}

namespace {

// Reaches both names and hands their folders and last components to `change`; false when a way is not open.
template <typename Change> bool onBoth(int folder, const std::string& from, const std::string& to, Change change)
{
    const ReachedName source = reach(folder, from);
    // Returning before the second walk keeps errno about the source.
    if (!wayOpen(source))
        return false;
    const ReachedName target = reach(folder, to);
    return wayOpen(target) &&
           change(source.parent.get(), source.last.c_str(), target.parent.get(), target.last.c_str());
}

} // namespace

bool FolderFiles::rename(const std::string& from, const std::string& to) const
{
    return onBoth(fd(), from, to, [](int fromFolder, const char* fromName, int toFolder, const char* toName) {
        return renameat(fromFolder, fromName, toFolder, toName) == 0;
    });
}

bool FolderFiles::renameAside(const std::string& from, const std::string& to) const
{
    return onBoth(fd(), from, to, [](int fromFolder, const char* fromName, int toFolder, const char* toName) {
        if (renameat2(fromFolder, fromName, toFolder, toName, RENAME_NOREPLACE) == 0)
            return true;
        // EEXIST is not among the refusals, so a taken name fails here with errno intact.
        if (!refusedByTheFileSystem(errno))
            return false;
        // A file system without the flag: a hard link fails on an existing name just the same (files only).
        if (linkat(fromFolder, fromName, toFolder, toName, 0) != 0)
            return false;
        // Both names exist at this point. When the old one cannot be removed, the new one is taken
        // back, and errno is saved because that second unlinkat may overwrite it.
        if (unlinkat(fromFolder, fromName, 0) != 0) {
            const int error = errno;
            unlinkat(toFolder, toName, 0);
            errno = error;
            return false;
        }
        return true;
    });
}

bool FolderFiles::link(const std::string& from, const std::string& to) const
{
    return onBoth(fd(), from, to, [](int fromFolder, const char* fromName, int toFolder, const char* toName) {
        return linkat(fromFolder, fromName, toFolder, toName, 0) == 0;
    });
}

bool FolderFiles::remove(const std::string& name) const
{
    const ReachedName reached = reach(fd(), name);
    return wayOpen(reached) && unlinkat(reached.parent.get(), reached.last.c_str(), 0) == 0;
}

bool FolderFiles::removeFolder(const std::string& name) const
{
    const ReachedName reached = reach(fd(), name);
    // AT_REMOVEDIR takes only an empty folder; one with entries fails and stays.
    return wayOpen(reached) && unlinkat(reached.parent.get(), reached.last.c_str(), AT_REMOVEDIR) == 0;
}

bool FolderFiles::syncParentOf(const std::string& name) const
{
    const ReachedName reached = reach(fd(), name);
    return wayOpen(reached) && fsync(reached.parent.get()) == 0;
}

int FolderFiles::open(const std::string& name, int flags, unsigned mode) const
{
    const ReachedName reached = reach(fd(), name);
    if (!wayOpen(reached))
        return -1;
    // The walk covers only the way to the name; O_NOFOLLOW makes a link as the last component fail
    // too.
    return openat(reached.parent.get(), reached.last.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

std::string FolderFiles::barredAt(const std::string& name) const
{
    const ReachedName reached = platform::reachName(fd(), name);
    if (reached.way != ReachedName::Way::barred)
        return {};
    // A name that is not a plain relative one is barred by itself.
    return reached.barredAt.empty() ? name : reached.barredAt;
}

// EEXIST, ENOENT and EACCES are left out: on those, callers give up instead of trying another way,
// which keeps a taken name from being renamed over.
bool refusedByTheFileSystem(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL || error == EXDEV ||
           error == EMLINK;
}
