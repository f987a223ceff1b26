#include "updater/recovery/UpdaterLock.h"

#include "platform/own_file.h"
#include "platform/pending_delete.h"
#include "updater/recovery/FolderLock.h"
#include "updater/recovery/UpdateFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

// How long an Updater waits for starts that recover to be done before it takes their lock for an Updater's.
constexpr std::chrono::seconds startsWait{10};
constexpr std::chrono::milliseconds startsPoll{20};
// Rounds of a lock replaced under an Updater that was taking it; more than other Updaters starting at once make.
constexpr int takeAttempts = 50;

int lockFile(int file, int operation)
{
    int result;
    do
        result = flock(file, operation | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// Only a regular file with no other name is an Updater's lock: any other can be held, or changed, by whoever holds
// its other name.
bool updatersLock(const struct stat& status)
{
    return S_ISREG(status.st_mode) && status.st_nlink == 1;
}

// The open file still has the lock's name, and no other.
bool stillTheLock(const FolderFiles& files, int file)
{
    struct stat opened;
    struct stat named;
    return fstat(file, &opened) == 0 && updatersLock(opened) &&
           fstatat(files.fd(), UpdateFiles::updaterLock, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

enum class Replaced { no, yes, busy };

// Removes what has the lock's name when it is no Updater's lock. Updaters replace one at a time, under the folder's
// lock, and look again under it: one never removes the lock another has just made in place of the same odd one.
Replaced replaceOddLock(const FolderFiles& files, std::chrono::steady_clock::time_point giveUp, std::string& why)
{
    struct stat status;
    if (fstatat(files.fd(), UpdateFiles::updaterLock, &status, AT_SYMLINK_NOFOLLOW) != 0 || updatersLock(status))
        return Replaced::no;
    std::optional<FolderLock> guard;
    // Held while an installation runs or a start recovers.
    while (!guard.emplace(files.path(), FolderLock::Wait::no).held()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return Replaced::busy;
        std::this_thread::sleep_for(startsPoll);
    }
    if (fstatat(files.fd(), UpdateFiles::updaterLock, &status, AT_SYMLINK_NOFOLLOW) != 0 || updatersLock(status))
        return Replaced::no;
    errno = 0;
    if (platform::removeAsItself(files.fd(), UpdateFiles::updaterLock) != 0) {
        // Made again at once, while no other Updater may replace it.
        const platform::FileDescriptor made(
            openat(files.fd(), UpdateFiles::updaterLock, O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        return Replaced::yes;
    }
    why = "it is " +
          (S_ISREG(status.st_mode) ? std::string("a file with another name (a hard link)")
                                   : platform::fileKind(status.st_mode & S_IFMT)) +
          " and could not be removed" + (errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : "");
    return Replaced::no;
}

} // namespace

UpdaterLock::UpdaterLock(const FolderFiles& files, Holder holder)
{
    using platform::OwnFileUse;
    if (holder == Holder::start) {
        platform::OwnFile opened = platform::openOwnFile(files.fd(), UpdateFiles::updaterLock, OwnFileUse::read);
        file = std::move(opened.descriptor);
        struct stat status;
        // A file with another name is no Updater's lock, whoever holds it.
        current = file.valid() && fstat(file.get(), &status) == 0 && updatersLock(status) &&
                          lockFile(file.get(), LOCK_SH) == EWOULDBLOCK
                      ? State::updaterRunning
                      : State::held;
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + startsWait;
    // Rounds end where the lock was found replaced, or held by starts only; the first are counted.
    for (int replaced = 0; replaced < takeAttempts;) {
        why.clear();
        if (replaceOddLock(files, giveUp, why) == Replaced::busy) {
            current = State::updaterRunning;
            return;
        }
        if (!why.empty())
            return;
        platform::OwnFile opened = platform::openOwnFile(files.fd(), UpdateFiles::updaterLock, OwnFileUse::lock);
        if (!opened.descriptor.valid()) {
            why = opened.problem;
            // Put in its place meanwhile: the next round replaces it.
            const unsigned now = files.type(UpdateFiles::updaterLock);
            if (now == 0 || now == S_IFREG)
                return;
            ++replaced;
            continue;
        }
        file = std::move(opened.descriptor);
        struct stat status;
        if (fstat(file.get(), &status) != 0 || !updatersLock(status)) {
            ++replaced;
            continue;
        }
        const int exclusive = lockFile(file.get(), LOCK_EX);
        if (exclusive == EWOULDBLOCK) {
            // Held shared, it is held only by starts, which are soon done.
            if (lockFile(file.get(), LOCK_SH) != 0 || std::chrono::steady_clock::now() > giveUp) {
                file = platform::FileDescriptor();
                current = State::updaterRunning;
                return;
            }
            flock(file.get(), LOCK_UN);
            std::this_thread::sleep_for(startsPoll);
            continue;
        }
        // Locked, or a file system without locks, which cannot keep two Updaters apart and stops neither. Only a
        // lock that still has its name keeps the next Updater out: one replaced meanwhile is taken anew.
        if (stillTheLock(files, file.get())) {
            current = State::held;
            return;
        }
        ++replaced;
    }
    file = platform::FileDescriptor();
    if (why.empty())
        why = "it is replaced again and again";
}
