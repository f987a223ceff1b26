#include "board_equity/showdown_enumeration.h"

#include "tallyforge/Tallyforge.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <dirent.h>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const wideRange = "AA,KK,QQ,JJ,TT,99,88,77,66,55,44,33,22,AKs,AQs,AJs,ATs,A9s,A8s,A7s,A6s,A5s,A4s,A3s,A2s,"
                              "KQs,KJs,KTs,K9s,QJs,QTs,JTs,T9s,98s,87s,76s,AKo,AQo,AJo,ATo,KQo,KJo,QJo";

int niceOfTask(long tid)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // After the name in parentheses: state, then fields 4 .. 19 of which the last is the nice value.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 19; ++i)
        fields >> field;
    return std::stoi(field);
}

std::vector<int> niceOfAllTasks()
{
    std::vector<int> values;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.')
            values.push_back(niceOfTask(std::stol(entry->d_name)));
    closedir(tasks);
    return values;
}

// A request on a busy desktop must not wait for a thread the scheduler all but ignores: the calling thread keeps
// its own priority, and the library's helpers run below it but not at the idle end.
TEST(CalculationThreads, TheCallerKeepsItsPriorityAndHelpersRunModeratelyBelowIt)
{
    int callerBefore = 0;
    int callerAfter = 0;
    std::thread caller([&] {
        const auto tid = static_cast<id_t>(syscall(SYS_gettid));
        callerBefore = getpriority(PRIO_PROCESS, tid);
        volatile bool stop = false;
        // Wide enough to be played out over all hands at once, which is where the helpers work.
        EXPECT_GT(getEquity(wideRange, wideRange, "Kd7c2h", "", stop).total, 0u);
        callerAfter = getpriority(PRIO_PROCESS, tid);
    });
    caller.join();
    EXPECT_EQ(callerAfter, callerBefore);

    if (tallyforge::equityThreadCount() < 2)
        GTEST_SKIP() << "one thread: no helpers";
    const int normal = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    // The helpers start while the first loop runs and lower themselves as they start: wait for the last.
    std::vector<int> lowered;
    for (int wait = 0; wait < 1000 && static_cast<int>(lowered.size()) < tallyforge::equityThreadCount() - 1; ++wait) {
        if (wait > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lowered.clear();
        for (int nice : niceOfAllTasks())
            if (nice != normal)
                lowered.push_back(nice);
    }
    EXPECT_EQ(static_cast<int>(lowered.size()), tallyforge::equityThreadCount() - 1);
    for (int nice : lowered) {
        // A few steps below normal (the lowest value where normal is already near it), never the idle end.
        EXPECT_TRUE((nice > normal && nice - normal <= 10) || (nice == 19 && normal > 9)) << nice;
    }
}

} // namespace
