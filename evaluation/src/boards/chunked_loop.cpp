#include "boards/chunked_loop.h"

#include "platform/thread_priority.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace tallyforge {

namespace {

using Clock = std::chrono::steady_clock;

// One call's loop, held by shared pointer by every thread on it.
struct Loop
{
    std::shared_ptr<ChunkWork> work;
    std::int64_t count = 0;
    std::int64_t chunk = 1;
    std::int64_t chunks = 0;
    int helpers = 0;
    std::atomic<std::int64_t> next{0}; // the next chunk to hand out
    std::unique_ptr<std::atomic<bool>[]> finished;
    std::atomic<std::int64_t> kept{0}; // chunks whose results are kept
    std::atomic<bool> ended{false};
    std::atomic<int> slots{1};

    bool play(int slot, std::int64_t c)
    {
        const std::int64_t begin = c * chunk;
        if (!work->play(slot, begin, std::min(count, begin + chunk))) {
            ended.store(true);
            return false;
        }
        const bool first = !finished[c].exchange(true, std::memory_order_acq_rel);
        work->settle(slot, first);
        if (first)
            kept.fetch_add(1, std::memory_order_acq_rel);
        return true;
    }

    // Takes chunks from the counter while any is left; a helper (slot < 0) takes its slot with its first chunk.
    // Returns the number played.
    std::int64_t take(int slot)
    {
        std::int64_t played = 0;
        while (!ended.load(std::memory_order_relaxed)) {
            const std::int64_t c = next.fetch_add(1, std::memory_order_relaxed);
            if (c >= chunks)
                break;
            if (slot < 0)
                slot = slots.fetch_add(1, std::memory_order_relaxed);
            if (!play(slot, c))
                break;
            ++played;
        }
        return played;
    }

    bool done() const { return ended.load() || kept.load(std::memory_order_acquire) == chunks; }

    // The caller waits without a lock, which a helper put aside might hold: by spinning, and after a while in
    // short sleeps. Returns done().
    bool waitUntil(Clock::time_point deadline) const
    {
        const Clock::time_point spinEnd = Clock::now() + std::chrono::microseconds(200);
        for (Clock::time_point now = Clock::now(); !done(); now = Clock::now()) {
            if (now >= deadline)
                return false;
            if (now >= spinEnd)
                std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        return true;
    }
};

// Helper threads, started on first need and kept for the process, detached so that the end of the process
// never waits for them. Each has a mailbox of its own, so a helper the scheduler puts aside while it holds its
// lock delays nobody: the caller hands the loop to the helpers whose mailbox is free.
class Team
{
public:
    static Team& instance()
    {
        static Team* team = new Team; // never destroyed: the helpers outlive static destruction
        return *team;
    }

    // Threads still missing are started after the loop is posted to the others, so that those already there
    // start on it while the rest are made (a fresh process's first request makes them all). A new mailbox gets
    // the loop before it is published under the team's lock: any other caller that finds it there then writes
    // it only under the mailbox's own lock, as the helper reads it.
    void post(const std::shared_ptr<Loop>& loop)
    {
        std::vector<Mailbox*> boxes;
        std::size_t started = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex); // callers only
            started = m_mailboxes.size();
            while (m_mailboxes.size() < static_cast<std::size_t>(loop->helpers)) {
                m_mailboxes.push_back(std::make_unique<Mailbox>());
                m_mailboxes.back()->loop = loop;
            }
            for (int i = 0; i < loop->helpers; ++i)
                boxes.push_back(m_mailboxes[i].get());
        }
        for (std::size_t i = 0; i < boxes.size() && i < started; ++i) {
            std::unique_lock<std::mutex> lock(boxes[i]->mutex, std::try_to_lock);
            if (lock) {
                boxes[i]->loop = loop;
                boxes[i]->posted.notify_one();
            }
        }
        for (std::size_t i = started; i < boxes.size(); ++i) {
            Mailbox* box = boxes[i];
            std::thread([box] { serve(*box); }).detach();
        }
    }

private:
    struct Mailbox
    {
        std::mutex mutex;
        std::condition_variable posted;
        std::shared_ptr<Loop> loop;
    };

    static void serve(Mailbox& box)
    {
        platform::lowerCurrentThreadPriority();
        for (;;) {
            std::shared_ptr<Loop> loop;
            {
                std::unique_lock<std::mutex> lock(box.mutex);
                box.posted.wait(lock, [&] { return box.loop != nullptr; });
                loop = std::move(box.loop);
                box.loop = nullptr;
            }
            loop->take(-1);
        }
    }

    std::mutex m_mutex;
    std::vector<std::unique_ptr<Mailbox>> m_mailboxes;
};

} // namespace

bool runChunkedLoop(int threads, std::int64_t count, std::int64_t chunk, const std::shared_ptr<ChunkWork>& work)
{
    if (count <= 0)
        return true;
    auto loop = std::make_shared<Loop>();
    loop->work = work;
    loop->count = count;
    loop->chunk = std::max<std::int64_t>(1, chunk);
    loop->chunks = (count + loop->chunk - 1) / loop->chunk;
    loop->finished = std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(loop->chunks));
    loop->helpers = std::max(0, threads - 1);
    const Clock::time_point start = Clock::now();
    if (loop->helpers > 0 && loop->chunks > 1)
        Team::instance().post(loop);
    const std::int64_t played = loop->take(0);
    if (loop->ended.load())
        return false;
    // A helper on a core of its own ends its chunk within about the time the caller took for one.
    const auto perChunk = (Clock::now() - start) / std::max<std::int64_t>(1, played);
    if (!loop->waitUntil(Clock::now() + 2 * perChunk + std::chrono::microseconds(50)))
        for (std::int64_t c = 0; c < loop->chunks && !loop->done(); ++c)
            if (!loop->finished[c].load(std::memory_order_acquire) && !loop->play(0, c))
                return false;
    // What is left is a helper adding the results of a chunk it finished first.
    loop->waitUntil(Clock::time_point::max());
    return !loop->ended.load();
}

} // namespace tallyforge
