#pragma once
// Timing equity requests in fresh processes, as a player pays them for every new set of dead cards or board: the
// benchmark program starts itself again with `--first-call NAME`, the child runs the case's requests and prints each
// one's wall-clock and processor milliseconds, and the parent gathers them into counters. An editing case is a
// sequence of requests, each a one-token change of one range from the one before: "+1 AQo" adds AQo to range 1,
// "-2 KJo" removes KJo from range 2, "=1 JcTc 9h8h" puts 9h8h in JcTc's place in range 1, "*1 AA,KK" makes range 1
// AA,KK, "@ Kh9h4h" puts Kh9h4h on the board (a board change is a first call on its board, not a step).

#include "tallyforge/Tallyforge.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

inline double processMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One timed call on standard output, after the library's own lines: wall-clock ms, the count, processor ms.
template <typename Call> void printTimed(Call&& call)
{
    const double cpuStart = processMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    const unsigned long long total = call();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("\n%.4f %llu %.4f\n", ms, total, processMilliseconds() - cpuStart);
}

inline std::vector<std::string> classesOf(const std::string& range)
{
    std::vector<std::string> classes;
    std::size_t start = 0;
    while (start <= range.size()) {
        const std::size_t comma = std::min(range.find(',', start), range.size());
        classes.push_back(range.substr(start, comma - start));
        start = comma + 1;
    }
    return classes;
}

inline std::string joined(const std::vector<std::string>& classes)
{
    std::string text;
    for (const std::string& c : classes)
        text += (text.empty() ? "" : ",") + c;
    return text;
}

struct Editing
{
    std::string range1;
    std::string range2;
    std::string board;
    std::string dead;
    std::vector<std::string> edits;
    std::size_t settingUp = 0; // the first edits set the case up: timed, but not among its steps
};

struct EditedRequest
{
    std::string range1;
    std::string range2;
    std::string board;
};

// The requests of an editing case, the starting ranges first.
inline std::vector<EditedRequest> editingRequests(const Editing& editing)
{
    std::vector<std::string> ranges[2] = {classesOf(editing.range1), classesOf(editing.range2)};
    std::string board = editing.board;
    std::vector<EditedRequest> requests = {{joined(ranges[0]), joined(ranges[1]), board}};
    for (const std::string& edit : editing.edits) {
        std::vector<std::string>& edited = ranges[edit[1] == '1' ? 0 : 1];
        const std::string token = edit.substr(3, edit.find(' ', 3) - 3);
        if (edit[0] == '@')
            board = edit.substr(2);
        else if (edit[0] == '*')
            edited = classesOf(edit.substr(3));
        else if (edit[0] == '+')
            edited.push_back(token);
        else if (edit[0] == '=')
            *std::find(edited.begin(), edited.end(), token) = edit.substr(edit.find(' ', 3) + 1);
        else
            edited.erase(std::find(edited.begin(), edited.end(), token));
        requests.push_back({joined(ranges[0]), joined(ranges[1]), board});
    }
    return requests;
}

// Run in the fresh process: the requests of an editing case, the milliseconds of each on standard output.
inline int editingCalls(const Editing& editing)
{
    for (const EditedRequest& request : editingRequests(editing)) {
        volatile bool stop = false;
        printTimed([&] {
            return request.board.empty()
                       ? getEquity(request.range1, request.range2, editing.dead, stop).total
                       : getEquity(request.range1, request.range2, request.board, editing.dead, stop).total;
        });
    }
    return 0;
}

inline std::string ownPath()
{
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        throw std::runtime_error("cannot find this program");
    return std::string(path.data(), static_cast<std::size_t>(length));
}

struct CallTime
{
    double wall;
    double cpu;
};

// The milliseconds of each timed call in a new process, in order; empty when it failed.
inline std::vector<CallTime> timesInFreshProcess(const std::string& name)
{
    FILE* child = popen(("'" + ownPath() + "' --first-call " + name).c_str(), "r");
    if (!child)
        return {};
    char line[256];
    std::vector<CallTime> times;
    while (std::fgets(line, sizeof line, child)) {
        CallTime time{};
        unsigned long long total = 0;
        if (std::sscanf(line, "%lf %llu %lf", &time.wall, &total, &time.cpu) == 3) // not the library's own lines
            times.push_back(time);
    }
    return pclose(child) == 0 ? times : std::vector<CallTime>{};
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline void setCounters(benchmark::State& state, const std::string& prefix, const std::vector<CallTime>& times)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const CallTime& t : times) {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    state.counters[prefix + "median_ms"] = median(wall);
    state.counters[prefix + "max_ms"] = *std::max_element(wall.begin(), wall.end());
    state.counters[prefix + "median_cpu_ms"] = median(cpu);
    state.counters[prefix + "max_cpu_ms"] = *std::max_element(cpu.begin(), cpu.end());
}

// The timed calls of a case in `processes` fresh processes, `calls` in each; empty after a failure.
inline std::vector<std::vector<CallTime>> runInFreshProcesses(benchmark::State& state, const std::string& name,
                                                              int processes, std::size_t calls)
{
    std::vector<std::vector<CallTime>> runs;
    for (auto _ : state) {
        for (int i = 0; i < processes; ++i) {
            runs.push_back(timesInFreshProcess(name));
            if (runs.back().size() != calls) {
                state.SkipWithError("the fresh process failed");
                return {};
            }
        }
    }
    return runs;
}

// A case of one request: its median and slowest first call over `processes` fresh processes.
inline void firstCallInFreshProcess(benchmark::State& state, const std::string& name, int processes = 15)
{
    std::vector<CallTime> times;
    for (const std::vector<CallTime>& run : runInFreshProcesses(state, name, processes, 1))
        times.push_back(run.front());
    if (!times.empty())
        setCounters(state, "", times);
}

// An editing case: its first call, all its edits, and its slowest step: each step's median over the processes
// (processor time), the largest of them, its wall-clock median, and which step that is.
inline void editingInFreshProcess(benchmark::State& state, const std::string& name, const Editing& editing,
                                  int processes = 5)
{
    const std::size_t firstStep = 1 + editing.settingUp;
    auto isStep = [&](std::size_t call) { return call >= firstStep && editing.edits[call - 1][0] != '@'; };
    std::vector<CallTime> firstCalls;
    std::vector<CallTime> edits;
    const std::size_t calls = editingRequests(editing).size();
    std::vector<std::vector<double>> stepCpu(calls);
    std::vector<std::vector<double>> stepWall(calls);
    for (const std::vector<CallTime>& run : runInFreshProcesses(state, name, processes, calls)) {
        firstCalls.push_back(run.front());
        for (std::size_t step = 1; step < calls; ++step) {
            if (isStep(step)) {
                edits.push_back(run[step]);
                stepCpu[step].push_back(run[step].cpu);
                stepWall[step].push_back(run[step].wall);
            }
        }
    }
    if (firstCalls.empty())
        return;
    setCounters(state, "first_call_", firstCalls);
    if (edits.empty())
        return;
    setCounters(state, "edit_", edits);
    double slowest = 0;
    std::size_t slowestStep = 0;
    for (std::size_t step = 1; step < calls; ++step) {
        if (!isStep(step))
            continue;
        if (median(stepCpu[step]) > slowest) {
            slowest = median(stepCpu[step]);
            slowestStep = step;
        }
    }
    state.counters["slowest_step_median_cpu_ms"] = slowest;
    state.counters["slowest_step_median_ms"] = median(stepWall[slowestStep]);
    state.counters["slowest_step"] = static_cast<double>(slowestStep);
    const std::string& slowestEdit = editing.edits[slowestStep - 1];
    state.SetLabel("slowest: " + (slowestEdit[0] == '*'
                                      ? slowestEdit.substr(0, 2) + " (" +
                                            std::to_string(classesOf(slowestEdit.substr(3)).size()) + " tokens)"
                                      : slowestEdit));
}

} // namespace bench
