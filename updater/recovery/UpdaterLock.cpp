#include "updater/recovery/UpdaterLock.h"

#include "platform/own_file.h"
#include "platform/pending_delete.h"
#include "updater/recovery/UpdateFiles.h"

#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace {

// How long an Updater waits for starts that recover to be done before it takes their lock for an Updater's.
constexpr std::chrono::seconds startsWait{10};
constexpr std::chrono::milliseconds startsPoll{20};

int lockFile(int file, int operation)
{
    int result;
    do
        result = flock(file, operation | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

} // namespace

UpdaterLock::UpdaterLock(const FolderFiles& files, Holder holder)
{
    using platform::OwnFileUse;
    if (holder == Holder::start) {
        platform::OwnFile opened = platform::openOwnFile(files.fd(), UpdateFiles::updaterLock, OwnFileUse::read);
        file = std::move(opened.descriptor);
        current = file.valid() && lockFile(file.get(), LOCK_SH) == EWOULDBLOCK ? State::updaterRunning : State::held;
        return;
    }
    platform::OwnFile opened = platform::openOwnFile(files.fd(), UpdateFiles::updaterLock, OwnFileUse::lock);
    // Anything else in its place no Updater can hold: it goes, as itself.
    if (!opened.descriptor.valid() && files.type(UpdateFiles::updaterLock) != S_IFREG &&
        platform::removeAsItself(files.fd(), UpdateFiles::updaterLock) != 0)
        opened = platform::openOwnFile(files.fd(), UpdateFiles::updaterLock, OwnFileUse::lock);
    if (!opened.descriptor.valid()) {
        why = opened.problem;
        return;
    }
    file = std::move(opened.descriptor);
    const auto giveUp = std::chrono::steady_clock::now() + startsWait;
    for (;;) {
        const int exclusive = lockFile(file.get(), LOCK_EX);
        // A file system without locks cannot keep two Updaters apart; it stops neither.
        if (exclusive != EWOULDBLOCK)
            break;
        // Held shared, it is held only by starts, which are soon done.
        if (lockFile(file.get(), LOCK_SH) != 0 || std::chrono::steady_clock::now() > giveUp) {
            current = State::updaterRunning;
            file = platform::FileDescriptor();
            return;
        }
        flock(file.get(), LOCK_UN);
        std::this_thread::sleep_for(startsPoll);
    }
    current = State::held;
}
