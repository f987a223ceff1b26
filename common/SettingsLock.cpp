#include "common/SettingsLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// How often a lock another copy holds is tried again.
constexpr unsigned long retryMs = 20;

QString tr(const char* text)
{
    return QCoreApplication::translate("Settings", text);
}

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The name as it stands, a link as itself.
bool standsAt(const QByteArray& name, const struct stat& file)
{
    struct stat now;
    return ::lstat(name.constData(), &now) == 0 && sameFile(now, file);
}

} // namespace

SettingsLock::SettingsLock(const QString& fileName, int wait) : lockName(fileName + QStringLiteral(".lock"))
{
    const QByteArray name = QFile::encodeName(lockName);
    const QString shown = QDir::toNativeSeparators(lockName);
    QElapsedTimer timer;
    timer.start();
    bool busy = false;
    for (;;) {
        // Something that keeps being put at the name is given up on like a lock that stays held.
        if (timer.elapsed() > wait) {
            refused = busy ? tr("The file is locked by another program")
                           : tr("Its lock \"%1\" kept changing and could not be taken").arg(shown);
            return;
        }
        // A look at what stands at the name that opens nothing: no device acts on it, no FIFO waits.
        const platform::FileDescriptor at(::open(name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        platform::FileDescriptor file;
        if (!at.valid()) {
            const int code = errno;
            if (code != ENOENT) {
                refused = tr("Its lock \"%1\" cannot be used: %2").arg(shown, systemReason(code));
                return;
            }
            file = platform::FileDescriptor(::open(
                name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
            if (!file.valid()) {
                const int made = errno;
                if (made == EEXIST)
                    continue;
                // A folder that cannot be written: the write goes on and fails with its own reason.
                if (made == EACCES || made == EPERM || made == EROFS)
                    return;
                refused = tr("Its lock \"%1\" cannot be made: %2").arg(shown, systemReason(made));
                return;
            }
        } else {
            struct stat status;
            if (::fstat(at.get(), &status) != 0) {
                refused = tr("Its lock \"%1\" cannot be used: %2").arg(shown, systemReason(errno));
                return;
            }
            if (S_ISDIR(status.st_mode)) {
                if (::rmdir(name.constData()) == 0 || errno == ENOENT)
                    continue;
                refused = tr("Its lock \"%1\" is a folder, not a file").arg(shown);
                return;
            }
            if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
                refused = tr("Its lock \"%1\" is a device, not a file").arg(shown);
                return;
            }
            if (!S_ISREG(status.st_mode)) {
                if (::unlink(name.constData()) == 0 || errno == ENOENT)
                    continue;
                refused = tr("Its lock \"%1\" cannot be removed: %2").arg(shown, systemReason(errno));
                return;
            }
            // Locked for reading where it cannot be written: the system lock is the same.
            file = platform::FileDescriptor(
                ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            if (!file.valid() && errno == EACCES)
                file = platform::FileDescriptor(
                    ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            if (!file.valid()) {
                const int code = errno;
                if (code == ENOENT || code == ELOOP)
                    continue;
                // No copy of the program could hold a lock file it cannot open.
                if (code == EACCES || code == EPERM) {
                    if (::unlink(name.constData()) == 0 || errno == ENOENT)
                        continue;
                    refused =
                        tr("Its lock \"%1\" can neither be opened nor removed: %2").arg(shown, systemReason(code));
                    return;
                }
                refused = tr("Its lock \"%1\" cannot be opened: %2").arg(shown, systemReason(code));
                return;
            }
        }
        struct stat opened;
        if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
            continue;
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            if (code != EWOULDBLOCK && code != EINTR) {
                refused = tr("Its lock \"%1\" cannot be taken: %2").arg(shown, systemReason(code));
                return;
            }
            busy = true;
            QThread::msleep(retryMs);
            continue;
        }
        // The holder before may have removed it as it ended: a lock on a name no longer there holds nothing.
        if (!standsAt(name, opened))
            continue;
        device = opened.st_dev;
        inode = opened.st_ino;
        lock = std::move(file);
        return;
    }
}

SettingsLock::~SettingsLock()
{
    if (!lock.valid())
        return;
    struct stat held{};
    held.st_dev = device;
    held.st_ino = inode;
    const QByteArray name = QFile::encodeName(lockName);
    if (standsAt(name, held))
        ::unlink(name.constData());
}
