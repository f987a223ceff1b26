#pragma once
// The program's settings as QSettings reads them (organisation "Morvath", application "Velmarquint"). QSettings opens
// and reads its file in its constructor and trusts what it reads: a FIFO there blocks it for good, a device or a giant
// is read into memory, and a damaged stored stream can make it throw or read a colour it cannot hold. So every object
// the program reads settings through is made here, once the file was opened and checked (readUserFile,
// unsafeIniValues): QSettings reads a private copy of the bytes checked, without the lines it must not decode, and
// never opens the file itself; a file that is no regular file or is larger than the limit is not copied, and QSettings
// then reads no values at all. The copy is looked at for every read, made again unless it holds those bytes, and
// looked at once more after QSettings read it: one that a temporary-files cleaner took away never reads as no values.

#include <QString>

#include <memory>

class QSettings;

// Settings files larger than this are neither read nor written: none the program writes comes near it.
constexpr qint64 settingsSizeLimit = qint64(16) << 20;

// Where QSettings keeps the user's settings of organisation "Morvath", application "Velmarquint": the native file
// ("Velmarquint.conf": options, schemas, colours, the window) and the INI one ("Velmarquint.ini": the saved-range
// library). Named without being opened.
QString nativeSettingsFileName();
QString librarySettingsFileName();

// Keeps the settings files in `folder` in place of the user's configuration folder, which holds the desktop's own
// configuration too (its style and theme): for a program that shows the program's windows with settings of its own.
// Called before any settings are read; an empty folder names the user's configuration folder again.
void keepSettingsIn(const QString& folder);

class ProgramSettings
{
public:
    // The native settings, checked and read.
    ProgramSettings();
    ~ProgramSettings();
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

    QSettings* operator->() const { return settings.get(); }
    QSettings& operator*() const { return *settings; }

    // Checks the file again and reads it afresh: after a write (SettingsFile), or once it has changed. Groups begun
    // on the object end.
    void reread();
    // The settings file itself, whatever QSettings reads in its place.
    const QString& fileName() const { return file; }
    // Empty when the file is read (or is not there); else why it is not, in the system's words ("it is a FIFO (a
    // named pipe), not a file").
    const QString& refusal() const { return refused; }

private:
    QString file;
    QString refused;
    std::unique_ptr<QSettings> settings;
};
