#pragma once

#include "common/SettingsFile.h"

#include <QString>

class QWidget;

// Tells the user, through the prompter, that a settings file could not be written, naming it and the system's
// reason. Once: no further warning of that file until a write of it has worked again, so a full disk does not bring a
// box at every close. An empty `error` is a write that worked. Returns whether it did.
bool warnUnlessSettingsWritten(const QString& error, const QString& fileName, QWidget* parent);
// Tells the user where a settings file that could not be read whole was kept, then warns of a failed write as above;
// nothing for a whole file written. Returns whether the write worked.
bool tellOfSettingsWrite(const SettingsFileWrite& written, const QString& fileName, QWidget* parent);
// At start: a settings file that does not read whole is kept aside (keepUnreadableSettings) and the user is told,
// naming the file and the copy; at every start until the file reads whole again or is written over. One that was not
// read at all (no regular file, too large) is told of with the reason, as is one that reads whole where the settings
// read through ProgramSettings were refused (`readRefusal`: no private copy of it could be read).
void tellOfUnreadableSettings(const QString& fileName, bool valuesUnreadable, QWidget* parent,
                              const QString& readRefusal = QString());
// Sets the values in the group of the native settings file (writeSettingsValues) and tells the user of a copy or a
// failure as above. With `settings`, that object reads the file again afterwards.
bool writeSettingsOrWarn(const QString& group, const std::vector<std::pair<QString, QVariant>>& values, QWidget* parent,
                         ProgramSettings* settings = nullptr, IniSum sum = IniSum::AsBefore);
// The same for the values changed since they were shown (writeChangedSettingsValues).
bool writeChangedSettingsOrWarn(const QString& group, const SettingsValues& values, const SettingsValueTexts& shown,
                                QWidget* parent, ProgramSettings* settings = nullptr, IniSum sum = IniSum::AsBefore,
                                const SettingsWhole& whole = {});
