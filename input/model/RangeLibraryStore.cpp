#include "input/model/RangeLibraryStore.h"

#include "input/model/RangeLibraryMerge.h"

#include "common/IniText.h"
#include "common/ProgramSettings.h"
#include "common/SettingsFile.h"
#include "common/UserFile.h"

#include "Range/tree/RangeSerializeError.h"

#include <QSettings>
#include <QtEndian>

namespace {

const QString group = QStringLiteral("HandSelection");
const QString name = QStringLiteral("HandSelectionTreeNew");

// After the state: the mark and a CRC-16 of the state's bytes. Older values end without it; readers of the state
// pass over bytes after it.
const QByteArray sumMark = QByteArrayLiteral("VQsum");
constexpr int sumSize = 2;

quint16 sumOf(const QByteArray& bytes)
{
    return qChecksum(bytes.constData(), uint(bytes.size()), Qt::ChecksumIso3309);
}

QByteArray storedValue(const HandSelectionTreeState& state)
{
    QByteArray bytes = writeTreeState(state);
    uchar sum[sumSize];
    qToBigEndian(sumOf(bytes), sum);
    return bytes + sumMark + QByteArray(reinterpret_cast<const char*>(sum), sumSize);
}

// The state in the value, checked as far as restoring it would check it; none when it cannot be read.
std::optional<HandSelectionTreeState> decode(QByteArray bytes)
{
    const int markAt = bytes.size() - sumSize - sumMark.size();
    if (markAt >= 0 && bytes.mid(markAt, sumMark.size()) == sumMark) {
        if (qFromBigEndian<quint16>(bytes.constData() + markAt + sumMark.size()) != sumOf(bytes.left(markAt)))
            return std::nullopt;
        bytes.truncate(markAt);
    }
    try {
        HandSelectionTreeState state = readTreeState(bytes);
        if (!state.nodes.empty())
            Range::checkTreeNodeRecords(state.nodes);
        return state;
    } catch (const Range::Exception::RangeSerializeError&) {
        return std::nullopt;
    }
}

std::optional<HandSelectionTreeState> decode(const QVariant& value)
{
    // Anything but a byte array (a damaged "@ByteArray(" prefix reads as text) would convert to some other bytes.
    if (value.userType() != QMetaType::QByteArray)
        return std::nullopt;
    return decode(value.toByteArray());
}

// The library in the INI file. `stored` is false for a file without content, true for any other, whether it can
// be read or not: a file that holds anything but the one value of the library (a line the settings reader would
// skip, a group or key name that changed) cannot.
std::optional<HandSelectionTreeState> libraryIn(const QByteArray& file, bool& stored)
{
    stored = !file.trimmed().isEmpty();
    const IniText text = parseIni(file);
    if (!stored || !text.whole || text.lines.size() != 1 || text.lines[0].group != group ||
        text.lines[0].key != name)
        return std::nullopt;
    const std::optional<QByteArray> bytes = iniByteArray(text.lines[0].value);
    return bytes ? decode(*bytes) : std::nullopt;
}

QByteArray contentsOf(const QString& fileName)
{
    return readUserFile(fileName, settingsSizeLimit).bytes;
}

bool sameState(const HandSelectionTreeState& a, const HandSelectionTreeState& b)
{
    return a.nodes == b.nodes && a.expandedState == b.expandedState &&
           a.verticalScrollValue == b.verticalScrollValue;
}

} // namespace

std::optional<HandSelectionTreeState> RangeLibraryStore::read(const QDate& today)
{
    copies.clear();
    keepStored = false;
    const UserFileRead ini = readUserFile(fileName(), settingsSizeLimit);
    refused = ini.error;
    iniBytes = ini.bytes;
    bool stored = false;
    iniState = libraryIn(iniBytes, stored);
    // A file there that holds nothing was never written so: it is kept and told of as a damaged one is.
    iniUnreadable = (stored || (ini.present && refused.isEmpty())) && !iniState;
    if (iniState)
        return iniState;
    // A file that is not read at all is left as it is, and never written.
    keepStored = !refused.isEmpty();
    if (iniUnreadable && refused.isEmpty()) {
        // Only the INI file is ever written over, so only its copy decides whether writing is safe.
        bool copied = false;
        const QString copy = copySettingsAside(fileName(), iniBytes, today, copied);
        keepStored = !copied;
        if (!copy.isEmpty())
            copies << copy;
    }
    const ProgramSettings native;
    const QVariant nativeValue = native->value(group + QLatin1Char('/') + name);
    if (!nativeValue.isValid())
        return std::nullopt;
    if (auto state = decode(nativeValue))
        return state;
    bool copied = false;
    const QString copy = copySettingsAside(native.fileName(), contentsOf(native.fileName()), today, copied);
    if (!copy.isEmpty())
        copies << copy;
    return std::nullopt;
}

RangeLibraryStore::Outcome RangeLibraryStore::write(const HandSelectionTreeState& state, const QDate& today)
{
    copies.clear();
    failure.clear();
    if (keepStored)
        return Outcome::LeftAlone;
    Outcome outcome = Outcome::Written;
    HandSelectionTreeState merged = state;
    QByteArray written;
    const SettingsFileWrite result = updateSettingsFile(fileName(), [&](const QByteArray& current)
                                                                        -> std::optional<QByteArray> {
        QByteArray kept = current;
        if (current == iniBytes) {
            if ((iniUnreadable && state.nodes == shown) || (iniState && sameState(state, *iniState))) {
                outcome = Outcome::LeftAlone;
                return std::nullopt;
            }
            // What could not be read is in its copy.
            if (iniUnreadable)
                kept.clear();
        } else {
            bool stored = false;
            if (const auto theirs = libraryIn(current, stored)) {
                if (!theirs->nodes.empty())
                    merged.nodes = mergeLibraryChanges(shown, state.nodes, theirs->nodes);
            } else if (stored) {
                bool copied = false;
                const QString copy = copySettingsAside(fileName(), current, today, copied);
                if (!copied) {
                    outcome = Outcome::LeftAlone;
                    return std::nullopt;
                }
                if (!copy.isEmpty())
                    copies << copy;
                kept.clear();
            }
        }
        written = withIniValues(kept, group, {{name, storedValue(merged)}});
        return written;
    });
    if (!result.error.isEmpty()) {
        failure = result.error;
        return Outcome::Failed;
    }
    if (outcome == Outcome::Written) {
        iniBytes = written;
        iniState = merged;
        iniUnreadable = false;
        shown = merged.nodes;
    }
    return outcome;
}

QString RangeLibraryStore::fileName()
{
    return librarySettingsFileName();
}
