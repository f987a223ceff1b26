#pragma once
// Names that are no regular file, made in a test's own folder: a folder, a FIFO, a socket and a private device node
// (the zero device, endless bytes to whoever reads it; making one takes root), and what stands at a name, to show that
// nothing was put in its place.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

enum class OddKind { Folder, Fifo, Socket, Device };

inline bool makeOddFile(const QString& path, OddKind kind)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case OddKind::Folder:
        return QDir().mkdir(path);
    case OddKind::Fifo:
        return mkfifo(name.constData(), 0600) == 0;
    case OddKind::Device:
        return mknod(name.constData(), S_IFCHR | 0600, makedev(1, 5)) == 0;
    case OddKind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (std::size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            close(fd);
        return bound;
    }
    }
    return false;
}

// What stands at a name, the name itself when it is a link.
struct NodeAtName
{
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = 0;

    bool operator==(const NodeAtName& other) const
    {
        return device == other.device && inode == other.inode && mode == other.mode && size == other.size;
    }
};

inline NodeAtName nodeAt(const QString& path)
{
    struct stat status;
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {status.st_dev, status.st_ino, status.st_mode, status.st_size};
}
