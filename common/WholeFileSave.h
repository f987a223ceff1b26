#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

// Writes a file whole or not at all: `write` fills the device and says whether it could; its bytes go to a new file
// made beside the name, which takes the name only once every byte reached the disk, so a failed save leaves the old
// file as it was. The name is looked at once: a link is followed to the regular file it names (or to a name not there
// yet), and its folder opened; a folder, FIFO, socket or device there is refused (userFileKindRefusal). From then on
// the new file is made, written and given the name within that opened folder, so whatever is put at the name
// meanwhile is replaced as a name, never written through or followed. The new file keeps the mode of the file it
// replaces; one for a new name gets the mode any new file gets. Returns an empty text on success, else the reason in
// the system's words ("No space left on device").
QString saveWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                      QIODevice::OpenMode mode = QIODevice::WriteOnly);

// For tests: a function called at each step below with the path being saved, so that a test can put something else
// at the name at just that moment. Empty (the default) for none.
enum class SaveStep {
    NameLookedAt, // the name was looked at and its folder opened; nothing is written yet
    FileWritten,  // the new file is written and synced, and about to take the name
};
void setSaveStepHook(std::function<void(SaveStep step, const QString& path)> hook);
