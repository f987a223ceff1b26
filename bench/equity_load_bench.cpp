// Small equity requests on a loaded desktop: each case 20 times on an idle machine, then 20 times beside two
// and 20 times beside four busy loops of normal priority pinned to cores 0, 1 (, 2, 3), as a browser or a
// compile loads a desktop. A request should end with its work, not wait for a helper the scheduler starves:
// max_over_bound_N is the slowest run beside N busy loops over twice the idle median plus 1 ms, met at most 1.

#include "bench_ranges.h"

#include "tallyforge/Tallyforge.h"

#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Busy loops pinned to the first cores, each ending by itself after at most a minute should the benchmark
// never get to stop it.
class BusyLoops
{
public:
    explicit BusyLoops(int count)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::minutes(1);
        for (int core = 0; core < count; ++core) {
            m_threads.emplace_back([this, deadline] { spin(deadline); });
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(core, &set);
            pthread_setaffinity_np(m_threads.back().native_handle(), sizeof(set), &set);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // all of them spinning
    }

    ~BusyLoops()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }

private:
    void spin(Clock::time_point deadline)
    {
        volatile std::uint64_t sink = 0;
        while (!m_stop.load(std::memory_order_relaxed) && Clock::now() < deadline)
            for (int i = 0; i < 100000; ++i)
                sink = sink + 1;
    }

    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

struct Request
{
    std::string range1;
    std::string range2;
    std::string board;
    std::string dead;
};

double runMilliseconds(const Request& r)
{
    volatile bool stop = false;
    const auto start = Clock::now();
    benchmark::DoNotOptimize(r.board.empty() ? getEquity(r.range1, r.range2, r.dead, stop).total
                                             : getEquity(r.range1, r.range2, r.board, r.dead, stop).total);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The sorted times of `runs` runs.
std::vector<double> timesOf(const Request& request, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(runMilliseconds(request));
    std::sort(times.begin(), times.end());
    return times;
}

void loadedEquity(benchmark::State& state, const Request& request)
{
    constexpr int kRuns = 20;
    for (auto _ : state) {
        runMilliseconds(request); // warm
        const std::vector<double> idle = timesOf(request, kRuns);
        const double idleMedian = idle[kRuns / 2];
        state.counters["idle_median_ms"] = idleMedian;
        for (int busy : {2, 4}) {
            std::vector<double> loaded;
            {
                BusyLoops loops(busy);
                loaded = timesOf(request, kRuns);
            }
            const std::string suffix = "_" + std::to_string(busy);
            state.counters["median_ms" + suffix] = loaded[kRuns / 2];
            state.counters["max_ms" + suffix] = loaded.back();
            state.counters["max_over_bound" + suffix] = loaded.back() / (2 * idleMedian + 1);
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(loadedEquity, AA_vs_KK, Request{"AA", "KK", "", ""})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(loadedEquity, turn_premium_vs_wide_Ks7d2c9h, Request{bench::kPremium, bench::kWide, "Ks7d2c9h", ""})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(loadedEquity, flop_premium_vs_wide_Ks7d2c, Request{bench::kPremium, bench::kWide, "Ks7d2c", ""})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(loadedEquity, AA_vs_KK_dead_2c, Request{"AA", "KK", "", "2c"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(loadedEquity, premium_vs_wide_dead_2c, Request{bench::kPremium, bench::kWide, "", "2c"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
