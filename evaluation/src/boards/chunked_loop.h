#pragma once
// A loop over [0, count) shared by the calling thread and a process-wide team of helper threads below its
// priority. Chunks are handed out from one counter. Once none is left, the caller waits a moment for the
// chunks the helpers hold and then plays again itself those still unfinished; whoever finishes a chunk first
// keeps its results. So a call never waits for a helper the scheduler has put aside beside busy work, and it may
// return while such a helper is still inside a chunk: all the work touches belongs to the work object, which
// every thread on it keeps alive.

#include <cstdint>
#include <memory>

namespace tallyforge {

// The work of one loop, results by slot: slot 0 is the caller's, each helper taking part has one of 1 .. n - 1.
class ChunkWork
{
public:
    virtual ~ChunkWork() = default;

    // Plays items [begin, end) into the pending results of `slot`; false to end the loop (a stop). Only the
    // caller plays in slot 0. Must not throw.
    virtual bool play(int slot, std::int64_t begin, std::int64_t end) = 0;

    // Adds the slot's pending results to its kept ones (the chunk's first finisher) or drops them.
    virtual void settle(int slot, bool keep) = 0;
};

// Runs `work` over consecutive chunks of at most `chunk` items on up to `threads` threads, the caller among
// them. Returns true when every chunk's results are kept, false when play ended the loop.
bool runChunkedLoop(int threads, std::int64_t count, std::int64_t chunk, const std::shared_ptr<ChunkWork>& work);

} // namespace tallyforge
