#pragma once
// What a save must keep of the file it replaces besides its bytes: a group it shares (another group, 0664), a second
// name (a hard link beside it), another user's ownership (root only: the user nobody, 65534). A file is made so before
// a save and checked after it: the same owner, group and mode, and the other name still the same file.

#include <QFile>
#include <QString>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

enum class KeptFile { GroupShared, HardLinked, OtherOwner };

inline const char* keptFileName(KeptFile kind)
{
    switch (kind) {
    case KeptFile::GroupShared:
        return "group-shared";
    case KeptFile::HardLinked:
        return "hard-linked";
    case KeptFile::OtherOwner:
        return "another user's";
    }
    return "?";
}

inline std::vector<KeptFile> everyKeptFile()
{
    return {KeptFile::GroupShared, KeptFile::HardLinked, KeptFile::OtherOwner};
}

// The user and group nobody, which a test run as root gives a file.
constexpr uid_t otherUser = 65534;
constexpr gid_t otherGroup = 65534;

// A group this process may give its files besides its own; -1 when it has none.
inline gid_t groupToShare()
{
    if (::geteuid() == 0)
        return otherGroup;
    gid_t groups[256];
    const int count = ::getgroups(256, groups);
    for (int i = 0; i < count; ++i)
        if (groups[i] != ::getegid())
            return groups[i];
    return gid_t(-1);
}

inline struct stat lookOf(const QString& path)
{
    struct stat status
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// The second name of a hard-linked file.
inline QString otherNameOf(const QString& path)
{
    return path + QStringLiteral(".other-name");
}

// Makes the file at `path` one of the kind; an empty text when it is, else why this system does not allow it here
// (the test is skipped).
inline QString makeKept(const QString& path, KeptFile kind)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case KeptFile::GroupShared: {
        const gid_t group = groupToShare();
        if (group == gid_t(-1))
            return QStringLiteral("this user is in no second group");
        return ::chown(name.constData(), uid_t(-1), group) == 0 && ::chmod(name.constData(), 0664) == 0
                   ? QString()
                   : QStringLiteral("the group could not be changed");
    }
    case KeptFile::HardLinked:
        QFile::remove(otherNameOf(path));
        return ::link(name.constData(), QFile::encodeName(otherNameOf(path)).constData()) == 0
                   ? QString()
                   : QStringLiteral("no hard link here");
    case KeptFile::OtherOwner:
        if (::geteuid() != 0)
            return QStringLiteral("only root gives a file to another user");
        return ::chown(name.constData(), otherUser, otherGroup) == 0 && ::chmod(name.constData(), 0644) == 0
                   ? QString()
                   : QStringLiteral("the owner could not be changed");
    }
    return QStringLiteral("?");
}

// After a save over a file made with makeKept (looked at as `before`): empty when it kept what it was, else what it
// lost. The name is a regular file with the same owner, group and mode; a hard-linked one is still the same file under
// both names.
inline QString keptAsBefore(const QString& path, KeptFile kind, const struct stat& before)
{
    const struct stat after = lookOf(path);
    if (!S_ISREG(after.st_mode))
        return QStringLiteral("the name is no regular file");
    if (after.st_uid != before.st_uid || after.st_gid != before.st_gid)
        return QStringLiteral("owner %1:%2 became %3:%4")
            .arg(before.st_uid)
            .arg(before.st_gid)
            .arg(after.st_uid)
            .arg(after.st_gid);
    if ((after.st_mode & 07777) != (before.st_mode & 07777))
        return QStringLiteral("mode %1 became %2").arg(before.st_mode & 07777, 0, 8).arg(after.st_mode & 07777, 0, 8);
    if (kind == KeptFile::HardLinked) {
        const struct stat other = lookOf(otherNameOf(path));
        if (other.st_ino != after.st_ino || other.st_dev != after.st_dev || after.st_nlink != 2)
            return QStringLiteral("the hard link was split");
    }
    return QString();
}
