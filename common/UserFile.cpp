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

QString kindRefusal(mode_t mode)
{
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

} // namespace

QString userFileRefusal(const QString& path, bool* present)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        const int code = errno;
        if (present)
            *present = false;
        // Nothing there, or a link to a name not yet there: a write creates it as a file.
        return code == ENOENT ? QString() : systemReason(code);
    }
    if (present)
        *present = true;
    return S_ISREG(status.st_mode) ? QString() : kindRefusal(status.st_mode);
}

UserFileRead readUserFile(const QString& path, qint64 sizeLimit)
{
    UserFileRead read;
    // Looked at before opening: opening a device can do something of its own.
    read.error = userFileRefusal(path, &read.present);
    if (!read.present || !read.error.isEmpty())
        return read;
    const platform::FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        const int code = errno;
        read.present = code != ENOENT;
        read.error = read.present ? systemReason(code) : QString();
        return read;
    }
    struct stat status;
    if (::fstat(file.get(), &status) != 0) {
        read.error = systemReason(errno);
        return read;
    }
    if (!S_ISREG(status.st_mode)) {
        read.error = kindRefusal(status.st_mode);
        return read;
    }
    const QString tooLarge = tr("It is larger than %1").arg(sizeLimitText(sizeLimit));
    if (status.st_size > sizeLimit) {
        read.error = tooLarge;
        return read;
    }
    // The file may grow while it is read: never past the limit.
    QByteArray bytes(int(status.st_size) + 1, Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > sizeLimit) {
                read.error = tooLarge;
                return read;
            }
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
    if (bytes >= mebibyte && bytes % mebibyte == 0)
        return tr("%1 MiB").arg(bytes / mebibyte);
    return tr("%1 bytes").arg(bytes);
}
