/*
 * Changes settings files by reading the bytes, handing them to a callback and saving what it
 * returns, all while one lock is held. The functions that set values build on each other: each
 * supplies a callback that picks the values, and the innermost step does the locking, reading and
 * saving. A file that does not read whole is copied aside inside that same step, before its
 * damaged lines are dropped. The check at start uses the same copying but leaves the settings file
 * itself alone.
 */
#include "common/SettingsFile.h"

#include "common/IniText.h"
#include "common/SettingsLock.h"
#include "common/UserFile.h"
#include "common/WholeFileSave.h"
#include "platform/own_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Settings", text);
}

// As updateSettingsFile, with the file as it was read (whether it is there at all).
SettingsFileWrite updateReadSettingsFile(const QString& fileName,
                                         const std::function<std::optional<QByteArray>(const UserFileRead&)>& change)
{
    // The lock file is made beside the settings file, so the folder has to exist before the lock
    // is taken.
    QDir().mkpath(QFileInfo(fileName).path());
    // Held until this function returns, so `change` runs under it. A callback that updated the
    // same file again would wait for its own lock until the time ran out and then be refused.
    const SettingsLock lock(fileName);
    if (!lock.refusal().isEmpty())
        return {lock.refusal(), {}};

    // Not there yet (or a link to a name not there yet): the write creates it, through the link.
    const UserFileRead read = readUserFile(fileName, settingsSizeLimit);
    if (!read.error.isEmpty())
        return {read.error, {}};
    const std::optional<QByteArray> changed = change(read);
    if (!changed || (*changed == read.bytes && read.present))
        return {};
    // A short write counts as a failure, so the save is refused rather than finished with part of
    // the bytes.
    return {saveWholeFile(
                fileName, [&](QIODevice& device) { return device.write(*changed) == changed->size(); },
                QIODevice::WriteOnly, SaveName::Fixed),
            {}};
}

// The kept copy is made new under a name nothing stands at, never through a link; a name taken (a link that loops
// among them) moves on to the next number.
constexpr int copyNames = 1000;

// 0 when written whole; else the system's error, with nothing left behind.
int writeNewCopy(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const platform::FileDescriptor copy(
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644));
    if (!copy.valid())
        return errno;
    // Synced before success is told, because the caller goes on to replace the only other place
    // that holds these bytes.
    if (platform::writeAll(copy.get(), bytes.constData(), std::size_t(bytes.size())) && ::fsync(copy.get()) == 0)
        return 0;
    // Taken before unlink, which may set errno itself.
    const int code = errno;
    ::unlink(name.constData());
    // 0 would tell the caller that the copy was written.
    return code != 0 ? code : EIO;
}

} // namespace

bool holdsNothing(const QByteArray& bytes)
{
    return bytes.trimmed().isEmpty();
}

SettingsFileWrite updateSettingsFile(const QString& fileName,
                                     const std::function<std::optional<QByteArray>(const QByteArray&)>& change)
{
    return updateReadSettingsFile(fileName, [&change](const UserFileRead& read) { return change(read.bytes); });
}

SettingsFileWrite changeSettingsValues(const QString& fileName, const QString& group,
                                       const std::function<std::optional<SettingsValues>(const IniText& now)>& values,
                                       const QDate& today, IniSum sum)
{
    QString copy;
    // These are set inside the callback, which can only return bytes or none; they carry out why
    // it returned none and where the copy went.
    bool empty = false;
    bool refused = false;
    SettingsFileWrite written = updateReadSettingsFile(fileName, [&](const UserFileRead& read) -> std::optional<QByteArray> {
        const QByteArray& bytes = read.bytes;
        // A file there that holds nothing was not written so by the program: it is kept as a damaged one is.
        empty = read.present && holdsNothing(bytes);
        const bool whole = parseIni(bytes).whole && !empty;
        const QByteArray kept = whole ? bytes : withoutSkippedLines(bytes);
        // The values are chosen from the same lines that will be written back, so a damaged line
        // never influences the choice.
        const std::optional<SettingsValues> chosen = values(parseIni(kept));
        // Comes before the copying: with nothing to store, a damaged file stays as it is and no
        // copy is made.
        if (!chosen || chosen->empty())
            return std::nullopt;
        if (!whole) {
            bool copied = false;
            copy = copySettingsAside(fileName, bytes, today, copied);
            if (!copied) {
                // Without a copy the dropped lines would be lost for good, so the file is left
                // alone. The flag sets this apart from having nothing to write.
                refused = true;
                return std::nullopt;
            }
        }
        return withIniValues(kept, group, *chosen, sum);
    });
    if (refused && written.error.isEmpty())
        written.error = tr("The file could not be read whole and no copy of it could be kept");
    // Told even when the save after it failed, since the copy is there all the same.
    written.copy = copy;
    written.empty = empty && !copy.isEmpty();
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
    // Done after a failure too, so the settings in memory match what the file holds.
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
    // Example with two borders shown as 5 and 9: here the first becomes 8, while another copy has
    // stored 7 for the second. Only the 8 counts as changed, but 8 and 7 do not ascend, so the 9
    // is added and the file gets 8 and 9.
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
                // Compared as the text that would be stored, so two values that are written alike
                // count as the same.
                if (before == shown.end() || before->second != text || !now.find(group, value.first)) {
                    changed.push_back(value);
                    if (whole.keys.contains(value.first))
                        joined[value.first] = text;
                }
            }
            // Also tested when nothing changed here, so a broken whole already in the file is
            // replaced by the one shown.
            if (whole.holds && !whole.holds(joined)) {
                for (const auto& value : values)
                    if (whole.keys.contains(value.first) &&
                        std::none_of(changed.begin(), changed.end(),
                                     [&value](const auto& written) { return written.first == value.first; }))
                        changed.push_back(value);
            }
            // When this is empty, the caller leaves the file alone.
            return changed;
        },
        today, sum);
}

QString copySettingsAside(const QString& fileName, const QByteArray& bytes, const QDate& today, bool& copied)
{
    copied = false;
    const QFileInfo info(fileName);
    const QDir folder = info.dir();
    // For "a.b.ini" the stem is "a.b-unreadable-" and the suffix ".ini", so only the last dot
    // splits the name.
    const QString stem = info.completeBaseName() + QStringLiteral("-unreadable-");
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (const QFileInfo& kept :
         folder.entryInfoList({stem + QLatin1Char('*') + suffix}, QDir::Files | QDir::NoSymLinks | QDir::Hidden)) {
        const UserFileRead earlier = readUserFile(kept.filePath(), settingsSizeLimit, UserFileLink::Refuse);
        // Reusing an identical copy keeps repeated starts with the same damaged file from piling
        // up copies.
        if (earlier.error.isEmpty() && earlier.present && earlier.bytes == bytes) {
            copied = true;
            return kept.filePath();
        }
    }
    const QString name = stem + today.toString(Qt::ISODate);
    // The first name carries no number, the next one ends in "-2", and the last one tried in
    // "-1000".
    for (int number = 1; number <= copyNames; ++number) {
        const QString path =
            folder.filePath(number == 1 ? name + suffix : name + QLatin1Char('-') + QString::number(number) + suffix);
        const int error = writeNewCopy(path, bytes);
        if (error == 0) {
            copied = true;
            return path;
        }
        // Only a name that is taken, by anything, moves on; a full disk or a folder that cannot be written does not.
        if (error != EEXIST && error != ELOOP)
            return {};
    }
    return {};
}

UnreadableSettings keepUnreadableSettings(const QString& fileName, bool valuesUnreadable, const QDate& today)
{
    const UserFileRead read = readUserFile(fileName, settingsSizeLimit);
    if (!read.error.isEmpty())
        return {true, QString(), read.error};
    const bool empty = read.present && holdsNothing(read.bytes);
    // A missing file is no damage. For one that is there, a single sign is enough: a value that
    // did not read has it kept even when every line parses.
    if (!read.present || (!valuesUnreadable && !empty && parseIni(read.bytes).whole))
        return {};
    bool copied = false;
    // `copied` is not passed on, as an empty path already says that no copy could be made.
    UnreadableSettings kept{true, copySettingsAside(fileName, read.bytes, today, copied), QString()};
    kept.empty = empty;
    return kept;
}
