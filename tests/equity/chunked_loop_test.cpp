#include "boards/chunked_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace tallyforge;

namespace {

// Records the items each slot played; the first chunk a helper takes hangs until released, as a helper does
// that the scheduler puts aside. The caller's first chunk lasts until a helper has hung.
class HangingHelperWork : public ChunkWork
{
public:
    static constexpr int kSlots = 3;

    bool play(int slot, std::int64_t begin, std::int64_t end) override
    {
        if (slot == 0) {
            for (int wait = 0; callerPlays == 0 && wait < 5000 && hung.load() == 0; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (++callerPlays == stopAtCallersPlay)
                return false;
        } else if (hung.fetch_add(1) == 0) {
            while (!released.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (std::int64_t i = begin; i < end; ++i)
            pending[slot].push_back(i);
        return true;
    }

    void settle(int slot, bool keep) override
    {
        if (keep)
            kept[slot].insert(kept[slot].end(), pending[slot].begin(), pending[slot].end());
        pending[slot].clear();
        if (slot != 0 && released.load())
            lateSettled = true;
    }

    std::vector<int> timesPlayed(std::int64_t count) const
    {
        std::vector<int> times(static_cast<std::size_t>(count));
        for (const auto& slot : kept)
            for (std::int64_t i : slot)
                ++times[static_cast<std::size_t>(i)];
        return times;
    }

    int callerPlays = 0;
    int stopAtCallersPlay = -1; // a stop seen by the caller on its n-th chunk
    std::atomic<int> hung{0};
    std::atomic<bool> released{false};
    std::atomic<bool> lateSettled{false};
    std::vector<std::int64_t> pending[kSlots];
    std::vector<std::int64_t> kept[kSlots];
};

void release(HangingHelperWork& work)
{
    work.released = true;
    for (int wait = 0; wait < 2000 && !work.lateSettled.load(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

// The caller plays the hung helper's chunk itself and returns with every item counted once; the helper's own
// results, finished late, are dropped.
TEST(ChunkedLoop, TheCallerDoesNotWaitForAHungHelper)
{
    constexpr std::int64_t kCount = 400;
    auto work = std::make_shared<HangingHelperWork>();
    ASSERT_TRUE(runChunkedLoop(HangingHelperWork::kSlots, kCount, 4, work));
    ASSERT_GE(work->hung.load(), 1) << "no helper took a chunk";
    EXPECT_EQ(work->timesPlayed(kCount), std::vector<int>(kCount, 1));

    release(*work);
    EXPECT_TRUE(work->lateSettled.load());
    EXPECT_EQ(work->timesPlayed(kCount), std::vector<int>(kCount, 1));
}

TEST(ChunkedLoop, AStopEndsTheCallWithoutWaitingForAHungHelper)
{
    auto work = std::make_shared<HangingHelperWork>();
    // The caller's first chunk, once a helper hangs: the other helper may have taken every other chunk before
    // the caller took one, leaving it only the hung chunk to play.
    work->stopAtCallersPlay = 1;
    EXPECT_FALSE(runChunkedLoop(HangingHelperWork::kSlots, 400, 4, work));
    release(*work);
}
