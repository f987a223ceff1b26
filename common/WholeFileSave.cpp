#include "common/WholeFileSave.h"

#include "common/UserFile.h"
#include "platform/folder_walk.h"
#include "platform/own_file.h"

#include <QBuffer>
#include <QCoreApplication>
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

QString tr(const char* text)
{
    return QCoreApplication::translate("UserFile", text);
}

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code != 0 ? code : EIO));
}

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
    QString refusal;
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
            target.refusal = systemReason(errno);
            return target;
        }
        if (name.empty()) {
            target.refusal = userFileKindRefusal(S_IFDIR);
            return target;
        }
        struct stat status;
        if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            // Nothing there, or a link to a name not there yet: the save makes it as a file.
            if (errno != ENOENT) {
                target.refusal = systemReason(errno);
                return target;
            }
            break;
        }
        if (!S_ISLNK(status.st_mode)) {
            target.present = true;
            target.status = status;
            target.refusal = userFileKindRefusal(status.st_mode);
            if (target.refusal.isEmpty() && ::faccessat(folder.get(), name.c_str(), W_OK, AT_EACCESS) != 0)
                target.refusal = systemReason(errno); // a file kept read-only is not saved over
            break;
        }
        if (links == linksFollowed) {
            target.refusal = systemReason(ELOOP);
            return target;
        }
        char link[PATH_MAX];
        const ssize_t length = ::readlinkat(folder.get(), name.c_str(), link, sizeof link);
        if (length <= 0 || std::size_t(length) == sizeof link) {
            target.refusal = systemReason(length < 0 ? errno : ENAMETOOLONG);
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

// The new file's name: the name it is for, a dot and six letters or digits, cut short to stay a name the system takes
// (never inside a character of several bytes).
std::string temporaryPrefix(const std::string& name)
{
    constexpr std::size_t longest = NAME_MAX - 8;
    std::size_t length = std::min(name.size(), longest);
    while (length < name.size() && length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return name.substr(0, length) + ".";
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

void setSaveStepHook(std::function<void(SaveStep, const QString&)> hook)
{
    stepHook() = std::move(hook);
}

QString saveWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write, QIODevice::OpenMode mode)
{
    const SaveTarget target = lookAt(path);
    if (!target.refusal.isEmpty())
        return target.refusal;
    const int folder = target.folder.get();
    reached(SaveStep::NameLookedAt, path);

    QBuffer bytes;
    bytes.open(mode);
    if (!write(bytes))
        return tr("The file's contents could not be made");

    // A file for a new name is made as any new file (the umask decides); one that replaces a file gets its mode, and
    // is made private until it has it.
    std::string temporary;
    const platform::FileDescriptor file =
        platform::createTemporaryFile(folder, temporary, target.present ? 0600 : 0666, temporaryPrefix(target.name));
    if (!file.valid())
        return systemReason(errno);
    struct stat made;
    if (::fstat(file.get(), &made) != 0) {
        const int code = errno;
        ::unlinkat(folder, temporary.c_str(), 0);
        return systemReason(code);
    }
    // Whether the new file still has its own name in the folder, and nothing else stands there.
    const auto stillOwnName = [&] {
        struct stat there;
        return ::fstatat(folder, temporary.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(there, made);
    };
    const auto failed = [&](const QString& reason) {
        if (stillOwnName())
            ::unlinkat(folder, temporary.c_str(), 0);
        return reason;
    };
    if (target.present && ::fchmod(file.get(), target.status.st_mode & 0777) != 0 && !platform::modesNotKept(errno))
        return failed(systemReason(errno));
    const QByteArray& data = bytes.data();
    errno = 0;
    if (!platform::writeAll(file.get(), data.constData(), std::size_t(data.size())) || ::fsync(file.get()) != 0)
        return failed(systemReason(errno));

    // What takes the name is the file just written, whole, and still under its own name in that folder.
    struct stat written;
    if (::fstat(file.get(), &written) != 0 || written.st_size != data.size() || !stillOwnName())
        return failed(tr("The new file was changed by something else before it could take the name"));
    reached(SaveStep::FileWritten, path);
    if (::renameat(folder, temporary.c_str(), folder, target.name.c_str()) != 0)
        return failed(systemReason(errno));
    ::fsync(folder);
    return QString();
}
