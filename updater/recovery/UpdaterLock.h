#pragma once

#include "platform/folder_walk.h"
#include "updater/recovery/FolderFiles.h"

#include <string>

// One Updater at a time in an installation folder. The Updater that runs holds ".vq-update-lock" exclusively from
// before it writes anything until it is done with the folder; a start that recovers holds it shared meanwhile, so that
// it never takes a running Updater's download for a killed one's and an Updater that starts then waits for it. The
// system drops the lock when its holder ends, killed or not; the file stays. Only a regular file with no other name is
// an Updater's lock: anything else with its name (a link, a FIFO, a second name of a file held elsewhere) is replaced
// by the next Updater, and an Updater holds the lock only while it still has the name.
class UpdaterLock
{
public:
    enum class Holder { updater, start };
    enum class State {
        held,           // by this object; for a start also where no Updater could hold it (there is no lock file)
        updaterRunning, // by another Updater
        unavailable,    // an Updater's lock file cannot be made or opened: `problem` says why
    };

    UpdaterLock(const FolderFiles& files, Holder holder);
    UpdaterLock(const UpdaterLock&) = delete;
    UpdaterLock& operator=(const UpdaterLock&) = delete;

    State state() const { return current; }
    // For an unavailable lock: why, as the end of a sentence about the file ("it is a folder").
    const std::string& problem() const { return why; }

private:
    platform::FileDescriptor file;
    State current = State::unavailable;
    std::string why;
};
