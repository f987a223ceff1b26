#include "chunked_loop.h"

#include "platform/thread_priority.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tallyforge {

namespace {

using Work = std::function<void(int, std::int64_t, std::int64_t)>;

// One call's loop. Helpers hold it by shared pointer, so one that wakes after the call has returned only
// finds the counter used up; `work` is reached only while items are left, so while the caller waits.
struct Loop
{
    const Work* work = nullptr;
    std::int64_t count = 0;
    std::int64_t chunk = 1;
    int helpers = 0;
    std::atomic<std::int64_t> next{0};
    std::atomic<std::int64_t> done{0};
    std::atomic<int> slots{1};
    std::mutex mutex;
    std::condition_variable finished;

    // Takes chunks until none is left; the slot is taken with the first chunk.
    void take(int slot)
    {
        for (;;) {
            const std::int64_t begin = next.fetch_add(chunk, std::memory_order_relaxed);
            if (begin >= count)
                return;
            if (slot < 0)
                slot = slots.fetch_add(1, std::memory_order_relaxed);
            const std::int64_t end = std::min(count, begin + chunk);
            (*work)(slot, begin, end);
            if (done.fetch_add(end - begin, std::memory_order_acq_rel) + (end - begin) == count) {
                std::lock_guard<std::mutex> lock(mutex);
                finished.notify_all();
            }
        }
    }
};

// Helper threads, started on first need and kept for the process, detached so that the end of the process
// never waits for them.
class Team
{
public:
    static Team& instance()
    {
        static Team* team = new Team; // never destroyed: the helpers outlive static destruction
        return *team;
    }

    // Threads still missing are started after the loop is posted, so that those already there start on it
    // while the rest are made (a fresh process's first request makes them all).
    void post(const std::shared_ptr<Loop>& loop)
    {
        int first = 0;
        int end = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_loop = loop;
            ++m_generation;
            m_posted.notify_all();
            first = m_started;
            end = std::max(m_started, loop->helpers);
            m_started = end;
        }
        for (int index = first; index < end; ++index)
            std::thread([this, index] { serve(index); }).detach();
    }

private:
    void serve(int index)
    {
        platform::lowerCurrentThreadPriority();
        std::uint64_t seen = 0;
        for (;;) {
            std::shared_ptr<Loop> loop;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_posted.wait(lock, [&] { return m_generation != seen; });
                seen = m_generation;
                loop = m_loop;
            }
            if (index < loop->helpers)
                loop->take(-1);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::shared_ptr<Loop> m_loop;
    std::uint64_t m_generation = 0;
    int m_started = 0;
};

} // namespace

void runChunkedLoop(int threads, std::int64_t count, std::int64_t chunk, const Work& work)
{
    if (count <= 0)
        return;
    auto loop = std::make_shared<Loop>();
    loop->work = &work;
    loop->count = count;
    loop->chunk = std::max<std::int64_t>(1, chunk);
    loop->helpers = std::max(0, threads - 1);
    if (loop->helpers > 0 && count > loop->chunk)
        Team::instance().post(loop);
    loop->take(0);
    std::unique_lock<std::mutex> lock(loop->mutex);
    loop->finished.wait(lock, [&] { return loop->done.load(std::memory_order_acquire) == count; });
}

} // namespace tallyforge
