#pragma once
// A loop over [0, count) shared by the calling thread and a process-wide team of helper threads at the
// lowest priority. Chunks are handed out from one counter and the call returns as soon as every item is
// done: a helper the scheduler starves before it takes a chunk delays nothing, since the others (the
// caller among them) take its share.

#include <cstdint>
#include <functional>

namespace tallyforge {

// Runs `work(slot, begin, end)` over consecutive chunks of at most `chunk` items. `threads` counts the
// caller; slot 0 is the caller's, the helpers that take part get 1 .. threads - 1, one thread per slot.
// `work` must not throw.
void runChunkedLoop(int threads, std::int64_t count, std::int64_t chunk,
                    const std::function<void(int slot, std::int64_t begin, std::int64_t end)>& work);

} // namespace tallyforge
