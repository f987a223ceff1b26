#include "common/SettingsFile.h"

#include "common/IniText.h"
#include "common/WholeFileSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QThread>

#include <cerrno>
#include <cstring>

namespace {

// Long enough for another copy's write of a few hundred kilobytes on a slow disk.
constexpr int lockWaitMs = 10000;
// A lock file is given its content right after it is created; a moment later it has it.
constexpr unsigned long lockFillMs = 50;

bool namesAProcess(const QString& lockName)
{
    QFile file(lockName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool number = false;
    const qint64 pid = file.readLine().trimmed().toLongLong(&number);
    return number && pid > 0;
}

// A lock file without a process in it (a kill between its creation and its first write, or bytes that changed)
// is never given up by anyone; QLockFile would wait for it to grow stale. One that names a process that has gone,
// QLockFile takes over by itself.
void removeLockWithoutOwner(const QString& lockName)
{
    if (!QFileInfo::exists(lockName) || namesAProcess(lockName))
        return;
    QThread::msleep(lockFillMs);
    if (QFileInfo::exists(lockName) && !namesAProcess(lockName))
        QFile::remove(lockName);
}

} // namespace

SettingsFileWrite updateSettingsFile(const QString& fileName,
                                     const std::function<std::optional<QByteArray>(const QByteArray&)>& change)
{
    QDir().mkpath(QFileInfo(fileName).path());
    const QString lockName = fileName + QStringLiteral(".lock");
    removeLockWithoutOwner(lockName);
    QLockFile lock(lockName);
    // Without a lock file (a folder that cannot be written) the write goes on and fails with its own reason.
    if (!lock.tryLock(lockWaitMs) && lock.error() == QLockFile::LockFailedError)
        return {QStringLiteral("The file is locked by another program"), {}};

    QFile file(fileName);
    QByteArray bytes;
    bool present = false;
    errno = 0;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        file.close();
        present = true;
    } else if (errno != ENOENT) {
        // ENOENT: no file yet, or a link to a file not yet there, which the write creates through the link.
        return {errno ? QString::fromLocal8Bit(std::strerror(errno)) : file.errorString(), {}};
    }
    const std::optional<QByteArray> changed = change(bytes);
    if (!changed || (*changed == bytes && present))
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

SettingsFileWrite writeSettingsValues(QSettings& settings, const QString& group,
                                      const std::vector<std::pair<QString, QVariant>>& values, IniSum sum)
{
    const SettingsFileWrite written = writeSettingsValues(settings.fileName(), group, values, QDate::currentDate(), sum);
    // Reads the file again: another object's cache may hold it with the same size and time stamp.
    settings.sync();
    return written;
}

SettingsValueTexts settingsValueTexts(const SettingsValues& values)
{
    SettingsValueTexts texts;
    for (const auto& [key, value] : values)
        texts[key] = iniValueText(value);
    return texts;
}

SettingsFileWrite writeChangedSettingsValues(const QString& fileName, const QString& group, const SettingsValues& values,
                                             const SettingsValueTexts& shown, const QDate& today, IniSum sum)
{
    return changeSettingsValues(
        fileName, group,
        [&](const IniText& now) -> std::optional<SettingsValues> {
            SettingsValues changed;
            for (const auto& value : values) {
                const auto before = shown.find(value.first);
                if (before == shown.end() || before->second != iniValueText(value.second) ||
                    !now.find(group, value.first))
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
        QFile earlier(kept.filePath());
        if (earlier.open(QIODevice::ReadOnly) && earlier.readAll() == bytes) {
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
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (!valuesUnreadable && parseIni(bytes).whole)
        return {};
    bool copied = false;
    return {true, copySettingsAside(fileName, bytes, today, copied)};
}

QString nativeSettingsFileName()
{
    return QSettings(QStringLiteral("Morvath"), QStringLiteral("Velmarquint")).fileName();
}
