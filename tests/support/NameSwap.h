#pragma once
// Something put at a file's name at a chosen moment, in place of what stood there (a rename, so the name is never
// missing): a device node, a FIFO, a folder, or a link to a file, a device or a FIFO in a folder outside. Afterwards it
// tells whether everything outside is as it was: the file's bytes, each node itself, and no byte sent into a FIFO (a
// reader is held open on each, so a write through it would not wait, and would be seen). A device node takes root;
// without it a FIFO stands in.

#include "support/OddFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

enum class Intruder { Device, Fifo, Folder, LinkToFile, LinkToDevice, LinkToFifo };

inline const char* intruderName(Intruder kind)
{
    switch (kind) {
    case Intruder::Device:
        return "device";
    case Intruder::Fifo:
        return "FIFO";
    case Intruder::Folder:
        return "folder";
    case Intruder::LinkToFile:
        return "link to a file outside";
    case Intruder::LinkToDevice:
        return "link to a device outside";
    case Intruder::LinkToFifo:
        return "link to a FIFO outside";
    }
    return "";
}

inline const std::vector<Intruder>& everyIntruder()
{
    static const std::vector<Intruder> kinds = {Intruder::Device,     Intruder::Fifo,         Intruder::Folder,
                                                Intruder::LinkToFile, Intruder::LinkToDevice, Intruder::LinkToFifo};
    return kinds;
}

class NameSwap
{
public:
    static constexpr const char* outsideBytes = "bytes of a file outside";

    // `outside` is a folder of the test's own away from the name's folder; it is filled here.
    explicit NameSwap(const QString& outside) : outside(outside)
    {
        QDir().mkpath(outside);
        QFile file(outsidePath("file"));
        if (file.open(QIODevice::WriteOnly))
            file.write(outsideBytes);
        file.close();
        if (!makeOddFile(outsidePath("device"), OddKind::Device))
            makeOddFile(outsidePath("device"), OddKind::Fifo);
        makeOddFile(outsidePath("fifo"), OddKind::Fifo);
        for (const char* name : {"device", "fifo"})
            holdReader(outsidePath(name));
        for (const char* name : {"file", "device", "fifo"})
            before.push_back(nodeAt(outsidePath(name)));
    }
    ~NameSwap()
    {
        for (const int reader : readers)
            ::close(reader);
    }
    NameSwap(const NameSwap&) = delete;
    NameSwap& operator=(const NameSwap&) = delete;

    // Puts `kind` at `name`; false when it could not.
    bool put(const QString& name, Intruder kind)
    {
        const QString made = name + ".intruder";
        const QByteArray madeName = QFile::encodeName(made);
        bool ok = false;
        switch (kind) {
        case Intruder::Device:
            ok = makeOddFile(made, OddKind::Device) || makeOddFile(made, OddKind::Fifo);
            if (ok)
                holdReader(made);
            break;
        case Intruder::Fifo:
            ok = makeOddFile(made, OddKind::Fifo);
            if (ok)
                holdReader(made);
            break;
        case Intruder::Folder:
            // A folder cannot be renamed over a file.
            QFile::remove(name);
            return QDir().mkdir(name);
        case Intruder::LinkToFile:
            ok = QFile::link(outsidePath("file"), made);
            break;
        case Intruder::LinkToDevice:
            ok = QFile::link(outsidePath("device"), made);
            break;
        case Intruder::LinkToFifo:
            ok = QFile::link(outsidePath("fifo"), made);
            break;
        }
        return ok && std::rename(madeName.constData(), QFile::encodeName(name).constData()) == 0;
    }

    // Whether everything outside is as it was, and nothing reached a FIFO or device put anywhere.
    bool outsideUntouched() const
    {
        QFile file(outsidePath("file"));
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != outsideBytes)
            return false;
        std::vector<NodeAtName> now;
        for (const char* name : {"file", "device", "fifo"})
            now.push_back(nodeAt(outsidePath(name)));
        if (now != before)
            return false;
        for (const int reader : readers) {
            char byte;
            if (::read(reader, &byte, 1) > 0)
                return false;
        }
        return true;
    }

    QString outsidePath(const char* name) const { return QDir(outside).filePath(name); }

private:
    void holdReader(const QString& path)
    {
        struct stat status;
        const QByteArray name = QFile::encodeName(path);
        if (::stat(name.constData(), &status) == 0 && S_ISFIFO(status.st_mode)) {
            const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (reader >= 0)
                readers.push_back(reader);
        }
    }

    QString outside;
    std::vector<NodeAtName> before;
    std::vector<int> readers;
};

// Whether `name` is a regular file (not a link) holding `bytes`.
inline bool isRegularFileHolding(const QString& name, const QByteArray& bytes)
{
    struct stat status;
    if (::lstat(QFile::encodeName(name).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    QFile file(name);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

// The names in `folder` besides `expected` (hidden ones too): what a save left behind.
inline QStringList leftBehind(const QString& folder, const QStringList& expected)
{
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : expected)
        names.removeAll(name);
    return names;
}
