// Starts and writes while FIFOs are swapped in at the settings file and at its lock never hang; a lock no program
// holds that cannot be opened or removed costs no wait; kept copies are made new, past names that are taken.

#include "common/ProgramSettings.h"
#include "common/SettingsFile.h"
#include "common/SettingsLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

const QDate today(2026, 12, 15);

// Runs `work` in a child process and gives its exit status, or -1 when it has not ended within `seconds` (it is then
// killed): a hang fails the test instead of stopping the suite. What the child writes to its pipe comes back in
// `said`.
int inChild(const std::function<int(int pipe)>& work, int seconds, std::string& said)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return -2;
    const pid_t child = ::fork();
    if (child < 0)
        return -2;
    if (child == 0) {
        ::close(channel[0]);
        ::_exit(work(channel[1]));
    }
    ::close(channel[1]);
    int status = 0;
    pid_t ended = 0;
    for (int tenths = 0; tenths < seconds * 10 && (ended = ::waitpid(child, &status, WNOHANG)) == 0; ++tenths)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        ::close(channel[0]);
        return -1;
    }
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, std::size_t(got));
    ::close(channel[0]);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void say(int pipe, const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    [[maybe_unused]] const ssize_t written = ::write(pipe, bytes.constData(), std::size_t(bytes.size()));
}

// Puts a FIFO in place of `name` and a regular file back, over and over, each by a rename, as fast as it can.
void swapFifos(const QString& name, const std::atomic<bool>& stop)
{
    const QByteArray target = QFile::encodeName(name);
    const QByteArray fifo = target + ".fifo";
    const QByteArray file = target + ".file";
    while (!stop) {
        if (::mkfifo(fifo.constData(), 0600) == 0)
            ::rename(fifo.constData(), target.constData());
        const int made = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (made >= 0) {
            ::close(made);
            ::rename(file.constData(), target.constData());
        }
    }
}

// Without reading from what was opened, 19 of 80 starts never got past the settings' constructor, and a FIFO at the
// lock held 21 of 60 runs for good.
TEST(SettingsFifoSwaps, StartsAndWritesNeverHang)
{
    const QString file = nativeSettingsFileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(writeSettingsValues(file, "optionmenu", {{"checkForUpdates", false}}, today).error.isEmpty());
    std::string said;
    const int status = inChild(
        [&file](int pipe) {
            std::atomic<bool> stop{false};
            std::thread atFile(swapFifos, file, std::cref(stop));
            std::thread atLock(swapFifos, file + ".lock", std::cref(stop));
            int written = 0;
            for (int start = 0; start < 300; ++start) {
                const ProgramSettings settings;
                settings->value("optionmenu/checkForUpdates");
                keepUnreadableSettings(file, false, today);
                written += writeSettingsValues(file, "mainwindow", {{"start", start}}, today).error.isEmpty();
            }
            stop = true;
            atFile.join();
            atLock.join();
            say(pipe, QString::number(written));
            return 0;
        },
        120, said);
    EXPECT_EQ(status, 0) << (status == -1 ? "a start hung" : "the starts failed");
    EXPECT_FALSE(said.empty());
    QDir(QFileInfo(file).path()).removeRecursively();
}

// Takes the identity of an unprivileged user where the test runs as root, whose rights pass over every mode.
bool dropPrivileges()
{
    if (::geteuid() != 0)
        return true;
    const passwd* nobody = ::getpwnam("nobody");
    return nobody && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
}

struct LockCase
{
    const char* name;
    mode_t lockMode;
    mode_t folderMode;
    bool written;          // the write goes on
    const char* mentioned; // else the reason it gives
};

// Each left by a program that ended long ago; none is held.
const LockCase lockCases[] = {
    {"UnreadableLockInAWritableFolder", 0000, 0755, true, ""},
    {"ReadableLockInAReadOnlyFolder", 0644, 0555, false, "Permission denied"},
    {"UnreadableLockInAReadOnlyFolder", 0000, 0555, false, "can neither be opened nor removed: Permission denied"},
};

class StaleLock : public testing::TestWithParam<LockCase>
{
};

// Each used to cost the full wait (10 s a write, 31 s at start), lost the change and said "locked by another
// program". The child has less time than one such wait.
TEST_P(StaleLock, CostsNoWaitAndGivesTheRealReason)
{
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
    const QString folder = top.filePath("Morvath");
    const QString file = folder + "/Velmarquint.conf";
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(replaceFileBytes(file, "[optionmenu]\ncheckForUpdates=false\n"));
    ASSERT_TRUE(replaceFileBytes(file + ".lock", "4711\nVelmarquint\nelsewhere\n"));
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_TRUE(nobody);
        for (const QString& name : {folder, file, file + ".lock"})
            ASSERT_EQ(::chown(QFile::encodeName(name).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(file + ".lock").constData(), GetParam().lockMode), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), GetParam().folderMode), 0);

    std::string said;
    const int status = inChild(
        [&file](int pipe) {
            if (!dropPrivileges())
                return 3;
            say(pipe, writeSettingsValues(file, "optionmenu", {{"checkForUpdates", true}}, today).error);
            return 0;
        },
        SettingsLock::waitMs / 2000, said);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    ASSERT_NE(status, 3) << "no unprivileged user to run as";
    ASSERT_EQ(status, 0) << (status == -1 ? "the write waited" : "the write failed");
    const QString error = QString::fromStdString(said).trimmed();
    EXPECT_FALSE(error.contains("locked by another program")) << said;
    if (GetParam().written) {
        EXPECT_TRUE(error.isEmpty()) << said;
        EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("optionmenu/checkForUpdates").toString(), "true");
        EXPECT_FALSE(QFileInfo::exists(file + ".lock"));
    } else {
        EXPECT_TRUE(error.contains(GetParam().mentioned)) << said;
        EXPECT_EQ(fileBytes(file), "[optionmenu]\ncheckForUpdates=false\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, StaleLock, testing::ValuesIn(lockCases),
                         [](const testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

// A lock another copy holds is waited for, and taken once it is given up.
TEST(SettingsLockHeld, IsWaitedForAndTakenOnceGivenUp)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Velmarquint.conf");
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const SettingsLock lock(file);
        [[maybe_unused]] const ssize_t told = ::write(ready[1], lock.held() ? "y" : "n", 1);
        char go = 0;
        [[maybe_unused]] const ssize_t heard = ::read(release[0], &go, 1);
        ::_exit(0); // as a kill would: the lock file stays, the system lock goes with the process
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    {
        const SettingsLock refused(file, 0);
        EXPECT_FALSE(refused.held());
        EXPECT_EQ(refused.refusal(), "The file is locked by another program");
    }
    ASSERT_EQ(::write(release[1], "g", 1), 1);
    {
        const SettingsLock waited(file);
        EXPECT_TRUE(waited.held()) << waited.refusal().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(file + ".lock"));
    int status = 0;
    ::waitpid(holder, &status, 0);
    for (const int end : {ready[0], ready[1], release[0], release[1]})
        ::close(end);
}

// The kept copy of a damaged file never follows a link at its name (it was written into another folder), and a name
// that is taken, by a link that loops among them too, moves on to the next free one.
TEST(SettingsFileCopies, AreMadeNewPastNamesThatAreTaken)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("elsewhere"));
    const QString file = folder.filePath("Velmarquint.conf");
    const QByteArray damaged = "[optionmenu]\ncheckForUpdates\n";
    ASSERT_TRUE(replaceFileBytes(file, damaged));
    const QString first = folder.filePath("Velmarquint-unreadable-2026-12-15.conf");
    const QString second = folder.filePath("Velmarquint-unreadable-2026-12-15-2.conf");
    const QString third = folder.filePath("Velmarquint-unreadable-2026-12-15-3.conf");
    const QString outside = folder.filePath("elsewhere/target.conf");
    ASSERT_TRUE(QFile::link(outside, first));
    ASSERT_TRUE(QFile::link(third, second));
    ASSERT_TRUE(QFile::link(second, third));
    const QString fourth = folder.filePath("Velmarquint-unreadable-2026-12-15-4.conf");

    const UnreadableSettings kept = keepUnreadableSettings(file, false, today);
    EXPECT_EQ(kept.copy, fourth);
    EXPECT_EQ(fileBytes(fourth), damaged);
    EXPECT_FALSE(QFileInfo(fourth).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(outside));
    for (const QString& link : {first, second, third})
        EXPECT_TRUE(QFileInfo(link).isSymLink());

    // A settings write then keeps the same copy and goes on.
    const SettingsFileWrite written = writeSettingsValues(file, "optionmenu", {{"checkForUpdates", true}}, today);
    EXPECT_TRUE(written.error.isEmpty()) << written.error.toStdString();
    EXPECT_EQ(written.copy, fourth);
    EXPECT_FALSE(QFileInfo::exists(outside));
}

} // namespace
