#include "common/ProgramSettings.h"

#include "common/IniStreamValues.h"
#include "common/UserFile.h"
#include "common/WholeFileSave.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <map>
#include <tuple>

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

// A file as it stands: a new one, or the same one changed, is checked again.
struct FileState
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileState& other) const
    {
        return std::tie(device, inode, size, modified.tv_sec, modified.tv_nsec, changed.tv_sec, changed.tv_nsec) ==
               std::tie(other.device, other.inode, other.size, other.modified.tv_sec, other.modified.tv_nsec,
                        other.changed.tv_sec, other.changed.tv_nsec);
    }
};

struct Verdict
{
    FileState state;
    QString readAs; // the file QSettings is given; empty for none
    QString refusal;
};

// A copy of what QSettings may read of the file, in a folder of this process's own.
QString readableCopy(const QByteArray& bytes)
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/velmarquint-settings-XXXXXX"));
    if (!folder.isValid())
        return QString();
    const QString path = folder.filePath(
        QStringLiteral("settings-%1.conf")
            .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex())));
    if (QFile::exists(path))
        return path;
    const QString error =
        saveWholeFile(path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); });
    return error.isEmpty() ? path : QString();
}

Verdict checked(const QString& file)
{
    static QMutex mutex;
    static std::map<QString, Verdict> verdicts;

    struct stat status;
    // Not there, or not to be looked at: QSettings opens nothing it cannot see.
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return {{}, file, QString()};
    const FileState state{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
    const QMutexLocker locker(&mutex);
    const auto known = verdicts.find(file);
    if (known != verdicts.end() && known->second.state == state)
        return known->second;

    Verdict verdict{state, file, QString()};
    const UserFileRead read = readUserFile(file, settingsSizeLimit);
    if (!read.error.isEmpty()) {
        verdict.readAs.clear();
        verdict.refusal = read.error;
    } else if (read.present && !unsafeIniValues(read.bytes).empty()) {
        verdict.readAs = readableCopy(withoutUnsafeIniValues(read.bytes));
    }
    verdicts[file] = verdict;
    return verdict;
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
