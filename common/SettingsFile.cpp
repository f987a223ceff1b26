#include "common/SettingsFile.h"

#include "common/IniText.h"
#include "common/WholeFileSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>

#include <cerrno>
#include <cstring>

namespace {

// Long enough for another copy's write of a few hundred kilobytes on a slow disk.
constexpr int lockWaitMs = 10000;

} // namespace

SettingsFileWrite updateSettingsFile(const QString& fileName,
                                     const std::function<std::optional<QByteArray>(const QByteArray&)>& change)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QLockFile lock(fileName + QStringLiteral(".lock"));
    // Without a lock file (a folder that cannot be written) the write goes on and fails with its own reason.
    if (!lock.tryLock(lockWaitMs) && lock.error() == QLockFile::LockFailedError)
        return {QStringLiteral("The file is locked by another program"), {}};

    QFile file(fileName);
    QByteArray bytes;
    if (file.exists()) {
        errno = 0;
        if (!file.open(QIODevice::ReadOnly))
            return {errno ? QString::fromLocal8Bit(std::strerror(errno)) : file.errorString(), {}};
        bytes = file.readAll();
        file.close();
    }
    const std::optional<QByteArray> changed = change(bytes);
    if (!changed || (*changed == bytes && file.exists()))
        return {};
    return {saveWholeFile(fileName, [&](QIODevice& device) { return device.write(*changed) == changed->size(); }),
            {}};
}

SettingsFileWrite writeSettingsValues(const QString& fileName, const QString& group,
                                      const std::vector<std::pair<QString, QVariant>>& values, const QDate& today)
{
    QString copy;
    bool refused = false;
    SettingsFileWrite written = updateSettingsFile(fileName, [&](const QByteArray& bytes) -> std::optional<QByteArray> {
        if (parseIni(bytes).whole)
            return withIniValues(bytes, group, values);
        bool copied = false;
        copy = copySettingsAside(fileName, bytes, today, copied);
        if (!copied) {
            refused = true;
            return std::nullopt;
        }
        return withIniValues(withoutSkippedLines(bytes), group, values);
    });
    if (refused && written.error.isEmpty())
        written.error = QStringLiteral("The file could not be read whole and no copy of it could be kept");
    written.copy = copy;
    return written;
}

SettingsFileWrite writeSettingsValues(QSettings& settings, const QString& group,
                                      const std::vector<std::pair<QString, QVariant>>& values)
{
    const SettingsFileWrite written = writeSettingsValues(settings.fileName(), group, values);
    // Reads the file again: another object's cache may hold it with the same size and time stamp.
    settings.sync();
    return written;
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
            return {};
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

QString nativeSettingsFileName()
{
    return QSettings(QStringLiteral("Morvath"), QStringLiteral("Velmarquint")).fileName();
}
