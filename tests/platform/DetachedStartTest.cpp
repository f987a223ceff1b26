/*
 * Checks how a program is started apart from its parent: which user it should run as, and then the
 * start itself. The choice of user is tested as a pure function of an effective user id and the
 * text pkexec passes on, so those cases need no privileges. The start tests write a small shell
 * script into a temporary folder, pass it to startDetached and poll the folder for the report the
 * script leaves there. That report is how they learn the folder, session, user and HOME the
 * program ran with.
 */
#include "platform/detached_start.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <pwd.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct IdentityCase
{
    const char* name;
    uid_t effectiveUser;
    // Null stands for a start without pkexec.
    const char* pkexecUid;
    bool allowed;
    // Empty where no change of user is expected: an ordinary user, root acting for itself, and the
    // refused cases.
    std::optional<uid_t> user;
};

class StartIdentityTest : public testing::TestWithParam<IdentityCase>
{
};

TEST_P(StartIdentityTest, RootStartsAsTheUserWhoCalledPkexec)
{
    const platform::StartIdentity identity = platform::startIdentity(GetParam().effectiveUser, GetParam().pkexecUid);
    EXPECT_EQ(identity.allowed, GetParam().allowed);
    EXPECT_EQ(identity.user, GetParam().user);
}

// A value that is not wholly a user id is refused, so root never falls back to running as root on
// bad text. 4294967295 fits in 32 bits but equals uid_t's -1, which the system's calls take as "no
// id"; 99999999999 does not fit. The leading blank and the minus sign are there because strtoul
// and its kin would accept both.
INSTANTIATE_TEST_SUITE_P(Cases, StartIdentityTest,
                         testing::Values(IdentityCase{"user", 1000, nullptr, true, std::nullopt},
                                         IdentityCase{"user_ignores_pkexec_uid", 1000, "1001", true, std::nullopt},
                                         IdentityCase{"root_by_itself", 0, nullptr, true, std::nullopt},
                                         IdentityCase{"root_under_pkexec", 0, "1000", true, 1000},
                                         IdentityCase{"root_under_pkexec_for_root", 0, "0", true, std::nullopt},
                                         IdentityCase{"empty", 0, "", false, std::nullopt},
                                         IdentityCase{"not_a_number", 0, "10x", false, std::nullopt},
                                         IdentityCase{"negative", 0, "-1", false, std::nullopt},
                                         IdentityCase{"no_user_id", 0, "4294967295", false, std::nullopt},
                                         IdentityCase{"too_long", 0, "99999999999", false, std::nullopt},
                                         IdentityCase{"blank", 0, " 1000", false, std::nullopt}),
                         [](const testing::TestParamInfo<IdentityCase>& info) { return std::string(info.param.name); });

// A program that writes where it runs, its process and session ids, its user and HOME, then ends.
std::string writeReporter(const std::string& folder)
{
    const std::string program = folder + "/reporter";
    // Session is the sixth field of the stat line, and the split at blanks holds because the
    // script's own name has none. The report is written under another name and then renamed, so
    // whoever polls for it finds all five lines or no file. Both names are relative, so the report
    // lands in the folder the program was started in.
    writeFile(program, "#!/bin/sh\n"
                       "read -r pid comm state ppid pgrp session rest < /proc/$$/stat\n"
                       "printf '%s\\n%s\\n%s\\n%s\\n%s\\n' \"$(pwd)\" \"$$\" \"$session\" \"$(id -u)\" \"$HOME\" "
                       "> report.part\n"
                       "mv report.part report\n");
    // Others need both rights: the kernel checks execute, and the shell, running as the other
    // user, must read the script.
    fs::permissions(program, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    return program;
}

std::vector<std::string> waitForReport(const std::string& folder)
{
    // The started program is not waited for as a child here, so its file is polled every 10 ms;
    // the 20 s limit keeps a start that failed from hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(folder + "/report") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::istringstream text(readFile(folder + "/report"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

TEST(DetachedStartTest, RunsInItsFolderInASessionOfItsOwn)
{
    TempFolder folder;
    ASSERT_TRUE(platform::startDetached(writeReporter(folder.path), folder.path));
    const std::vector<std::string> report = waitForReport(folder.path);
    ASSERT_EQ(report.size(), 5u);
    // Both sides are resolved, as the temporary folder's path may lead through a link that pwd
    // shows resolved.
    EXPECT_EQ(fs::canonical(report[0]), fs::canonical(folder.path));
    EXPECT_NE(report[2], std::to_string(getsid(0))) << "the program runs in a session of its own";
    EXPECT_EQ(report[3], std::to_string(geteuid()));
}

TEST(DetachedStartTest, RunsAsTheUserItIsGiven)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can start a program as another user";
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    TempFolder folder;
    // The other user must enter this folder and create the report in it.
    fs::permissions(folder.path, fs::perms::all);
    ASSERT_TRUE(platform::startDetached(writeReporter(folder.path), folder.path, nobody->pw_uid));
    const std::vector<std::string> report = waitForReport(folder.path);
    ASSERT_EQ(report.size(), 5u);
    EXPECT_EQ(report[3], std::to_string(nobody->pw_uid));
    // HOME comes from the user's own entry, not from root's environment.
    EXPECT_EQ(report[4], nobody->pw_dir);
}

TEST(DetachedStartTest, WhatCannotRunIsReportedAndNothingRuns)
{
    TempFolder folder;
    // A program that does run, so the refusals below that use it come from the folder or the user
    // alone.
    const std::string reporter = writeReporter(folder.path);
    writeFile(folder / "plain", "#!/bin/sh\ntouch report\n");
    EXPECT_FALSE(platform::startDetached(folder / "missing", folder.path));
    EXPECT_FALSE(platform::startDetached(folder / "plain", folder.path)) << "not executable";
    // A file of this name does lie in the folder given, so looking it up there would have found
    // it.
    EXPECT_FALSE(platform::startDetached("reporter", folder.path)) << "a relative name is never looked up";
    EXPECT_FALSE(platform::startDetached(reporter, folder / "no-such-folder"));
    EXPECT_FALSE(platform::startDetached(reporter, folder.path, static_cast<uid_t>(3999999999u))) << "no such user";
    EXPECT_FALSE(fs::exists(folder / "report"));
}

} // namespace
