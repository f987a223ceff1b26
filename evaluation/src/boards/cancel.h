#pragma once
// Polling the caller's stop flag. Another thread writes it, so every poll is an atomic load; the
// `volatile bool&` of the exported signatures stays for the callers.

#include "tallyforge/Tallyforge.h"

namespace tallyforge {

inline bool isStopRequested(volatile bool& stop)
{
    return __atomic_load_n(&stop, __ATOMIC_ACQUIRE);
}

// Throws TerminationOccured when the flag is set.
inline void checkStop(volatile bool& stop)
{
    if (isStopRequested(stop))
        throw TerminationOccured();
}

} // namespace tallyforge
