#pragma once
// Every settings file the program writes is written here: as one step under the file's lock (the lock QSettings takes
// too), its bytes are read, changed and written whole or not at all (saveWholeFile), so a full disk leaves the old file
// as it was and two copies of the program never write over what the other stored in between.

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QSettings;

struct SettingsFileWrite
{
    QString error; // empty when written (or nothing to write), else the reason in the system's words
    QString copy;  // where a file that did not read whole was kept before it was written, when it was copied now
};

// `change` gets the file's bytes (empty when there is none) and gives the new bytes, or none to leave the file alone.
SettingsFileWrite updateSettingsFile(const QString& fileName,
                                     const std::function<std::optional<QByteArray>(const QByteArray&)>& change);

// Sets values in one group of the settings file. When the file does not read whole (parseIni), it is first copied
// aside, and the lines that do not read are left out of what is written.
SettingsFileWrite writeSettingsValues(const QString& fileName, const QString& group,
                                      const std::vector<std::pair<QString, QVariant>>& values,
                                      const QDate& today = QDate::currentDate());
// The same in the file that `settings` reads, which then reads the file again.
SettingsFileWrite writeSettingsValues(QSettings& settings, const QString& group,
                                      const std::vector<std::pair<QString, QVariant>>& values);

// Copies the bytes beside the file as "<name>-unreadable-<yyyy-MM-dd>.<suffix>" (a number added when that name is
// taken). Gives the copy, or an empty text when an identical copy is there already; false in `copied` when no copy
// could be made.
QString copySettingsAside(const QString& fileName, const QByteArray& bytes, const QDate& today, bool& copied);

// The native settings file of organisation "Morvath", application "Velmarquint".
QString nativeSettingsFileName();
