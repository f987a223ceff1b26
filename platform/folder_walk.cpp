/*
 * Walks down a relative name with one openat for each folder, so that the caller ends up with a
 * descriptor and not with a path that could lead elsewhere later. The reach and make functions are
 * forms of one walk, which differ in whether missing folders are made and whether the last
 * component is opened or left as a name. When a step fails, errno is kept from that step, and the
 * ReachedName tells a missing folder from one that bars the way.
 */
#include "platform/folder_walk.h"

#include "platform/pending_delete.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {

FileDescriptor::~FileDescriptor()
{
    if (fd >= 0)
        close(fd);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // The swap leaves the old descriptor with `other`, whose destructor closes it; in walk this
    // closes each folder once the next one is open.
    std::swap(fd, other.fd);
    return *this;
}

namespace {

// Opens the folder `component` in `current` without following a link; with `made`, makes it first where it is
// missing (0755 whatever the umask, where the file system keeps modes) and adds `name` to `made`.
int openFolder(int current, const std::string& component, const std::string& name, std::vector<std::string>* made)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int opened = openat(current, component.c_str(), flags);
    if (opened >= 0 || errno != ENOENT || !made)
        return opened;
    // EEXIST means somebody else made the folder since the first try: it is opened under the same
    // flags but not listed in `made`.
    if (mkdirat(current, component.c_str(), 0755) != 0)
        return errno == EEXIST ? openat(current, component.c_str(), flags) : -1;
    // Listed before it is opened, so the caller learns of the folder even when a later step fails.
    made->push_back(name);
    const int created = openat(current, component.c_str(), flags);
    if (created >= 0 && fchmod(created, 0755) != 0 && !modesNotKept(errno)) {
        close(created);
        return -1;
    }
    return created;
}

// With `folderItself`, the last component is a folder to open (or make) as well, and `last` stays empty.
ReachedName walk(int folder, const std::string& relative, std::vector<std::string>* made, bool folderItself)
{
    ReachedName reached;
    if (!isPlainRelativeName(relative)) {
        errno = EINVAL;
        return reached;
    }
    // A duplicate, because the walk closes `current` as it goes on and the caller's descriptor
    // must stay open.
    FileDescriptor current(fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!current.valid())
        return reached;
    // For "a/b/c" the loop opens "a" and then "b" and leaves "c" as the last name; with
    // folderItself it opens "c" too.
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = relative.find('/', start);
        if (slash == std::string::npos && !folderItself)
            break;
        const std::size_t end = slash == std::string::npos ? relative.size() : slash;
        const std::string component = relative.substr(start, end - start);
        FileDescriptor next(openFolder(current.get(), component, relative.substr(0, end), made));
        if (!next.valid()) {
            const int error = errno;
            struct stat status;
            // Looks at what stands there without following it: nothing means missing, while a
            // link, a file or a folder that cannot be opened bars the way. The call may change
            // errno, hence the copy.
            if (fstatat(current.get(), component.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
                reached.way = ReachedName::Way::missing;
            } else {
                reached.barredAt = relative.substr(0, end);
                reached.barredByLink = S_ISLNK(status.st_mode);
            }
            errno = error;
            return reached;
        }
        current = std::move(next);
        if (slash == std::string::npos) {
            start = relative.size();
            break;
        }
        start = slash + 1;
    }
    reached.way = ReachedName::Way::open;
    reached.parent = std::move(current);
    reached.last = relative.substr(start);
    return reached;
}

} // namespace

bool modesNotKept(int error)
{
    return error == ENOSYS || error == EPERM || error == EOPNOTSUPP;
}

ReachedName reachName(int folder, const std::string& relative)
{
    return walk(folder, relative, nullptr, false);
}

ReachedName reachMakingFolders(int folder, const std::string& relative, std::vector<std::string>& made)
{
    return walk(folder, relative, &made, false);
}

ReachedName makeFolders(int folder, const std::string& relative, std::vector<std::string>& made)
{
    return walk(folder, relative, &made, true);
}

ReachedName reachFolder(int folder, const std::string& relative)
{
    return walk(folder, relative, nullptr, true);
}

unsigned typeBelow(int folder, const std::string& relative)
{
    const ReachedName reached = reachName(folder, relative);
    struct stat status;
    if (reached.way != ReachedName::Way::open ||
        fstatat(reached.parent.get(), reached.last.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return 0;
    return status.st_mode & S_IFMT;
}

} // namespace platform
