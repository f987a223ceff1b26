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

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <memory>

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
    QString readAs;   // the file QSettings is given; empty for none
    QByteArray bytes; // what it is to read there
    QString refusal;
};

// Copies that QSettings objects made lately may still read; older ones go, so a long session does not pile them up.
constexpr int keptCopies = 32;

// The folder of this process's private copies. A temporary-files cleaner may remove it, and another user may then
// make one of that name: it is made anew whenever the one made is no longer there as it was made.
class CopyFolder
{
public:
    ~CopyFolder() { dropUnlessOurs(); }

    QString path()
    {
        if (!made || !made->isValid() || !stillOurs()) {
            dropUnlessOurs();
            made = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/velmarquint-settings-XXXXXX"));
            if (!made->isValid() || ::lstat(QFile::encodeName(made->path()).constData(), &identity) != 0)
                return QString();
        }
        return made->path();
    }

private:
    bool stillOurs() const
    {
        struct stat now;
        return ::lstat(QFile::encodeName(made->path()).constData(), &now) == 0 && S_ISDIR(now.st_mode) &&
               now.st_dev == identity.st_dev && now.st_ino == identity.st_ino && now.st_uid == ::geteuid();
    }

    // What another made under the name is never removed with it.
    void dropUnlessOurs()
    {
        if (made && made->isValid() && !stillOurs())
            made->setAutoRemove(false);
        made.reset();
    }

    std::unique_ptr<QTemporaryDir> made;
    struct stat identity = {};
};

// Whether the copy at `path` holds `bytes`, read as a regular file of its own.
bool holds(const QString& path, const QByteArray& bytes)
{
    const UserFileRead read = readUserFile(path, settingsSizeLimit, UserFileLink::Refuse);
    return read.present && read.error.isEmpty() && read.bytes == bytes;
}

// A copy of what QSettings may read of the file, named by what it holds, in the folder of this process's copies. It
// is looked at for each read and written again unless it holds those bytes: something else may have removed or
// changed it since.
QString readableCopy(const QByteArray& bytes)
{
    static CopyFolder folder;
    static QString madeIn;
    static std::deque<QString> made; // the latest used last
    const QString where = folder.path();
    if (where.isEmpty())
        return QString();
    // Names in a folder made before are no longer ours to remove.
    if (where != madeIn)
        made.clear();
    madeIn = where;
    const QString path = QDir(where).filePath(
        QStringLiteral("settings-%1.conf")
            .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex())));
    made.erase(std::remove(made.begin(), made.end(), path), made.end());
    if (!holds(path, bytes) &&
        !saveWholeFile(path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }).isEmpty())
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
        return {QString(), QByteArray(), read.error};
    const QByteArray readable = withoutUnsafeIniValues(read.bytes);
    const QMutexLocker locker(&mutex);
    const QString copy = readableCopy(readable);
    if (copy.isEmpty())
        return {QString(), QByteArray(),
                QCoreApplication::translate("Settings", "No private copy of it could be made to read")};
    return {copy, readable, QString()};
}

// Tries of a read whose copy was taken away while QSettings read it.
constexpr int readTries = 3;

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
    for (int tried = 1;; ++tried) {
        const Verdict verdict = checked(file);
        refused = verdict.refusal;
        // Without a file name QSettings reads no file and holds no values.
        settings = std::make_unique<QSettings>(verdict.readAs, QSettings::NativeFormat);
        // Read from the copy as it still is: one removed in between would have read as no values at all.
        if (verdict.readAs.isEmpty() || holds(verdict.readAs, verdict.bytes))
            return;
        settings = std::make_unique<QSettings>(QString(), QSettings::NativeFormat);
        if (tried == readTries) {
            refused = QCoreApplication::translate("Settings", "Its private copy was taken away while it was read");
            return;
        }
    }
}
