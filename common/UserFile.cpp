/*
 * Reads a user's file through a single descriptor and puts each obstacle into words. readUserFile
 * opens without waiting, judges kind and size on the descriptor, then reads into a growing buffer
 * until end of file; the first obstacle ends it with a reason in the result's error. The kind
 * texts serve failed opens as well as opened descriptors.
 */
#include "common/UserFile.h"

#include "platform/folder_walk.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("UserFile", text);
}

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString openRefusal(const QString& path, int code)
{
    // A socket, or a device without its driver, cannot be opened at all: its kind says more than the system's words.
    struct stat status;
    // This second look only picks the wording; if it fails or finds a regular file, the system's
    // text stands.
    if (code == ENXIO && ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return userFileKindRefusal(status.st_mode);
    return systemReason(code);
}

} // namespace

QString userFileKindRefusal(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return tr("It is a folder, not a file");
    if (S_ISFIFO(mode))
        return tr("It is a FIFO (a named pipe), not a file");
    if (S_ISSOCK(mode))
        return tr("It is a socket, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return tr("It is a device, not a file");
    return tr("It is not a regular file");
}

UserFileRead readUserFile(const QString& path, qint64 sizeLimit, UserFileLink link)
{
    UserFileRead read;
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait for one; O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (link == UserFileLink::Refuse ? O_NOFOLLOW : 0);
    const platform::FileDescriptor file(::open(QFile::encodeName(path).constData(), flags));
    if (file.get() < 0) {
        const int code = errno;
        // Only ENOENT counts as absence and leaves the error empty; a missing right, say, leaves
        // present true with a reason.
        read.present = code != ENOENT;
        if (code == ELOOP && link == UserFileLink::Refuse)
            read.error = tr("It is a symbolic link, not a file");
        else
            read.error = read.present ? openRefusal(path, code) : QString();
        return read;
    }
    read.present = true;
    struct stat& status = read.opened;
    if (::fstat(file.get(), &status) != 0) {
        read.error = systemReason(errno);
        return read;
    }
    if (!S_ISREG(status.st_mode)) {
        read.error = userFileKindRefusal(status.st_mode);
        return read;
    }
    const QString tooLarge = tr("It is larger than %1").arg(sizeLimitText(sizeLimit));
    if (status.st_size > sizeLimit) {
        read.error = tooLarge;
        return read;
    }
    // The file may grow while it is read: never past the limit.
    QByteArray bytes(int(status.st_size) + 1, Qt::Uninitialized);
    // The buffer holds one byte more than the reported size, so an unchanged file of 100 bytes
    // meets its end without growing.
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > sizeLimit) {
                read.error = tooLarge;
                return read;
            }
            // The cap of one byte past the limit is what exposes a file that is too large. Below
            // that cap, a file that reports 0 bytes but yields some grows from 1 to 4098.
            bytes.resize(int(qMin<qint64>(sizeLimit + 1, filled * 2 + 4096)));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, std::size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read.error = systemReason(errno);
            return read;
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > sizeLimit) {
        read.error = tooLarge;
        return read;
    }
    bytes.truncate(int(filled));
    read.bytes = bytes;
    return read;
}

QString sizeLimitText(qint64 bytes)
{
    constexpr qint64 mebibyte = qint64(1) << 20;
    // 16777216 gives "16 MiB"; 1500000 is no whole multiple and gives "1500000 bytes".
    if (bytes >= mebibyte && bytes % mebibyte == 0)
        return tr("%1 MiB").arg(bytes / mebibyte);
    return tr("%1 bytes").arg(bytes);
}
