#include "common/SaveInPlace.h"

#include "platform/folder_walk.h"
#include "platform/own_file.h"

#include <QFile>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

bool writeAllAt(int file, const char* data, std::size_t length, off_t offset)
{
    while (length > 0) {
        const ssize_t written = ::pwrite(file, data, length, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        length -= std::size_t(written);
        offset += written;
    }
    return true;
}

SaveRefusal changed()
{
    return {SaveProblem::Changed, 0, {}};
}

} // namespace

std::string besidePrefix(const std::string& name, const std::string& suffix)
{
    const std::size_t longest = NAME_MAX - 6 - suffix.size();
    std::size_t length = std::min(name.size(), longest);
    while (length < name.size() && length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return name.substr(0, length) + suffix;
}

SaveRefusal saveInPlace(int folder, const std::string& name, const struct stat& looked, const QByteArray& data,
                        const std::function<void(SaveStep)>& reached)
{
    // Taken as a place first: opening a device put at the name meanwhile could do something by itself. Only the file
    // looked at is opened for writing, and through the place taken, so nothing can stand in for it.
    const platform::FileDescriptor place(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat now;
    if (!place.valid())
        return errno == ENOENT || errno == ELOOP ? changed() : refusalOfError(errno);
    if (::fstat(place.get(), &now) != 0 || !S_ISREG(now.st_mode) || !platform::sameFile(now, looked))
        return changed();
    const std::string reopened = "/proc/self/fd/" + std::to_string(place.get());
    const platform::FileDescriptor file(::open(reopened.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) {
        const int code = errno;
        return code == EACCES || code == EPERM || code == EROFS ? SaveRefusal{SaveProblem::ReadOnlyFile, code, {}}
                                                                : refusalOfError(code);
    }
    if (::fstat(file.get(), &now) != 0 || !platform::sameFile(now, looked))
        return changed();

    std::string copyName;
    const platform::FileDescriptor copy =
        platform::createTemporaryFile(folder, copyName, 0600, besidePrefix(name, ".old-"));
    struct stat copyStatus;
    if (!copy.valid() || ::fstat(copy.get(), &copyStatus) != 0)
        return refusalOfError(errno);
    const auto dropCopy = [&] {
        if (platform::nameHolds(folder, copyName, copyStatus))
            ::unlinkat(folder, copyName.c_str(), 0);
        ::fsync(folder);
    };
    // Both descriptors stand at their start, and the file stays there: it is written only at given places.
    struct stat copied;
    if (!platform::copyContent(file.get(), copy.get()) || ::fsync(copy.get()) != 0 ||
        ::fstat(copy.get(), &copied) != 0) {
        const int code = errno;
        dropCopy();
        return refusalOfError(code);
    }
    // The copy is the file's as far as the system allows, so its owner can read it as they could the file.
    if (::fchown(copy.get(), looked.st_uid, looked.st_gid) == 0)
        ::fchmod(copy.get(), looked.st_mode & 0777);
    ::fsync(folder);
    reached(SaveStep::CopyKept);

    errno = 0;
    if (!writeAllAt(file.get(), data.constData(), std::size_t(data.size()), 0) ||
        ::ftruncate(file.get(), data.size()) != 0 || ::fsync(file.get()) != 0) {
        SaveRefusal refusal = refusalOfError(errno);
        // The old contents fit where they were: what is written back was the file's before.
        if (platform::copyContent(copy.get(), file.get()) && ::ftruncate(file.get(), copied.st_size) == 0 &&
            ::fsync(file.get()) == 0)
            dropCopy();
        else
            refusal.keptCopy = QFile::decodeName(QByteArray::fromStdString(copyName));
        return refusal;
    }
    reached(SaveStep::WrittenInPlace);
    dropCopy();
    return {};
}
