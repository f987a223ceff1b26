#include "platform/thread_priority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace platform {

void lowerCurrentThreadPriority() noexcept
{
#if defined(__linux__)
    // On Linux the nice value belongs to the thread (its tid), not to the process.
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, tid, 19);
#endif
}

} // namespace platform
