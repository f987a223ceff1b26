#include "updater/SetAside.h"

#include "platform/TempFolder.h"
#include "platform/pending_delete.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct AsideCase
{
    const char* name;
    std::string entry;
    std::function<void(const TempFolder&)> prepare;
    std::string log;                   // written by hand
    std::optional<std::uint32_t> mode; // of the file that was there
    std::string listed;                // the pending-delete list afterwards
};

class SetAsideTest : public testing::TestWithParam<AsideCase>
{
};

TEST_P(SetAsideTest, RenamesTheOldCopyAsideAndLogsEveryStep)
{
    const AsideCase& aside = GetParam();
    TempFolder folder;
    aside.prepare(folder);
    {
        UpdateLog log(folder / "updateLog.txt");
        EXPECT_EQ(setAside(folder.path, aside.entry, log), aside.mode);
    }
    EXPECT_EQ(readFile(folder / "updateLog.txt"), aside.log);
    if (fs::is_regular_file(folder / platform::pendingDeleteListName) || !aside.listed.empty()) {
        EXPECT_EQ(readFile(folder / platform::pendingDeleteListName), aside.listed);
    }
}

void writeWithMode(const std::string& path, const std::string& content, mode_t mode)
{
    writeFile(path, content);
    chmod(path.c_str(), mode);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetAsideTest,
                         testing::Values(AsideCase{"missing", "x", [](const TempFolder&) {},
                                                   "\tFile does not exist yet.\n", std::nullopt, ""},
                                         AsideCase{"existing", "x",
                                                   [](const TempFolder& f) { writeWithMode(f / "x", "old", 0751); },
                                                   "\tFile does exist already.\n"
                                                   "\tCheck for temporary file: x_tmp\n"
                                                   "\tTemporary file does not exist already.\n"
                                                   "\tx could be renamed to x_tmp.\n"
                                                   "\tx_tmp could be marked for deletion at system start.\n",
                                                   0751, "x_tmp\n"},
                                         AsideCase{"older_copy_removed", "lib/x.so",
                                                   [](const TempFolder& f) {
                                                       fs::create_directory(f / "lib");
                                                       writeWithMode(f / "lib/x.so", "old", 0644);
                                                       writeFile(f / "lib/x.so_tmp", "older");
                                                   },
                                                   "\tFile does exist already.\n"
                                                   "\tCheck for temporary file: lib/x.so_tmp\n"
                                                   "\tTemporary file does also exist already.\n"
                                                   "\tTemporary file could be deleted.\n"
                                                   "\tlib/x.so could be renamed to lib/x.so_tmp.\n"
                                                   "\tlib/x.so_tmp could be marked for deletion at system start.\n",
                                                   0644, "lib/x.so_tmp\n"},
                                         AsideCase{"older_copy_stays", "x",
                                                   [](const TempFolder& f) {
                                                       writeWithMode(f / "x", "old", 0755);
                                                       fs::create_directories(f / "x_tmp/inside");
                                                   },
                                                   "\tFile does exist already.\n"
                                                   "\tCheck for temporary file: x_tmp\n"
                                                   "\tTemporary file does also exist already.\n"
                                                   "\tTemporary file could not be deleted.\n"
                                                   "\tx could not be renamed to x_tmp.\n"
                                                   "\tx_tmp could be marked for deletion at system start.\n",
                                                   0755, "x_tmp\n"},
                                         AsideCase{"existing_folder_entry", "sub/",
                                                   [](const TempFolder& f) { fs::create_directory(f / "sub"); },
                                                   "\tFile does exist already.\n"
                                                   "\tCheck for temporary file: sub/_tmp\n"
                                                   "\tTemporary file does not exist already.\n"
                                                   "\tsub/ could not be renamed to sub/_tmp.\n"
                                                   "\tsub/_tmp could be marked for deletion at system start.\n",
                                                   std::nullopt, "sub/_tmp\n"},
                                         AsideCase{"list_not_writable", "x",
                                                   [](const TempFolder& f) {
                                                       writeWithMode(f / "x", "old", 0644);
                                                       fs::create_directory(f / platform::pendingDeleteListName);
                                                   },
                                                   "\tFile does exist already.\n"
                                                   "\tCheck for temporary file: x_tmp\n"
                                                   "\tTemporary file does not exist already.\n"
                                                   "\tx could be renamed to x_tmp.\n"
                                                   "\tx_tmp could not be marked for deletion at system start.\n",
                                                   0644, ""}),
                         [](const testing::TestParamInfo<AsideCase>& info) { return std::string(info.param.name); });

TEST(SetAsideTest, TheOldCopyKeepsItsContentAndTheNameIsFree)
{
    TempFolder folder;
    writeFile(folder / "x", "old");
    UpdateLog log(folder / "updateLog.txt");
    setAside(folder.path, "x", log);
    EXPECT_FALSE(fs::exists(folder / "x"));
    EXPECT_EQ(readFile(folder / "x_tmp"), "old");
    platform::processPendingDeletes(folder.path);
    EXPECT_FALSE(fs::exists(folder / "x_tmp"));
}

TEST(SetAsideTest, FormerUpdaterIsRenamedAsideAndListed)
{
    TempFolder folder;
    renameOwnExecutable(folder.path);
    EXPECT_FALSE(fs::exists(folder / platform::pendingDeleteListName)) << "nothing to do";

    writeFile(folder / "Updater", "former");
    renameOwnExecutable(folder.path);
    EXPECT_FALSE(fs::exists(folder / "Updater"));
    EXPECT_EQ(readFile(folder / "Updater_oldTmp"), "former");
    EXPECT_EQ(readFile(folder / platform::pendingDeleteListName), "Updater_oldTmp\n");

    // An older copy makes the rename fail silently; it is listed again.
    writeFile(folder / "Updater", "newer");
    renameOwnExecutable(folder.path);
    EXPECT_EQ(readFile(folder / "Updater"), "newer");
    EXPECT_EQ(readFile(folder / "Updater_oldTmp"), "former");
    EXPECT_EQ(readFile(folder / platform::pendingDeleteListName), "Updater_oldTmp\nUpdater_oldTmp\n");
}

} // namespace
