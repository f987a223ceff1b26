#include "common/SettingsFile.h"

#include "common/IniText.h"
#include "common/UserFile.h"
#include "common/WholeFileSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Long enough for another copy's write of a few hundred kilobytes on a slow disk.
constexpr int lockWaitMs = 10000;
// QLockFile locks its file (flock) right after creating it; a moment later it has.
constexpr unsigned long lockFillMs = 50;

QString tr(const char* text)
{
    return QCoreApplication::translate("Settings", text);
}

// Whether no process holds the lock file: QLockFile holds a system lock (flock) on it for as long as it holds it,
// which ends with the process, however it ends. False also when the file cannot be looked at.
bool unheldLock(const QByteArray& name, ino_t& inode)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    const bool unheld = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    inode = unheld ? status.st_ino : 0;
    ::close(fd); // and with it the lock just taken
    return unheld;
}

// Makes way for QLockFile, which would wait out its whole time (and read a FIFO for ever) for a lock file that nobody
// gives up: one left by a kill, held by no process, is removed at once, as is a name that is no regular file but holds
// nothing (a link, a FIFO, a socket, an empty folder). Gives why the lock cannot be taken for a device or a folder
// with something in it, which are left as they are.
QString clearUnheldLock(const QString& lockName)
{
    const QByteArray name = QFile::encodeName(lockName);
    struct stat status;
    if (::lstat(name.constData(), &status) != 0)
        return QString();
    const QString shown = QDir::toNativeSeparators(lockName);
    if (S_ISDIR(status.st_mode)) {
        if (::rmdir(name.constData()) == 0 || errno == ENOENT)
            return QString();
        return tr("Its lock \"%1\" is a folder, not a file").arg(shown);
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return tr("Its lock \"%1\" is a device, not a file").arg(shown);
    if (!S_ISREG(status.st_mode)) {
        ::unlink(name.constData());
        return QString();
    }
    ino_t first = 0;
    ino_t second = 0;
    if (unheldLock(name, first)) {
        QThread::msleep(lockFillMs);
        if (unheldLock(name, second) && second == first)
            ::unlink(name.constData());
    }
    return QString();
}

} // namespace

SettingsFileWrite updateSettingsFile(const QString& fileName,
                                     const std::function<std::optional<QByteArray>(const QByteArray&)>& change)
{
    QDir().mkpath(QFileInfo(fileName).path());
    const QString lockName = fileName + QStringLiteral(".lock");
    const QString lockRefused = clearUnheldLock(lockName);
    if (!lockRefused.isEmpty())
        return {lockRefused, {}};
    QLockFile lock(lockName);
    // Without a lock file (a folder that cannot be written) the write goes on and fails with its own reason.
    if (!lock.tryLock(lockWaitMs) && lock.error() == QLockFile::LockFailedError)
        return {QStringLiteral("The file is locked by another program"), {}};

    // Not there yet (or a link to a name not there yet): the write creates it, through the link.
    const UserFileRead read = readUserFile(fileName, settingsSizeLimit);
    if (!read.error.isEmpty())
        return {read.error, {}};
    const std::optional<QByteArray> changed = change(read.bytes);
    if (!changed || (*changed == read.bytes && read.present))
        return {};
    return {saveWholeFile(fileName, [&](QIODevice& device) { return device.write(*changed) == changed->size(); }),
            {}};
}

SettingsFileWrite changeSettingsValues(const QString& fileName, const QString& group,
                                       const std::function<std::optional<SettingsValues>(const IniText& now)>& values,
                                       const QDate& today, IniSum sum)
{
    QString copy;
    bool refused = false;
    SettingsFileWrite written = updateSettingsFile(fileName, [&](const QByteArray& bytes) -> std::optional<QByteArray> {
        const bool whole = parseIni(bytes).whole;
        const QByteArray kept = whole ? bytes : withoutSkippedLines(bytes);
        const std::optional<SettingsValues> chosen = values(parseIni(kept));
        if (!chosen || chosen->empty())
            return std::nullopt;
        if (!whole) {
            bool copied = false;
            copy = copySettingsAside(fileName, bytes, today, copied);
            if (!copied) {
                refused = true;
                return std::nullopt;
            }
        }
        return withIniValues(kept, group, *chosen, sum);
    });
    if (refused && written.error.isEmpty())
        written.error = QStringLiteral("The file could not be read whole and no copy of it could be kept");
    written.copy = copy;
    return written;
}

SettingsFileWrite writeSettingsValues(const QString& fileName, const QString& group, const SettingsValues& values,
                                      const QDate& today, IniSum sum)
{
    return changeSettingsValues(
        fileName, group, [&](const IniText&) { return std::optional<SettingsValues>(values); }, today, sum);
}

SettingsFileWrite writeSettingsValues(ProgramSettings& settings, const QString& group, const SettingsValues& values,
                                      IniSum sum)
{
    const SettingsFileWrite written = writeSettingsValues(settings.fileName(), group, values, QDate::currentDate(), sum);
    settings.reread();
    return written;
}

SettingsValueTexts settingsValueTexts(const SettingsValues& values)
{
    SettingsValueTexts texts;
    for (const auto& [key, value] : values)
        texts[key] = iniValueText(value);
    return texts;
}

SettingsFileWrite writeChangedSettingsValues(const QString& fileName, const QString& group,
                                             const SettingsValues& values, const SettingsValueTexts& shown,
                                             const QDate& today, IniSum sum, const SettingsWhole& whole)
{
    return changeSettingsValues(
        fileName, group,
        [&](const IniText& now) -> std::optional<SettingsValues> {
            SettingsValues changed;
            SettingsValueTexts joined; // the whole's keys as the file would hold them
            for (const QString& key : whole.keys)
                if (const IniLine* stored = now.find(group, key))
                    joined[key] = stored->value;
            for (const auto& value : values) {
                const QByteArray text = iniValueText(value.second);
                const auto before = shown.find(value.first);
                if (before == shown.end() || before->second != text || !now.find(group, value.first)) {
                    changed.push_back(value);
                    if (whole.keys.contains(value.first))
                        joined[value.first] = text;
                }
            }
            if (whole.holds && !whole.holds(joined)) {
                for (const auto& value : values)
                    if (whole.keys.contains(value.first) &&
                        std::none_of(changed.begin(), changed.end(),
                                     [&value](const auto& written) { return written.first == value.first; }))
                        changed.push_back(value);
            }
            return changed;
        },
        today, sum);
}

QString copySettingsAside(const QString& fileName, const QByteArray& bytes, const QDate& today, bool& copied)
{
    copied = false;
    const QFileInfo info(fileName);
    const QDir folder = info.dir();
    const QString stem = info.completeBaseName() + QStringLiteral("-unreadable-");
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (const QFileInfo& kept : folder.entryInfoList({stem + QLatin1Char('*') + suffix}, QDir::Files)) {
        const UserFileRead earlier = readUserFile(kept.filePath(), settingsSizeLimit);
        if (earlier.error.isEmpty() && earlier.present && earlier.bytes == bytes) {
            copied = true;
            return kept.filePath();
        }
    }
    const QString name = stem + today.toString(Qt::ISODate);
    QString path = folder.filePath(name + suffix);
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = folder.filePath(name + QLatin1Char('-') + QString::number(number) + suffix);
    if (!saveWholeFile(path, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); }).isEmpty())
        return {};
    copied = true;
    return path;
}

UnreadableSettings keepUnreadableSettings(const QString& fileName, bool valuesUnreadable, const QDate& today)
{
    const UserFileRead read = readUserFile(fileName, settingsSizeLimit);
    if (!read.error.isEmpty())
        return {true, QString(), read.error};
    if (!read.present || (!valuesUnreadable && parseIni(read.bytes).whole))
        return {};
    bool copied = false;
    return {true, copySettingsAside(fileName, read.bytes, today, copied), QString()};
}
