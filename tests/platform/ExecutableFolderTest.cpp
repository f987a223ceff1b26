/*
 * Checks that the folder of a running program is found through its /proc exe link, also after its
 * file was replaced or removed. A child process running a copy of sleep gives a real link to
 * follow, and the test waits until that link names the copy before it touches the file. The
 * failure cases need no process: a missing name, a plain file and a relative link stand in for the
 * exe link.
 */
#include "TempFolder.h"

#include "platform/executable_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A copy of a program that waits, running from `folder`, ended with the object.
struct RunningCopy
{
    explicit RunningCopy(const std::string& file) : pid(fork())
    {
        // Both processes get here after the fork, the child with pid 0. It becomes the copy, which
        // sleeps 60 seconds at most, or leaves by _exit so that it never goes on running the
        // tests.
        if (pid == 0) {
            execl(file.c_str(), "copy", "60", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~RunningCopy()
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    std::string link() const { return "/proc/" + std::to_string(pid) + "/exe"; }
    // Until exec has happened the link still names the test program, so a check made too early
    // would look at the wrong folder. Tries about 10 seconds, a millisecond apart; a link that
    // cannot be read counts as not started yet.
    bool started(const std::string& file) const
    {
        for (int i = 0; i < 10000; ++i) {
            std::error_code error;
            if (fs::read_symlink(link(), error) == file)
                return true;
            usleep(1000);
        }
        return false;
    }

    pid_t pid;
};

} // namespace

// An update renames a new program over the running one's file, and a later start removes its set-aside copy: the
// running program's folder is still its folder.
TEST(ExecutableFolderTest, HoldsWhenTheProgramFileIsReplacedOrRemoved)
{
    TempFolder folder;
    const std::string program = folder / "program";
    fs::copy_file("/bin/sleep", program);
    RunningCopy running(program);
    ASSERT_GT(running.pid, 0);
    ASSERT_TRUE(running.started(program));
    EXPECT_EQ(platform::executableFolder(running.link()), folder.path);

    writeFile(folder / "new", "new program");
    ASSERT_EQ(std::rename((folder / "new").c_str(), program.c_str()), 0);
    // The running file has lost its name, so Linux now shows the link as the old path with "
    // (deleted)" after it. The suffix touches only the last part, and the folder before it stays
    // right.
    EXPECT_EQ(platform::executableFolder(running.link()), folder.path);

    ASSERT_EQ(std::remove(program.c_str()), 0);
    EXPECT_EQ(platform::executableFolder(running.link()), folder.path);
}

TEST(ExecutableFolderTest, ThisProcessAndUnreadableLinks)
{
    EXPECT_EQ(platform::executableFolder(), fs::read_symlink("/proc/self/exe").parent_path().string());
    TempFolder folder;
    writeFile(folder / "plain", "not a link");
    EXPECT_EQ(platform::executableFolder(folder / "plain"), "");
    EXPECT_EQ(platform::executableFolder(folder / "missing"), "");
}

// Where the folder cannot be found, the reason names the link and the system's word for it.
TEST(ExecutableFolderTest, WhyAFolderCannotBeFound)
{
    TempFolder folder;
    writeFile(folder / "plain", "not a link");
    // The target need not exist, as the link's text alone is judged.
    fs::create_symlink("relative/program", folder / "relative");
    // Reading a link fails with "No such file or directory" for a missing name and "Invalid
    // argument" for a file that is no link. The third link can be read, but its folder would
    // depend on the working folder.
    const struct
    {
        std::string link;
        std::string problem;
    } cases[] = {
        {folder / "missing", folder / "missing" + " cannot be read: No such file or directory"},
        {folder / "plain", folder / "plain" + " cannot be read: Invalid argument"},
        {folder / "relative", folder / "relative" + " names relative/program, which is no absolute path"},
    };
    for (const auto& unfound : cases) {
        const platform::ExecutableFolder found = platform::findExecutableFolder(unfound.link);
        EXPECT_EQ(found.path, "");
        EXPECT_EQ(found.problem, unfound.problem);
    }
    const platform::ExecutableFolder own = platform::findExecutableFolder();
    EXPECT_EQ(own.path, fs::read_symlink("/proc/self/exe").parent_path().string());
    EXPECT_EQ(own.problem, "");
}
