#pragma once
// The saved-range library in the settings: key "HandSelectionTreeNew" of group "HandSelection", organisation
// "Morvath", application "Velmarquint", written in INI format (user scope) and read from there, else from the native
// settings. One object per opening of the range editor: it remembers what it read, so that its write neither
// destroys a stored library it could not read nor undoes what another copy of the program stored meanwhile. The
// stored value ends in a check sum, so a changed bit anywhere in it is found.

#include "input/model/HandSelectionTreeStateFormat.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class RangeLibraryStore
{
public:
    // The first stored state that can be read (INI, then native); none when neither holds one. A value that is
    // present but cannot be read (bytes cut short or changed, records that are no tree), and an INI file with any line
    // that does not read or that holds anything but the library, is passed over and kept: before anything is written,
    // the file that holds it is copied beside itself (copySettingsAside), unless an identical copy is there already.
    // A changed byte that still reads as another value is found by the check sum, and by the value's text, which must
    // be exactly as written.
    std::optional<HandSelectionTreeState> read(const QDate& today = QDate::currentDate());
    // The library as the editor shows it after reading (from read(), the older form or the default tree).
    void setShown(std::vector<Range::TreeNodeRecord> nodes) { shown = std::move(nodes); }

    // The copies of an unreadable file that the last read() or write() made or found already there, for telling the
    // user at every start until the library reads again or is saved over.
    const QStringList& newCopies() const { return copies; }
    // True when an unreadable value could not be copied aside, or the INI file was not read at all (refusal()): the
    // library is then never written by this object.
    bool keepsUnreadable() const { return keepStored; }
    // Why the INI file was not read at all: no regular file, or larger than the settings' limit; empty when it was
    // read or is not there.
    const QString& refusal() const { return refused; }

    enum class Outcome { Written, LeftAlone, Failed };
    // Stores the state, joined with what another copy stored since read() (mergeLibraryChanges); reading what is
    // stored, joining and writing are one step under the file's lock. LeftAlone: nothing written, since the state is
    // the one read and nobody stored anything since, or the stored value could not be read and the library is the one
    // shown, unedited, or the unreadable value could not be copied aside. Failed: the settings file could not be
    // written (error() says why); it is left as it was.
    Outcome write(const HandSelectionTreeState& state, const QDate& today = QDate::currentDate());
    // The system's reason of the last failed write.
    const QString& error() const { return failure; }

    // The INI file that write() writes.
    static QString fileName();

private:
    QByteArray iniBytes; // the INI file as read
    std::optional<HandSelectionTreeState> iniState; // the library it held
    bool iniUnreadable = false;
    bool keepStored = false;
    std::vector<Range::TreeNodeRecord> shown;
    QStringList copies;
    QString failure;
    QString refused;
};
