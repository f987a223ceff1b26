// The first equity request of a fresh process, as a player pays it for every new set of dead cards: nothing
// built or cached before it, not even the list of all boards. Each case runs in 15 fresh processes (this
// program started again with the case's name); the counters give the median and the slowest first call. A
// repeat case times the same request again right after its first call, as a view asks again; another times it
// after a request with other side-2 ranges over the same dead cards, as a player widens a range.

#include "bench_ranges.h"

#include "tallyforge/Tallyforge.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Request
{
    std::string range1;
    std::string range2;
    std::string board;
    std::string dead;
    bool repeat = false;            // time the second call
    std::string earlierRange2 = ""; // if given, a request with this side 2 comes first
};

// The wide range with two classes less.
const std::string kWideButTwo = bench::kWide.substr(0, bench::kWide.size() - std::string(",KQo,KJo").size());

const std::map<std::string, Request>& requests()
{
    static const std::map<std::string, Request> all = {
        {"AA_vs_KK", {"AA", "KK", "", ""}},
        {"AA_vs_KK_dead_2c", {"AA", "KK", "", "2c"}},
        {"premium_vs_wide_dead_2c", {bench::kPremium, bench::kWide, "", "2c"}},
        {"all_vs_wide_dead_2c", {bench::allHands(), bench::kWide, "", "2c"}},
        {"premium_vs_wide_dead_2c3d", {bench::kPremium, bench::kWide, "", "2c3d"}},
        {"premium_vs_wide_dead_2c3d_repeat", {bench::kPremium, bench::kWide, "", "2c3d", true}},
        {"premium_vs_wide_dead_2c3d_after_two_classes_less",
         {bench::kPremium, bench::kWide, "", "2c3d", false, kWideButTwo}},
        {"flop_premium_vs_wide_Ks7d2c", {bench::kPremium, bench::kWide, "Ks7d2c", ""}},
    };
    return all;
}

// Run in the fresh process: the request once, its milliseconds on standard output.
int firstCall(const std::string& name)
{
    const Request& r = requests().at(name);
    auto call = [&r](const std::string& range2) {
        volatile bool stop = false;
        return r.board.empty() ? getEquity(r.range1, range2, r.dead, stop).total
                               : getEquity(r.range1, range2, r.board, r.dead, stop).total;
    };
    if (r.repeat)
        call(r.range2);
    if (!r.earlierRange2.empty())
        call(r.earlierRange2);
    const auto start = std::chrono::steady_clock::now();
    const unsigned long long total = call(r.range2);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("\n%.4f %llu\n", ms, total); // after the library's own lines
    return 0;
}

std::string ownPath()
{
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        throw std::runtime_error("cannot find this program");
    return std::string(path.data(), static_cast<std::size_t>(length));
}

// The milliseconds of the first call in a new process; negative when it failed.
double timeInFreshProcess(const std::string& name)
{
    FILE* child = popen(("'" + ownPath() + "' --first-call " + name).c_str(), "r");
    if (!child)
        return -1;
    char line[256];
    double ms = -1;
    while (std::fgets(line, sizeof line, child)) {
        double value = 0;
        unsigned long long total = 0;
        if (std::sscanf(line, "%lf %llu", &value, &total) == 2 && total > 0)
            ms = value;
    }
    return pclose(child) == 0 ? ms : -1;
}

void firstCallInFreshProcess(benchmark::State& state, const std::string& name)
{
    constexpr int kProcesses = 15;
    std::vector<double> times;
    for (auto _ : state) {
        for (int i = 0; i < kProcesses; ++i) {
            const double ms = timeInFreshProcess(name);
            if (ms < 0) {
                state.SkipWithError("the fresh process failed");
                return;
            }
            times.push_back(ms);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["max_ms"] = times.back();
}

} // namespace

BENCHMARK_CAPTURE(firstCallInFreshProcess, AA_vs_KK, std::string("AA_vs_KK"))->Iterations(1);
BENCHMARK_CAPTURE(firstCallInFreshProcess, AA_vs_KK_dead_2c, std::string("AA_vs_KK_dead_2c"))->Iterations(1);
BENCHMARK_CAPTURE(firstCallInFreshProcess, premium_vs_wide_dead_2c, std::string("premium_vs_wide_dead_2c"))
    ->Iterations(1);
BENCHMARK_CAPTURE(firstCallInFreshProcess, all_vs_wide_dead_2c, std::string("all_vs_wide_dead_2c"))->Iterations(1);
BENCHMARK_CAPTURE(firstCallInFreshProcess, premium_vs_wide_dead_2c3d, std::string("premium_vs_wide_dead_2c3d"))
    ->Iterations(1);
BENCHMARK_CAPTURE(firstCallInFreshProcess, premium_vs_wide_dead_2c3d_repeat,
                  std::string("premium_vs_wide_dead_2c3d_repeat"))
    ->Iterations(1);
BENCHMARK_CAPTURE(firstCallInFreshProcess, premium_vs_wide_dead_2c3d_after_two_classes_less,
                  std::string("premium_vs_wide_dead_2c3d_after_two_classes_less"))
    ->Iterations(1);
BENCHMARK_CAPTURE(firstCallInFreshProcess, flop_premium_vs_wide_Ks7d2c, std::string("flop_premium_vs_wide_Ks7d2c"))
    ->Iterations(1);

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--first-call") == 0)
        return firstCall(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
