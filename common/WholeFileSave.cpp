#include "common/WholeFileSave.h"

#include "common/SaveInPlace.h"
#include "common/SaveRefusal.h"
#include "platform/folder_walk.h"
#include "platform/own_file.h"

#include <QBuffer>
#include <QFile>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>

namespace {

std::function<void(SaveStep, const QString&)>& stepHook()
{
    static std::function<void(SaveStep, const QString&)> hook;
    return hook;
}

void reached(SaveStep step, const QString& path)
{
    if (stepHook())
        stepHook()(step, path);
}

// As many links as the system itself follows in one name.
constexpr int linksFollowed = 40;

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC;

// The name to save under: a name in an opened folder, no link.
struct SaveTarget
{
    platform::FileDescriptor folder;
    std::string name;
    bool present = false;
    struct stat status = {};
    SaveRefusal refusal;
};

// "a/b" as "a" and "b"; "b" as "." and "b"; "/b" as "/" and "b". A name ending in "/" leaves an empty last part.
std::pair<std::string, std::string> folderAndName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

SaveTarget lookAt(const QString& path)
{
    SaveTarget target;
    auto [folderPath, name] = folderAndName(QFile::encodeName(path).toStdString());
    platform::FileDescriptor folder(::open(folderPath.c_str(), folderFlags));
    for (int links = 0;; ++links) {
        if (!folder.valid()) {
            target.refusal = refusalOfError(errno);
            if (target.refusal.problem == SaveProblem::ReadOnlyFolder)
                target.refusal.problem = SaveProblem::Other; // a folder that cannot even be opened
            return target;
        }
        if (name.empty()) {
            target.refusal = {links > 0 ? SaveProblem::LinkToNonFile : SaveProblem::Folder, EISDIR, {}};
            return target;
        }
        struct stat status;
        if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            // Nothing there, or a link to a name not there yet: the save makes it as a file.
            if (errno != ENOENT) {
                target.refusal = refusalOfError(errno);
                return target;
            }
            break;
        }
        if (!S_ISLNK(status.st_mode)) {
            target.present = true;
            target.status = status;
            target.refusal.problem = problemOfKind(status.st_mode, links > 0);
            if (S_ISDIR(status.st_mode))
                target.refusal.code = EISDIR;
            // A file kept read-only is not saved over, not even by one whom the system would let.
            else if (!target.refusal.refused() &&
                     ((status.st_mode & 0222) == 0 || ::faccessat(folder.get(), name.c_str(), W_OK, AT_EACCESS) != 0))
                target.refusal = {SaveProblem::ReadOnlyFile, (status.st_mode & 0222) == 0 ? EACCES : errno, {}};
            break;
        }
        if (links == linksFollowed) {
            target.refusal = {SaveProblem::Other, ELOOP, {}};
            return target;
        }
        char link[PATH_MAX];
        const ssize_t length = ::readlinkat(folder.get(), name.c_str(), link, sizeof link);
        // No longer a link: something was put at the name since it was looked at, which is looked at again.
        if (length < 0 && errno == EINVAL)
            continue;
        if (length <= 0 || std::size_t(length) == sizeof link) {
            target.refusal = {SaveProblem::Other, length < 0 ? errno : ENAMETOOLONG, {}};
            return target;
        }
        std::tie(folderPath, name) = folderAndName(std::string(link, std::size_t(length)));
        // A link's name is taken from the folder that holds the link.
        folder = platform::FileDescriptor(::openat(folder.get(), folderPath.c_str(), folderFlags));
    }
    target.folder = std::move(folder);
    target.name = std::move(name);
    return target;
}

// Whether the new file can be given the old one's owner and group; false where the system does not allow it (a user
// who is not the owner, or not in the group), so the save is made in place.
bool ownerKept(int file, const struct stat& made, const struct stat& old, SaveRefusal& refusal)
{
    if (made.st_uid == old.st_uid && made.st_gid == old.st_gid)
        return true;
    if (::fchown(file, old.st_uid, old.st_gid) == 0)
        return true;
    if (errno != EPERM && errno != EINVAL)
        refusal = refusalOfError(errno);
    return false;
}

// Saves `data` under the target as a new file that takes the name; `inPlace` is set where it must be written in place
// instead, with nothing left behind.
SaveRefusal replaceFile(const SaveTarget& target, const QByteArray& data, const QString& path, bool& inPlace)
{
    const int folder = target.folder.get();
    // A file for a new name is made as any new file (the umask decides); one that replaces a file gets its owner,
    // group and mode, and is made private until it has them.
    std::string temporary;
    const platform::FileDescriptor file =
        platform::createTemporaryFile(folder, temporary, target.present ? 0600 : 0666, besidePrefix(target.name, "."));
    if (!file.valid())
        return refusalOfError(errno);
    struct stat made;
    if (::fstat(file.get(), &made) != 0) {
        const int code = errno;
        ::unlinkat(folder, temporary.c_str(), 0);
        return refusalOfError(code);
    }
    // Whether the new file still has its own name in the folder, and nothing else stands there.
    const auto stillOwnName = [&] { return platform::nameHolds(folder, temporary, made); };
    const auto failed = [&](const SaveRefusal& refusal) {
        if (stillOwnName())
            ::unlinkat(folder, temporary.c_str(), 0);
        return refusal;
    };
    if (target.present) {
        SaveRefusal refusal;
        if (!ownerKept(file.get(), made, target.status, refusal)) {
            inPlace = !refusal.refused();
            return failed(refusal);
        }
        // After the owner: a change of owner takes the set-id bits off.
        if (::fchmod(file.get(), target.status.st_mode & 0777) != 0 && !platform::modesNotKept(errno))
            return failed(refusalOfError(errno));
    }
    errno = 0;
    if (!platform::writeAll(file.get(), data.constData(), std::size_t(data.size())) || ::fsync(file.get()) != 0)
        return failed(refusalOfError(errno));

    // What takes the name is the file just written, whole, and still under its own name in that folder.
    struct stat written;
    if (::fstat(file.get(), &written) != 0 || written.st_size != data.size() || !stillOwnName())
        return failed({SaveProblem::Changed, 0, {}});
    reached(SaveStep::FileWritten, path);
    if (::renameat(folder, temporary.c_str(), folder, target.name.c_str()) != 0)
        return failed(refusalOfError(errno));
    ::fsync(folder);
    return {};
}

SaveRefusal save(const QString& path, const std::function<bool(QIODevice&)>& write, QIODevice::OpenMode mode)
{
    const SaveTarget target = lookAt(path);
    if (target.refusal.refused())
        return target.refusal;
    reached(SaveStep::NameLookedAt, path);

    QBuffer bytes;
    bytes.open(mode);
    if (!write(bytes))
        return {SaveProblem::Other, 0, {}};

    bool inPlace = target.present && target.status.st_nlink > 1;
    if (!inPlace) {
        const SaveRefusal replaced = replaceFile(target, bytes.data(), path, inPlace);
        if (!inPlace)
            return replaced;
    }
    return saveInPlace(target.folder.get(), target.name, target.status, bytes.data(),
                       [&path](SaveStep step) { reached(step, path); });
}

} // namespace

void setSaveStepHook(std::function<void(SaveStep, const QString&)> hook)
{
    stepHook() = std::move(hook);
}

QString saveWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write, QIODevice::OpenMode mode,
                      SaveName name)
{
    return saveRefusalText(path, save(path, write, mode), name);
}
