#pragma once

#include "common/SaveRefusal.h"

#include <QIODevice>
#include <QString>

#include <functional>

// Writes a file whole or not at all: `write` fills the device and says whether it could; its bytes go to a new file
// made beside the name, which takes the name only once every byte reached the disk, so a failed save leaves the old
// file as it was. The name is looked at once: a link is followed to the regular file it names (or to a name not there
// yet), and its folder opened; a folder, FIFO, socket or device there is refused, and so is a file kept read-only (no
// write bit at all, whoever saves). From then on the new file is made, written and given the name within that opened
// folder, so whatever is put at the name meanwhile is replaced as a name, never written through or followed.
//
// A save keeps what the file was, as desktop libraries replace a file: the new file takes the old one's owner, group
// and mode before it takes the name. Where the owner or group cannot be kept, or the name has a second hard link, the
// file is written in place instead, after a copy of its old contents is kept beside it (SaveInPlace.h). A file for a
// new name gets the mode any new file gets.
//
// Returns an empty text on success, else what stood in the way and what to do, naming the file, with the system's
// reason after it (saveRefusalText), the advice fitting a name the user chose or one of the program's own.
QString saveWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                      QIODevice::OpenMode mode = QIODevice::WriteOnly, SaveName name = SaveName::Chosen);

// For tests: a function called at each step below with the path being saved, so that a test can put something else
// at the name at just that moment, or end the process there. Empty (the default) for none.
enum class SaveStep {
    NameLookedAt,   // the name was looked at and its folder opened; nothing is written yet
    FileWritten,    // the new file is written and synced, and about to take the name
    CopyKept,       // written in place: the copy of the old contents is synced beside the file, nothing else written
    WrittenInPlace, // written in place: the new contents are synced, and the copy is about to go
};
void setSaveStepHook(std::function<void(SaveStep step, const QString& path)> hook);
