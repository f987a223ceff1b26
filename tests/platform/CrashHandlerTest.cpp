#include "platform/crash_handler.h"

#include "TempFolder.h"
#include "support/TestName.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Ways a program dies; each runs in a child process that has installed the handlers.
// Exempt from the undefined-behaviour sanitizer's null check, which would end the child before the signal comes;
// kept out of the optimizer's sight of its callers (noipa): inlined, it would be checked there, and the write alone
// may be dropped as it cannot happen.
__attribute__((noipa, no_sanitize("null"))) void writeThroughNull()
{
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

__attribute__((noinline)) unsigned recurse(volatile char* previous, unsigned depth)
{
    volatile char frame[4096];
    frame[0] = static_cast<char>(previous ? previous[0] + 1 : 0);
    if (depth == ~0u)
        return 0;
    return recurse(frame, depth + 1) + static_cast<unsigned>(frame[1]);
}

void overflowStack()
{
    recurse(nullptr, 0);
}

void callAbort()
{
    std::abort();
}

template <int Signal> void raiseSignal()
{
    std::raise(Signal);
}

struct CrashCase
{
    std::string description;
    void (*crash)();
    int signal;
    std::string signalLine;
};

class CrashReportTest : public testing::TestWithParam<CrashCase>
{
};

TEST_P(CrashReportTest, ChildDiesByItsSignalAndLeavesOneReport)
{
    TempFolder folder;
    const std::string reports = folder / "data/crashReports";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!platform::installCrashHandlers(reports, "Morvath Velmarquint", "1.20205").empty())
            _exit(90);
        GetParam().crash();
        _exit(91);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);

    const std::vector<std::string> written = platform::crashReports(reports);
    ASSERT_EQ(written.size(), 1u);
    const std::string report = readFile(written[0]);
    EXPECT_EQ(report.rfind("Morvath Velmarquint\nVersion: 1.20205\nSignal: " + GetParam().signalLine + "\n", 0), 0u)
        << report;
    const std::size_t backtrace = report.find("\nBacktrace:\n");
    ASSERT_NE(backtrace, std::string::npos) << report;
    EXPECT_GT(report.size(), backtrace + 12) << "no frame written";
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashReportTest,
                         testing::Values(CrashCase{"null write", &writeThroughNull, SIGSEGV, "11 (SIGSEGV)"},
                                         CrashCase{"stack overflow", &overflowStack, SIGSEGV, "11 (SIGSEGV)"},
                                         CrashCase{"abort", &callAbort, SIGABRT, "6 (SIGABRT)"},
                                         CrashCase{"bus error", &raiseSignal<SIGBUS>, SIGBUS, "7 (SIGBUS)"},
                                         CrashCase{"illegal instruction", &raiseSignal<SIGILL>, SIGILL, "4 (SIGILL)"},
                                         CrashCase{"arithmetic", &raiseSignal<SIGFPE>, SIGFPE, "8 (SIGFPE)"},
                                         CrashCase{"bad system call", &raiseSignal<SIGSYS>, SIGSYS, "31 (SIGSYS)"}),
                         [](const testing::TestParamInfo<CrashCase>& info) {
                             return testName(info.param.description);
                         });

TEST(CrashHandlerTest, FolderThatCannotBeMadeIsTheReason)
{
    TempFolder folder;
    writeFile(folder / "data", "a file where the data folder should be");
    const std::string reason =
        platform::installCrashHandlers(folder / "data/crashReports", "Morvath Velmarquint", "1.20205");
    EXPECT_NE(reason.find("could not be created: Not a directory."), std::string::npos) << reason;
    EXPECT_NE(reason.find(folder / "data/crashReports"), std::string::npos) << reason;
}

// Only files the handler could have written: a FIFO by a report's name would hang the start that reads it.
TEST(CrashHandlerTest, ReportsListedOldestFirstWithoutUnfinishedOnesOrOtherKinds)
{
    TempFolder folder;
    for (const char* name : {"crash-10-7.txt", "crash-9-12345.txt", "crash-10-7.txt.part", "notes.txt", "crash-.txt"})
        writeFile(folder / name, "report");
    ASSERT_EQ(mkfifo((folder / "crash-11-1.txt").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((folder / "crash-12-1.txt").c_str(), 0700), 0);
    ASSERT_EQ(symlink((folder / "crash-9-12345.txt").c_str(), (folder / "crash-13-1.txt").c_str()), 0);
    EXPECT_EQ(platform::crashReports(folder.path),
              (std::vector<std::string>{folder / "crash-9-12345.txt", folder / "crash-10-7.txt"}));
    EXPECT_TRUE(platform::crashReports(folder / "missing").empty());
}

} // namespace
