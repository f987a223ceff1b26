#include "platform/thread_priority.h"

#if defined(__linux__)
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace platform {

void lowerCurrentThreadPriority() noexcept
{
#if defined(__linux__)
    // Two steps below normal where the scheduler is strict about priorities means yielding to normal work, not
    // idling. Under Linux's fair share a low nice is nearly idle: a nice-19 thread beside a busy normal one on
    // its core gets 1.5 % of it until it migrates, and a calculation waits for its slowest helper. Five steps
    // (about a quarter of a core beside such a thread) leave the desktop in front and the calculation moving.
    constexpr int kStepsBelowNormal = 5;
    // On Linux the nice value belongs to the thread (its tid), not to the process.
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, tid);
    if (current == -1 && errno != 0)
        return;
    setpriority(PRIO_PROCESS, tid, current + kStepsBelowNormal < 19 ? current + kStepsBelowNormal : 19);
#endif
}

} // namespace platform
