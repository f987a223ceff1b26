#pragma once

#include <cstddef>

namespace platform {

// Map in every page that [data, data + bytes) touches with one call, where the system can, rather than a fault a
// page as each is first touched: on a virtual machine a fault costs ten microseconds and more, a page mapped with
// others about one. No-ops where the system cannot. The contents stay as they are.

// Writable, for a buffer about to be written: the range lies in writable memory of the process (a heap block's
// pages are, the ones it shares with its neighbours too).
void mapInForWriting(void* data, std::size_t bytes) noexcept;

// Readable, for a read-only table about to be read.
void mapInForReading(const void* data, std::size_t bytes) noexcept;

} // namespace platform
