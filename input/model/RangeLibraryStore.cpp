#include "input/model/RangeLibraryStore.h"

#include "input/model/RangeLibraryMerge.h"

#include "common/SettingsSync.h"

#include "Range/RangeSerializeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>

namespace {

const QString organisation = QStringLiteral("Morvath");
const QString application = QStringLiteral("Velmarquint");
const QString key = QStringLiteral("HandSelection/HandSelectionTreeNew");

// The state in the value, checked as far as restoring it would check it; none when it cannot be read.
std::optional<HandSelectionTreeState> decode(const QVariant& value)
{
    // Anything but a byte array (a damaged "@ByteArray(" prefix reads as text) would convert to some other bytes.
    if (value.userType() != QMetaType::QByteArray)
        return std::nullopt;
    try {
        HandSelectionTreeState state = readTreeState(value.toByteArray());
        if (!state.nodes.empty())
            Range::checkTreeNodeRecords(state.nodes);
        return state;
    } catch (const Range::Exception::RangeSerializeError&) {
        return std::nullopt;
    }
}

// Copies the file beside itself, "<name>-unreadable-<date>.<suffix>". Returns the copy, or an empty string when an
// identical copy is there already; false in `copied` when no copy could be made.
QString copyAside(const QString& fileName, const QDate& today, bool& copied)
{
    copied = false;
    QFile source(fileName);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = source.readAll();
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
    QSaveFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
        return {};
    copied = true;
    return path;
}

} // namespace

std::optional<HandSelectionTreeState> RangeLibraryStore::read(const QDate& today)
{
    copies.clear();
    keepStored = false;
    iniUnreadable = false;
    QSettings ini(QSettings::IniFormat, QSettings::UserScope, organisation, application);
    iniValue = ini.value(key);
    bool copied = true;
    if (auto state = readFrom(ini, iniValue, today, copied))
        return state;
    iniUnreadable = iniValue.isValid();
    // Only the INI value is ever written over, so only its copy decides whether writing is safe.
    keepStored = !copied;
    QSettings native(organisation, application);
    const QVariant nativeValue = native.value(key);
    return readFrom(native, nativeValue, today, copied);
}

std::optional<HandSelectionTreeState> RangeLibraryStore::readFrom(QSettings& settings, const QVariant& value,
                                                                  const QDate& today, bool& copied)
{
    copied = true;
    if (!value.isValid())
        return std::nullopt;
    if (auto state = decode(value))
        return state;
    const QString copy = copyAside(settings.fileName(), today, copied);
    if (!copy.isEmpty())
        copies << copy;
    return std::nullopt;
}

RangeLibraryStore::Outcome RangeLibraryStore::write(const HandSelectionTreeState& state, const QDate& today)
{
    copies.clear();
    if (keepStored)
        return Outcome::LeftAlone;
    // Two copies closing their editors at once would each merge without the other's addition. Without the lock (a
    // folder that cannot be written) the write goes on and fails on its own.
    QDir().mkpath(QFileInfo(fileName()).path());
    QLockFile lock(fileName() + QStringLiteral(".library-lock"));
    lock.tryLock(5000);

    QSettings ini(QSettings::IniFormat, QSettings::UserScope, organisation, application);
    const QVariant stored = ini.value(key);
    HandSelectionTreeState merged = state;
    if (stored == iniValue) {
        if (iniUnreadable && state.nodes == shown)
            return Outcome::LeftAlone;
    } else if (!stored.isValid()) {
        // Removed meanwhile: there is nothing to join.
    } else if (auto theirs = decode(stored)) {
        if (!theirs->nodes.empty())
            merged.nodes = mergeLibraryChanges(shown, state.nodes, theirs->nodes);
    } else {
        bool copied = true;
        const QString copy = copyAside(ini.fileName(), today, copied);
        if (!copied)
            return Outcome::LeftAlone;
        if (!copy.isEmpty())
            copies << copy;
    }
    const QByteArray bytes = writeTreeState(merged);
    ini.setValue(key, bytes);
    if (!syncSettings(ini))
        return Outcome::Failed;
    iniValue = bytes;
    iniUnreadable = false;
    shown = merged.nodes;
    return Outcome::Written;
}

QString RangeLibraryStore::fileName()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, application).fileName();
}
