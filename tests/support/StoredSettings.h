#pragma once
// The settings as a first start finds them: no file at all. QSettings' clear() leaves a file that holds nothing,
// which the program never writes and tells of as damaged.

#include <QFile>
#include <QSettings>

inline void removeNativeSettingsFile()
{
    QFile::remove(QSettings(QSettings::NativeFormat, QSettings::UserScope, "Morvath", "Velmarquint").fileName());
}

inline void removeLibrarySettingsFile()
{
    QFile::remove(QSettings(QSettings::IniFormat, QSettings::UserScope, "Morvath", "Velmarquint").fileName());
}
