#pragma once
// Every settings file the program writes is written here: as one step under the file's lock (SettingsLock), its bytes
// are read, changed and written whole or not at all (saveWholeFile), so a full disk leaves the old file as it was and
// two copies of the program never write over what the other stored in between. A lock file that no running program
// holds is taken over at once; one held by a running copy is waited for. A file that is no regular file, or larger than
// settingsSizeLimit, is neither read nor written: the write fails with the reason. The program never writes a file
// that holds nothing: one found so is kept aside and told of as a damaged one.

#include "common/IniText.h"
#include "common/ProgramSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

struct SettingsFileWrite
{
    QString error; // empty when written (or nothing to write), else the reason in the system's words
    QString copy;  // where a file that did not read whole was kept before it was written, when it was copied now
    bool empty = false; // that file was there but held nothing
};

// `change` gets the file's bytes (empty when there is none) and gives the new bytes, or none to leave the file alone.
SettingsFileWrite updateSettingsFile(const QString& fileName,
                                     const std::function<std::optional<QByteArray>(const QByteArray&)>& change);

// Sets values in one group of the settings file (with `sum`, as withIniValues). When the file does not read whole
// (parseIni), it is first copied aside, and the lines that do not read are left out of what is written.
SettingsFileWrite writeSettingsValues(const QString& fileName, const QString& group,
                                      const std::vector<std::pair<QString, QVariant>>& values,
                                      const QDate& today = QDate::currentDate(), IniSum sum = IniSum::AsBefore);
using SettingsValues = std::vector<std::pair<QString, QVariant>>;
// The same with the values that `values` gives for the file as it reads now (after the lines that do not read are
// left out); none leaves the file alone. Reading, choosing the values and writing are one step under the lock.
SettingsFileWrite changeSettingsValues(const QString& fileName, const QString& group,
                                       const std::function<std::optional<SettingsValues>(const IniText& now)>& values,
                                       const QDate& today = QDate::currentDate(), IniSum sum = IniSum::AsBefore);
// The same in the file that `settings` reads, which then reads the file again.
SettingsFileWrite writeSettingsValues(ProgramSettings& settings, const QString& group,
                                      const std::vector<std::pair<QString, QVariant>>& values,
                                      IniSum sum = IniSum::AsBefore);

// What a copy of the program shows of some values, each as it would be written.
using SettingsValueTexts = std::map<QString, QByteArray>;
SettingsValueTexts settingsValueTexts(const SettingsValues& values);
// Keys that hold one whole (the borders of the EV colour bands, which must ascend), and whether their texts as the
// file would store them (a key it would not hold is missing) still make one.
struct SettingsWhole
{
    QStringList keys;
    std::function<bool(const SettingsValueTexts& texts)> holds;
};
// As writeSettingsValues, but only the values whose text differs from what this copy showed (`shown`), and those the
// file does not hold yet: what another copy stored in between for the others stays. When the keys of `whole`, so
// joined with another copy's, would no longer make one, all of them are written as this copy shows them.
SettingsFileWrite writeChangedSettingsValues(const QString& fileName, const QString& group,
                                             const SettingsValues& values, const SettingsValueTexts& shown,
                                             const QDate& today = QDate::currentDate(), IniSum sum = IniSum::AsBefore,
                                             const SettingsWhole& whole = {});

// Whether a settings file's bytes hold nothing (none, or blank lines only).
bool holdsNothing(const QByteArray& bytes);

// Copies the bytes beside the file as "<name>-unreadable-<yyyy-MM-dd>.<suffix>", made new (a number added when that
// name is taken by anything, a link among them), unless an identical copy is there already. Gives that copy (so the user can be told of it at every start
// until the file reads again); false in `copied` and an empty text when no copy could be made.
QString copySettingsAside(const QString& fileName, const QByteArray& bytes, const QDate& today, bool& copied);

// At start: when the file does not read whole (parseIni: a line passed over, a check sum that does not match), holds
// nothing, or `valuesUnreadable` (a value the program stores did not read), it is kept aside as above. Gives whether it is
// unreadable, with the copy (empty when none could be made), or why the file was not read at all (no regular file,
// past the size limit: it is left as it is, and no copy is made).
struct UnreadableSettings
{
    bool unreadable = false;
    QString copy;
    QString refusal;
    bool empty = false; // the file is there but holds nothing
};
UnreadableSettings keepUnreadableSettings(const QString& fileName, bool valuesUnreadable,
                                          const QDate& today = QDate::currentDate());
