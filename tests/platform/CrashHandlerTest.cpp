#include "platform/crash_handler.h"

#include "TempFolder.h"
#include "support/TestName.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!platform::installCrashHandlers(folder / "data", "Velmarquint/crashReports", "Morvath Velmarquint",
                                            "1.20205")
                 .empty())
            _exit(90);
        GetParam().crash();
        _exit(91);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);

    const platform::CrashReports written = platform::readCrashReports(folder / "data", "Velmarquint/crashReports");
    ASSERT_EQ(written.reports.size(), 1u);
    const std::string report = written.reports[0].text;
    EXPECT_EQ(readFile(folder / ("data/Velmarquint/crashReports/" + written.reports[0].name)), report);
    struct stat made;
    ASSERT_EQ(stat((folder / "data/Velmarquint/crashReports").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700u);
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
        platform::installCrashHandlers(folder.path, "data/crashReports", "Morvath Velmarquint", "1.20205");
    EXPECT_NE(reason.find("could not be created: Not a directory."), std::string::npos) << reason;
    EXPECT_NE(reason.find(folder / "data/crashReports"), std::string::npos) << reason;
}

// A link anywhere on the way from the user's folder is refused and named, where the handlers would write and where
// reports are read: a report in the folder it leads to is never read.
TEST(CrashHandlerTest, ALinkOnTheWayIsRefusedAndNamed)
{
    for (const std::string linked : {"Velmarquint", "Velmarquint/crashReports"}) {
        SCOPED_TRACE(linked);
        TempFolder folder;
        ASSERT_EQ(mkdir((folder / "elsewhere").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((folder / "elsewhere/crashReports").c_str(), 0700), 0);
        writeFile(folder / "elsewhere/crash-1-1.txt", "another folder's file");
        writeFile(folder / "elsewhere/crashReports/crash-1-1.txt", "another folder's file");
        ASSERT_EQ(mkdir((folder / "Velmarquint").c_str(), 0700), 0);
        if (linked == "Velmarquint") {
            ASSERT_EQ(rmdir((folder / "Velmarquint").c_str()), 0);
        }
        ASSERT_EQ(symlink((folder / "elsewhere").c_str(), (folder / linked).c_str()), 0);

        const std::string reason =
            platform::installCrashHandlers(folder.path, "Velmarquint/crashReports", "Morvath Velmarquint", "1.20205");
        EXPECT_NE(reason.find(linked + " is a symbolic link"), std::string::npos) << reason;
        const platform::CrashReports read = platform::readCrashReports(folder.path, "Velmarquint/crashReports");
        EXPECT_EQ(read.problem, linked + " is a symbolic link");
        EXPECT_TRUE(read.reports.empty());
    }
}

// Only files the handler could have written: a FIFO by a report's name would hang the start that reads it, a link
// would read another file, a report far larger than any was not written by the handler.
TEST(CrashHandlerTest, ReportsReadOldestFirstWithoutUnfinishedOnesOrOtherKinds)
{
    TempFolder folder;
    ASSERT_EQ(mkdir((folder / "reports").c_str(), 0700), 0);
    for (const char* name : {"crash-10-7.txt", "crash-9-12345.txt", "crash-10-7.txt.part", "notes.txt", "crash-.txt"})
        writeFile(folder / ("reports/" + std::string(name)), std::string("report ") + name);
    writeFile(folder / "outside.txt", "a file of the user's");
    ASSERT_EQ(mkfifo((folder / "reports/crash-11-1.txt").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((folder / "reports/crash-12-1.txt").c_str(), 0700), 0);
    ASSERT_EQ(symlink((folder / "outside.txt").c_str(), (folder / "reports/crash-13-1.txt").c_str()), 0);
    writeFile(folder / "reports/crash-14-1.txt", std::string(platform::largestCrashReport + 1, 'x'));
    // A device node takes root; where it cannot be made, the other kinds stand.
    mknod((folder / "reports/crash-15-1.txt").c_str(), S_IFCHR | 0600, makedev(1, 5));
    const platform::CrashReports read = platform::readCrashReports(folder.path, "reports");
    EXPECT_TRUE(read.problem.empty());
    ASSERT_EQ(read.reports.size(), 2u);
    EXPECT_EQ(read.reports[0].name, "crash-9-12345.txt");
    EXPECT_EQ(read.reports[0].text, "report crash-9-12345.txt");
    EXPECT_EQ(read.reports[1].name, "crash-10-7.txt");
    EXPECT_EQ(read.reports[1].text, "report crash-10-7.txt");
    std::vector<std::string> left;
    for (const platform::LeftAside& aside : read.leftAside)
        left.push_back(aside.name + ": " + aside.why);
    std::vector<std::string> expected = {"crash-11-1.txt: it is a FIFO", "crash-12-1.txt: it is a folder",
                                         "crash-13-1.txt: it is a symbolic link",
                                         "crash-14-1.txt: it is larger than any crash report"};
    if (left.size() == 5)
        expected.push_back("crash-15-1.txt: it is a device");
    EXPECT_EQ(left, expected);
    const platform::CrashReports none = platform::readCrashReports(folder.path, "missing");
    EXPECT_TRUE(none.reports.empty());
    EXPECT_TRUE(none.problem.empty());
}

// A report is what the handlers wrote: a file with one name, the user's own. A hard link by a report's name may name
// any file the user can read, and another user's file was put there by someone else: neither is read, both are told.
TEST(CrashHandlerTest, AHardLinkOrAnotherUsersFileIsLeftAndTold)
{
    TempFolder folder;
    ASSERT_EQ(mkdir((folder / "reports").c_str(), 0700), 0);
    writeFile(folder / "outside.txt", "a file of the user's");
    ASSERT_EQ(link((folder / "outside.txt").c_str(), (folder / "reports/crash-1-1.txt").c_str()), 0);
    writeFile(folder / "reports/crash-2-1.txt", "report");
    const bool root = geteuid() == 0;
    if (root) {
        writeFile(folder / "reports/crash-3-1.txt", "another user's");
        ASSERT_EQ(chown((folder / "reports/crash-3-1.txt").c_str(), 65534, 65534), 0);
    }
    const platform::CrashReports read = platform::readCrashReports(folder.path, "reports");
    ASSERT_EQ(read.reports.size(), 1u);
    EXPECT_EQ(read.reports[0].name, "crash-2-1.txt");
    ASSERT_EQ(read.leftAside.size(), root ? 2u : 1u);
    EXPECT_EQ(read.leftAside[0].name, "crash-1-1.txt");
    EXPECT_EQ(read.leftAside[0].why, "it has another name (a hard link)");
    if (root) {
        EXPECT_EQ(read.leftAside[1].name, "crash-3-1.txt");
        EXPECT_EQ(read.leftAside[1].why, "it belongs to another user");
    }
    EXPECT_EQ(readFile(folder / "outside.txt"), "a file of the user's");
    EXPECT_EQ(readFile(folder / "reports/crash-1-1.txt"), "a file of the user's");
}

// The handlers write into the folder as it was when they were installed: a link put in its place since leads the
// report nowhere else.
TEST(CrashHandlerTest, AReportGoesToTheFolderAsInstalled)
{
    TempFolder folder;
    ASSERT_EQ(mkdir((folder / "elsewhere").c_str(), 0700), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!platform::installCrashHandlers(folder.path, "data/crashReports", "Morvath Velmarquint", "1.20205").empty())
            _exit(90);
        if (rename((folder / "data/crashReports").c_str(), (folder / "data/moved").c_str()) != 0 ||
            symlink((folder / "elsewhere").c_str(), (folder / "data/crashReports").c_str()) != 0)
            _exit(92);
        callAbort();
        _exit(91);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    EXPECT_EQ(platform::readCrashReports(folder.path, "data/moved").reports.size(), 1u);
    EXPECT_TRUE(platform::readCrashReports(folder.path, "elsewhere").reports.empty());
}

// Reports piled up far past what crashes leave are read oldest first only up to what a start holds at once; the newer
// ones wait for a later start.
TEST(CrashHandlerTest, ReportsHeldAtOnceAreBounded)
{
    TempFolder folder;
    ASSERT_EQ(mkdir((folder / "reports").c_str(), 0700), 0);
    const std::size_t count = platform::heldCrashReports / platform::largestCrashReport + 3;
    for (std::size_t i = 0; i < count; ++i)
        writeFile(folder / ("reports/crash-" + std::to_string(100 + i) + "-1.txt"),
                  std::string(platform::largestCrashReport, 'x'));
    const platform::CrashReports read = platform::readCrashReports(folder.path, "reports");
    ASSERT_EQ(read.reports.size(), platform::heldCrashReports / platform::largestCrashReport);
    EXPECT_EQ(read.reports.front().name, "crash-100-1.txt");
}

// A report is removed only while its name holds the file read: whatever was put there since stays.
TEST(CrashHandlerTest, OnlyTheReportReadIsRemoved)
{
    TempFolder folder;
    ASSERT_EQ(mkdir((folder / "reports").c_str(), 0700), 0);
    writeFile(folder / "reports/crash-1-1.txt", "first");
    writeFile(folder / "reports/crash-2-1.txt", "second");
    writeFile(folder / "outside.txt", "a file of the user's");
    const platform::CrashReports read = platform::readCrashReports(folder.path, "reports");
    ASSERT_EQ(read.reports.size(), 2u);
    ASSERT_EQ(unlink((folder / "reports/crash-1-1.txt").c_str()), 0);
    ASSERT_EQ(symlink((folder / "outside.txt").c_str(), (folder / "reports/crash-1-1.txt").c_str()), 0);
    EXPECT_FALSE(platform::removeCrashReport(read, read.reports[0]));
    EXPECT_TRUE(platform::removeCrashReport(read, read.reports[1]));
    struct stat status;
    EXPECT_EQ(lstat((folder / "reports/crash-1-1.txt").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_NE(lstat((folder / "reports/crash-2-1.txt").c_str(), &status), 0);
    EXPECT_EQ(readFile(folder / "outside.txt"), "a file of the user's");
}

} // namespace
