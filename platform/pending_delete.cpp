/*
 * Keeps a folder's list of leftover names and later removes what it names. Adding appends one line
 * per name that passes isLeftoverName; processing reads the list back, puts each line to the same
 * test, removes what passes and then unlinks the list. A line that came into the list some other
 * way is thus held to the same rule. Removal works from folder descriptors and single components,
 * so links are taken away rather than followed.
 */
#include "platform/pending_delete.h"

#include "platform/folder_walk.h"
#include "platform/own_file.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {

const char* const pendingDeleteListName = "pendingDeletes.txt";

namespace {

// A list longer than this was not written by us; its first part is still processed.
constexpr std::size_t maximumListSize = 1 << 20;

// The size test comes first because the subtraction would wrap for a text shorter than the ending.
bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> components(const std::string& name)
{
    // Starting with one empty part makes a leading, doubled or trailing slash show up as an empty
    // part: "a//b" gives "a", "", "b". isPlainRelativeName relies on this to refuse absolute paths
    // and the empty name.
    std::vector<std::string> parts(1);
    for (const char c : name) {
        if (c == '/')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Deeper folders than this were not set aside by us; they stay.
constexpr int maximumFolderDepth = 64;

// Removes everything in the folder `name` below `parent`, then the folder; a link inside is removed itself, never
// followed. False when something stayed.
bool removeFolder(int parent, const std::string& name, int depth)
{
    // The folder named by the caller has depth 0, so depths 0 to 64 are entered. One at 65 is
    // refused, and the folders above it then stay too.
    if (depth > maximumFolderDepth)
        return false;
    const int opened = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0)
        return false;
    // On success the listing owns the descriptor and closedir closes it; only after a failure is
    // it still ours to close.
    DIR* listing = fdopendir(opened);
    if (!listing) {
        close(opened);
        return false;
    }
    // All names are gathered before the first removal, since what readdir returns for a folder
    // changed while it is read is not specified.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
        const std::string child = entry->d_name;
        if (child != "." && child != "..")
            names.push_back(child);
    }
    bool emptied = true;
    for (const std::string& child : names) {
        struct stat status;
        // An entry that cannot be looked at is passed over; if it still exists, removing the
        // folder at the end fails and reports it.
        if (fstatat(dirfd(listing), child.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // The removal stands left of "&& emptied", so one entry that stays does not keep the
        // others from being tried.
        if (S_ISDIR(status.st_mode))
            emptied = removeFolder(dirfd(listing), child, depth + 1) && emptied;
        else
            emptied = unlinkat(dirfd(listing), child.c_str(), 0) == 0 && emptied;
    }
    closedir(listing);
    return emptied && unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

std::string readList(int folder)
{
    const OwnFile list = openOwnFile(folder, pendingDeleteListName, OwnFileUse::read);
    if (!list.descriptor.valid())
        return {};
    std::string text;
    char buffer[4096];
    ssize_t length;
    while (text.size() < maximumListSize && (length = read(list.descriptor.get(), buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(length));
    return text;
}

} // namespace

unsigned removeAsItself(int folder, const std::string& name)
{
    const ReachedName reached = reachName(folder, name);
    struct stat status;
    if (reached.way != ReachedName::Way::open ||
        fstatat(reached.parent.get(), reached.last.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return 0;
    // The look did not follow links, so a link to a folder counts as a link and is unlinked here,
    // its target untouched.
    const bool removed = S_ISDIR(status.st_mode) ? removeFolder(reached.parent.get(), reached.last, 0)
                                                 : unlinkat(reached.parent.get(), reached.last.c_str(), 0) == 0;
    return removed ? status.st_mode & S_IFMT : 0;
}

bool isLeftoverName(const std::string& name)
{
    // Both endings are needed because case counts: "app_oldTmp" does not end in "_tmp". "app_tmp/"
    // is refused, as its last character is the slash.
    return (endsWith(name, "_tmp") || endsWith(name, "_oldTmp")) && isPlainRelativeName(name);
}

bool isPlainRelativeName(const std::string& name)
{
    // A line break in a name would make two lines of the list. Without the cast, UTF-8 bytes from
    // 0x80 up would be negative where char is signed, and be refused as control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    for (const std::string& part : components(name))
        if (part.empty() || part == "." || part == "..")
            return false;
    return true;
}

bool deleteAtNextStart(const std::string& folder, const std::string& name)
{
    // The test is made here as well because the overload for several names skips a refused one and
    // can still return true.
    return isLeftoverName(name) && deleteAtNextStart(folder, std::vector<std::string>{name});
}

bool deleteAtNextStart(const std::string& folder, const std::vector<std::string>& names)
{
    std::string lines;
    for (const std::string& name : names)
        if (isLeftoverName(name))
            lines += name + '\n';
    FileDescriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid())
        return false;
    const OwnFile list = openOwnFile(directory.get(), pendingDeleteListName, OwnFileUse::append);
    struct stat status;
    if (!list.descriptor.valid() || fstat(list.descriptor.get(), &status) != 0)
        return false;
    // Whole lines or none: a line cut short by a full disk could name something else.
    if (write(list.descriptor.get(), lines.data(), lines.size()) == static_cast<ssize_t>(lines.size()))
        return true;
    // Cutting back to the size taken before the write drops a partial line. The cut may change
    // errno, so the value from after the write is put back.
    const int error = errno;
    if (ftruncate(list.descriptor.get(), status.st_size) == 0)
        errno = error;
    return false;
}

void processPendingDeletes(const std::string& folder)
{
    FileDescriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid())
        return;
    const std::string list = readList(directory.get());
    std::size_t start = 0;
    while (start < list.size()) {
        // A last line without its line break still counts: in "a_tmp\nb_tmp" the second search
        // finds nothing, end becomes 11 and start 12, which ends the loop.
        std::size_t end = list.find('\n', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string name = list.substr(start, end - start);
        if (isLeftoverName(name))
            removeAsItself(directory.get(), name);
        start = end + 1;
    }
    struct stat status;
    // A link in the list's place is removed itself; a folder of that name stays. The list goes
    // even if a removal failed, so such a name must be added again to be retried.
    if (fstatat(directory.get(), pendingDeleteListName, &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(status.st_mode))
        unlinkat(directory.get(), pendingDeleteListName, 0);
}

bool renameAside(const std::string& from, const std::string& to)
{
    // The kernel checks for `to` and renames in one step, so no other program can create `to` in
    // between.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link fails on an existing name just the same (files only).
    if (link(from.c_str(), to.c_str()) != 0)
        return false;
    // If the old name cannot be removed, the new one is taken back, so that the file does not keep
    // two names; errno still tells of the first failure.
    if (unlink(from.c_str()) != 0) {
        const int error = errno;
        unlink(to.c_str());
        errno = error;
        return false;
    }
    return true;
}

} // namespace platform
