#pragma once

namespace platform {

// Lowers the calling thread to the lowest scheduling priority the system allows.
// Never raises it again; a no-op where the system has no per-thread priority.
void lowerCurrentThreadPriority() noexcept;

} // namespace platform
