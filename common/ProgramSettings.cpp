#include "common/ProgramSettings.h"

#include "common/IniStreamValues.h"
#include "common/UserFile.h"
#include "common/WholeFileSave.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <deque>

namespace {

QString& settingsFolderInstead()
{
    static QString folder;
    return folder;
}

QString userSettingsFolder()
{
    // Where QSettings keeps the user's files on this system.
    const QString location = !settingsFolderInstead().isEmpty()
                                 ? settingsFolderInstead()
                                 : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return (location.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : location) +
           QStringLiteral("/Morvath/Velmarquint");
}

struct Verdict
{
    QString readAs; // the file QSettings is given; empty for none
    QString refusal;
};

// Copies that QSettings objects made lately may still read; older ones go, so a long session does not pile them up.
constexpr int keptCopies = 32;

// A copy of what QSettings may read of the file, in a folder of this process's own, named by what it holds.
QString readableCopy(const QByteArray& bytes)
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/velmarquint-settings-XXXXXX"));
    static std::deque<QString> made;
    if (!folder.isValid())
        return QString();
    const QString path = folder.filePath(
        QStringLiteral("settings-%1.conf")
            .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex())));
    if (std::find(made.begin(), made.end(), path) != made.end())
        return path;
    const QString error =
        saveWholeFile(path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); });
    if (!error.isEmpty())
        return QString();
    made.push_back(path);
    if (made.size() > keptCopies) {
        QFile::remove(made.front());
        made.pop_front();
    }
    return path;
}

Verdict checked(const QString& file)
{
    static QMutex mutex;

    // Read once from what was opened: QSettings itself never opens the name, where a FIFO put in between would block
    // it for good. Not there: QSettings without a file name reads none.
    const UserFileRead read = readUserFile(file, settingsSizeLimit);
    if (!read.present)
        return {};
    if (!read.error.isEmpty())
        return {QString(), read.error};
    const QMutexLocker locker(&mutex);
    const QString copy = readableCopy(withoutUnsafeIniValues(read.bytes));
    if (copy.isEmpty())
        return {QString(), QCoreApplication::translate("Settings", "No private copy of it could be made to read")};
    return {copy, QString()};
}

} // namespace

QString nativeSettingsFileName()
{
    return userSettingsFolder() + QStringLiteral(".conf");
}

QString librarySettingsFileName()
{
    return userSettingsFolder() + QStringLiteral(".ini");
}

void keepSettingsIn(const QString& folder)
{
    settingsFolderInstead() = folder;
}

ProgramSettings::ProgramSettings() : file(nativeSettingsFileName())
{
    reread();
}

ProgramSettings::~ProgramSettings() = default;

void ProgramSettings::reread()
{
    settings.reset();
    const Verdict verdict = checked(file);
    refused = verdict.refusal;
    // Without a file name QSettings reads no file and holds no values.
    settings = std::make_unique<QSettings>(verdict.readAs, QSettings::NativeFormat);
}
