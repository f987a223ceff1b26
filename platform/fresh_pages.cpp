#include "platform/fresh_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#if defined(MADV_POPULATE_WRITE) && defined(MADV_POPULATE_READ)
#define VQ_POPULATE 1
#endif
#endif

namespace platform {

namespace {

#ifdef VQ_POPULATE
// A kernel without the advice (before Linux 5.14) refuses it: the pages then come a fault at a time, as without.
void advise(const void* data, std::size_t bytes, int advice)
{
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (bytes == 0)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = start / page * page;
    const std::uintptr_t end = (start + bytes + page - 1) / page * page;
    madvise(reinterpret_cast<void*>(first), end - first, advice);
}
#endif

} // namespace

void mapInForWriting(void* data, std::size_t bytes) noexcept
{
#ifdef VQ_POPULATE
    advise(data, bytes, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

void mapInForReading(const void* data, std::size_t bytes) noexcept
{
#ifdef VQ_POPULATE
    advise(data, bytes, MADV_POPULATE_READ);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace platform
