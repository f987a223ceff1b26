#pragma once
// The lock every copy of the program takes before it changes a settings file: a system lock (flock) on a regular file
// beside it ("<file>.lock"), opened once and checked on its descriptor, held for as long as the object lives and given
// up with the process, however it ends. So a lock file that no running program holds (left by a kill) is taken over at
// once. Whatever else stands at the name is never waited on: a FIFO, a socket, a link or an empty folder there holds
// nothing and is removed; a device, or a folder with something in it, is refused. A lock file that cannot be opened
// (its mode, another owner) is removed; one that can be neither opened nor removed is refused at once, with the
// system's reason. Where no lock file can be made (a folder that cannot be written), the write goes on without one and
// fails with its own reason.

#include "platform/folder_walk.h"

#include <QString>

#include <sys/types.h>

class SettingsLock
{
public:
    // Long enough for another copy's write of a few hundred kilobytes on a slow disk.
    static constexpr int waitMs = 10000;

    // Takes the lock of `fileName`, waiting up to `waitMs` for a copy that holds it.
    explicit SettingsLock(const QString& fileName, int waitMs = SettingsLock::waitMs);
    // Removes the lock file, while it is still the one held, and gives the lock up.
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    // Empty when held, or when the write may go on without a lock file; else why not, in the system's words.
    const QString& refusal() const { return refused; }
    bool held() const { return lock.valid(); }

private:
    QString lockName;
    platform::FileDescriptor lock;
    dev_t device = 0;
    ino_t inode = 0;
    QString refused;
};
