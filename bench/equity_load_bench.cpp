// Small equity requests on a loaded desktop: each case 20 times on an idle machine, then 20 times beside two
// busy loops of normal priority pinned to cores 0 and 1 (as a browser or a compile loads a desktop). A request
// should end with its work, not wait for a worker the scheduler starves.

#include "tallyforge/Tallyforge.h"

#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kPremium = "AA,KK,QQ,JJ,AKs,AKo";
const std::string kWide = "AA,KK,QQ,JJ,TT,99,88,77,66,55,44,33,22,AKs,AQs,AJs,ATs,A9s,A8s,A7s,A6s,A5s,A4s,A3s,A2s,"
                          "KQs,KJs,KTs,K9s,QJs,QTs,JTs,AKo,AQo,AJo,ATo,KQo,KJo";

std::string allHands()
{
    const std::string ranks = "AKQJT98765432";
    std::string text;
    for (std::size_t i = 0; i < ranks.size(); ++i)
        for (std::size_t j = i; j < ranks.size(); ++j)
            text += (text.empty() ? "" : ",") + std::string{ranks[i], ranks[j]};
    return text;
}

// Two spinning threads, pinned to cores 0 and 1. Started before main, so they keep the normal priority that
// the library's calls take away from the benchmark's own thread; parked while not wanted.
class BusyLoops
{
public:
    BusyLoops()
    {
        for (int core = 0; core < 2; ++core) {
            m_threads.emplace_back([this] { run(); });
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(core, &set);
            pthread_setaffinity_np(m_threads.back().native_handle(), sizeof(set), &set);
        }
    }

    void spin(bool on)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_spinning = on;
        m_changed.notify_all();
    }

private:
    void run()
    {
        volatile std::uint64_t sink = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] { return m_spinning.load(); });
            }
            while (m_spinning.load(std::memory_order_relaxed))
                sink = sink + 1;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::atomic<bool> m_spinning{false};
    std::vector<std::thread> m_threads;
};

BusyLoops& busyLoops()
{
    static BusyLoops* loops = new BusyLoops; // detached at exit with the process
    return *loops;
}
const bool kBusyLoopsStarted = (busyLoops(), true);

double runMilliseconds(const std::string& range1, const std::string& range2, const std::string& board)
{
    volatile bool stop = false;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(getEquity(range1, range2, board, "", stop).total);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void loadedEquity(benchmark::State& state, const std::string& range1, const std::string& range2,
                  const std::string& board)
{
    constexpr int kRuns = 20;
    std::vector<double> idle;
    std::vector<double> loaded;
    for (auto _ : state) {
        runMilliseconds(range1, range2, board); // warm
        for (int i = 0; i < kRuns; ++i)
            idle.push_back(runMilliseconds(range1, range2, board));
        busyLoops().spin(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (int i = 0; i < kRuns; ++i)
            loaded.push_back(runMilliseconds(range1, range2, board));
        busyLoops().spin(false);
    }
    std::sort(idle.begin(), idle.end());
    std::sort(loaded.begin(), loaded.end());
    const double idleMedian = idle[idle.size() / 2];
    state.counters["idle_median_ms"] = idleMedian;
    state.counters["loaded_median_ms"] = loaded[loaded.size() / 2];
    state.counters["loaded_max_ms"] = loaded.back();
    // Met when at most 1: the slowest loaded run within twice the idle median plus 1 ms.
    state.counters["max_over_bound"] = loaded.back() / (2 * idleMedian + 1);
}

} // namespace

BENCHMARK_CAPTURE(loadedEquity, turn_premium_vs_wide_Ks7d2c9h, kPremium, kWide, "Ks7d2c9h")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(loadedEquity, turn_all_vs_all_Kd7c2h5s, allHands(), allHands(), "Kd7c2h5s")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(loadedEquity, flop_premium_vs_wide_Ks7d2c, kPremium, kWide, "Ks7d2c")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
