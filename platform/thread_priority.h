#pragma once

namespace platform {

// Lowers the calling thread below the priority it has (its process's normal one for a new thread) by the
// equivalent of two priority steps: it yields to normal work but is no idle thread. Call it once per thread;
// a no-op where the system has no per-thread priority.
void lowerCurrentThreadPriority() noexcept;

} // namespace platform
