/*
 * Schedules names for deletion in throwaway folders, processes the list and looks at what is left
 * on the disk. deleteAtNextStart() adds names to a list file in the folder, one per line;
 * processPendingDeletes() later reads it, removes what it may and takes the list away too. The two
 * share nothing but this file, so one test writes it by hand to feed in names that scheduling
 * refuses. Further tests cover renameAside() and a list that cannot be written.
 */
#include "platform/pending_delete.h"

#include "TempFolder.h"
#include "support/FileSizeLimit.h"
#include "support/TestName.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct NameCase
{
    std::string name;
    bool taken;
};

class LeftoverNameTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(LeftoverNameTest, OnlyRelativeNamesRenamedAsideAreTaken)
{
    // One verdict holds for the check, for scheduling and for the list file: a refused name must
    // not even leave an empty list behind.
    EXPECT_EQ(platform::isLeftoverName(GetParam().name), GetParam().taken);
    TempFolder folder;
    EXPECT_EQ(platform::deleteAtNextStart(folder.path, GetParam().name), GetParam().taken);
    EXPECT_EQ(fs::exists(folder / platform::pendingDeleteListName), GetParam().taken);
}

// A name is taken when it ends in _tmp or _oldTmp and, as written, stays below the folder: no
// leading slash and no empty, "." or ".." part. The line break is refused because the list holds
// one name per line: that entry would read back as two, the second of them, break_tmp, a valid
// leftover name.
INSTANTIATE_TEST_SUITE_P(Names, LeftoverNameTest,
                         testing::Values(NameCase{"Velmarquint_tmp", true}, NameCase{"VelmarquintUpdater_oldTmp", true},
                                         NameCase{"platforms/libqxcb.so_tmp", true}, NameCase{"Velmarquint", false},
                                         NameCase{"_tmp.txt", false}, NameCase{"../x_tmp", false},
                                         NameCase{"a/../../x_tmp", false}, NameCase{"./x_tmp", false},
                                         NameCase{"/etc/passwd_tmp", false}, NameCase{"a//x_tmp", false},
                                         NameCase{"x_tmp/", false}, NameCase{"line\nbreak_tmp", false},
                                         NameCase{"", false}),
                         [](const testing::TestParamInfo<NameCase>& info) {
                             return testName(info.param.name) + (info.param.taken ? "_taken" : "_refused");
                         });

// The list as it could be after tampering: every name the list may hold is removed as a file or link itself, or as a
// folder with all it holds; nothing outside the folder is touched, not even through links inside a removed folder.
TEST(PendingDeleteTest, ProcessingTouchesNothingOutsideTheFolder)
{
    TempFolder root;
    // Both folders lie side by side under one root, so ../outside/x_tmp leads to a file that
    // exists and whose survival means something.
    const std::string folder = root / "install";
    const std::string outside = root / "outside";
    fs::create_directories(folder + "/sub");
    fs::create_directories(folder + "/dir_tmp");
    fs::create_directories(outside);
    for (const std::string& file : {folder + "/a_tmp", folder + "/sub/b_oldTmp", folder + "/keep",
                                    folder + "/dir_tmp/inner_tmp", outside + "/x_tmp", outside + "/file_tmp"})
        writeFile(file, "content");
    fs::create_symlink(outside + "/file_tmp", folder + "/link_tmp");
    // Not a leftover name itself, but linkdir/x_tmp looks like a plain relative name and still
    // resolves to a file outside.
    fs::create_symlink(outside, folder + "/linkdir");
    fs::create_directories(folder + "/lib_tmp/deep/deeper");
    writeFile(folder + "/lib_tmp/deep/deeper/libold.so", "old");
    fs::create_symlink(outside, folder + "/lib_tmp/deep/outside");
    fs::create_symlink(outside + "/x_tmp", folder + "/lib_tmp/x_tmp");

    struct Listed
    {
        std::string name;
        std::string path;
        bool removed;
    };
    const std::vector<Listed> table = {
        {"a_tmp", folder + "/a_tmp", true},
        {"sub/b_oldTmp", folder + "/sub/b_oldTmp", true},
        {"link_tmp", folder + "/link_tmp", true},
        {"keep", folder + "/keep", false},
        {"dir_tmp", folder + "/dir_tmp", true},
        {"lib_tmp", folder + "/lib_tmp", true},
        {"../outside/x_tmp", outside + "/x_tmp", false},
        {outside + "/x_tmp", outside + "/x_tmp", false},
        {"linkdir/x_tmp", outside + "/x_tmp", false},
        {"linkdir/file_tmp", outside + "/file_tmp", false},
        {"missing_tmp", folder + "/missing_tmp", true},
    };
    std::string list;
    for (const Listed& entry : table)
        list += entry.name + "\n";
    // Blank lines, a refused spelling of a_tmp and a last line without a line break must not keep
    // the other entries from being handled.
    writeFile(folder + "/" + platform::pendingDeleteListName, list + "\n\n./a_tmp");

    platform::processPendingDeletes(folder);

    // symlink_status() looks at the entry itself, so a link left behind would count as present
    // even if its target were gone.
    for (const Listed& entry : table)
        EXPECT_EQ(fs::exists(fs::symlink_status(entry.path)), !entry.removed) << entry.name;
    EXPECT_TRUE(fs::is_symlink(folder + "/linkdir"));
    EXPECT_EQ(readFile(outside + "/file_tmp"), "content");
    EXPECT_EQ(readFile(outside + "/x_tmp"), "content");
    EXPECT_FALSE(fs::exists(folder + "/" + platform::pendingDeleteListName));
}

TEST(PendingDeleteTest, ScheduledNamesAreRemovedAtTheNextProcessing)
{
    TempFolder folder;
    writeFile(folder / "Velmarquint_tmp", "old program");
    writeFile(folder / "Velmarquint", "new program");
    ASSERT_TRUE(platform::deleteAtNextStart(folder.path, "Velmarquint_tmp"));
    ASSERT_TRUE(platform::deleteAtNextStart(folder.path, "VelmarquintUpdater_oldTmp"));
    EXPECT_EQ(readFile(folder / platform::pendingDeleteListName), "Velmarquint_tmp\nVelmarquintUpdater_oldTmp\n");

    platform::processPendingDeletes(folder.path);
    EXPECT_FALSE(fs::exists(folder / "Velmarquint_tmp"));
    EXPECT_EQ(readFile(folder / "Velmarquint"), "new program");
    platform::processPendingDeletes(folder.path); // nothing listed: nothing happens
    EXPECT_TRUE(fs::exists(folder / "Velmarquint"));
}

TEST(PendingDeleteTest, RenameAsideNeverReplaces)
{
    TempFolder folder;
    writeFile(folder / "Velmarquint", "program");
    ASSERT_TRUE(platform::renameAside(folder / "Velmarquint", folder / "Velmarquint_tmp"));
    EXPECT_FALSE(fs::exists(folder / "Velmarquint"));
    EXPECT_EQ(readFile(folder / "Velmarquint_tmp"), "program");

    writeFile(folder / "Velmarquint", "newer program");
    // The target of the first call is still there. A plain rename() would silently replace it;
    // this one must fail and leave both files as they are.
    EXPECT_FALSE(platform::renameAside(folder / "Velmarquint", folder / "Velmarquint_tmp"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(readFile(folder / "Velmarquint"), "newer program");
    EXPECT_EQ(readFile(folder / "Velmarquint_tmp"), "program");
}

} // namespace

namespace {

// A full disk takes back what it cut short: a name cut mid-line could name something else. A FIFO in the list's
// place holds nothing up.
TEST(PendingDeleteTest, TheListIsWrittenWholeOrNotAtAll)
{
    TempFolder folder;
    ASSERT_TRUE(platform::deleteAtNextStart(folder.path, "a_tmp"));
    {
        // The list holds 6 bytes and the two names need 11 and 6 more, so a limit of 10 cuts
        // inside data/b_tmp, and the part already written must go again.
        const FileSizeLimit full(10);
        EXPECT_FALSE(platform::deleteAtNextStart(folder.path, std::vector<std::string>{"data/b_tmp", "c_tmp"}));
    }
    EXPECT_EQ(readFile(folder / platform::pendingDeleteListName), "a_tmp\n");

    // mkfifo() fails where something already exists, so the list has to go first.
    ASSERT_TRUE(fs::remove(folder / platform::pendingDeleteListName));
    ASSERT_EQ(mkfifo((folder / platform::pendingDeleteListName).c_str(), 0644), 0);
    EXPECT_FALSE(platform::deleteAtNextStart(folder.path, "a_tmp"));
    // There is no result to compare: a plain open of a FIFO without a writer blocks, so getting
    // past this call is the check.
    platform::processPendingDeletes(folder.path);
}

} // namespace
