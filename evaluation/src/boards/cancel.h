#pragma once
// Polling the caller's stop flag. Another thread writes it, so every poll is an atomic load; the
// `volatile bool&` of the exported signatures stays for the callers.

#include "boards/mapped_buffers.h"
#include "tallyforge/Tallyforge.h"

#include <algorithm>
#include <vector>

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

// `size` zeros, made a slice at a time with a poll between: the cells of every hand against every hand are tens of
// megabytes, whose first touch took tenths of a second of page faults on a loaded machine.
template <typename T> std::vector<T> zerosPolling(std::size_t size, volatile bool& stop)
{
    constexpr std::size_t kSlice = std::size_t{1} << 16;
    std::vector<T> zeros;
    zeros.reserve(size);
    MappedAhead<T> mapped(zeros);
    while (zeros.size() < size) {
        checkStop(stop);
        const std::size_t end = std::min(size, zeros.size() + kSlice);
        mapped.reach(end);
        zeros.resize(end);
    }
    return zeros;
}

} // namespace tallyforge
