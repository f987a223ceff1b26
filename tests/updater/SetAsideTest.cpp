/*
 * Exercises how an installed file is set aside under a second name before an update replaces it,
 * and how that second name is later listed for deletion. The table-driven test runs setAside
 * against a fresh temporary folder and compares its log text, its result and the files left
 * behind. The remaining tests follow the later steps: markForDeletion writes the name to the
 * pending list, and processPendingDeletes removes the copy. The last one covers the similar path
 * for the Updater's own executable, which renames and lists in one call.
 */
#include "updater/recovery/SetAside.h"

#include "platform/TempFolder.h"
#include "platform/pending_delete.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// One row of the table: the folder's state beforehand, the way linking behaves, and the expected
// log and outcome.
struct AsideCase
{
    const char* name;
    std::string entry;
    std::function<void(const TempFolder&)> prepare;
    std::string log; // written by hand
    bool existed;
    // Can be false while existed is true: the copy's name is then still reported, but nothing was
    // set aside under it.
    bool saved;
    bool kept;                // the entry's name still names its old copy
    FolderChanges::Link link; // empty: the plain hard link
};

// A file system that takes no link, or a link refused for another reason.
FolderChanges::Link refusedWith(int error)
{
    // The error number decides the outcome: after EPERM the entry is expected to be renamed
    // instead, after EACCES to stay where it is. It is captured by value because the returned
    // function outlives this call.
    return [error](const std::string&, const std::string&) {
        errno = error;
        return false;
    };
}

// Only the TEST_P below uses this fixture; the plain TESTs share its name but derive from
// testing::Test.
class SetAsideTest : public testing::TestWithParam<AsideCase>
{
};

TEST_P(SetAsideTest, SetsTheOldCopyAsideAndLogsEveryStep)
{
    const AsideCase& aside = GetParam();
    TempFolder folder;
    aside.prepare(folder);
    SetAsideResult result;
    {
        // The inner scope destroys the log before its file is read back.
        UpdateLog log(folder / "updateLog.txt");
        result = setAside(FolderFiles(folder.path), aside.entry, log, {{}, aside.link, {}, {}});
    }
    EXPECT_EQ(readFile(folder / "updateLog.txt"), aside.log);
    EXPECT_EQ(result.existed, aside.existed);
    EXPECT_EQ(result.saved, aside.saved);
    // The suffix goes on the whole relative path, so lib/x.so gives lib/x.so_tmp in the same
    // folder.
    EXPECT_EQ(result.aside, aside.existed ? aside.entry + "_tmp" : "");
    if (result.saved) {
        EXPECT_EQ(readFile(folder / result.aside), "old");
    }
    EXPECT_EQ(fs::exists(folder / aside.entry), aside.kept);
    if (aside.kept && aside.existed) {
        EXPECT_EQ(readFile(folder / aside.entry), "old");
    }
    EXPECT_FALSE(fs::exists(folder / platform::pendingDeleteListName)) << "listed only once all is in place";
}

void writeWithMode(const std::string& path, const std::string& content, mode_t mode)
{
    writeFile(path, content);
    // Setting the mode after creation keeps the umask from altering it.
    chmod(path.c_str(), mode);
}

// The last argument turns each row's name into the test's suffix, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetAsideTest,
    testing::Values(
        AsideCase{"missing", "x", [](const TempFolder&) {}, "\tFile does not exist yet.\n", false, false, false, {}},
        AsideCase{"existing",
                  "x",
                  [](const TempFolder& f) { writeWithMode(f / "x", "old", 0751); },
                  "\tFile does exist already.\n"
                  "\tCheck for temporary file: x_tmp\n"
                  "\tTemporary file does not exist already.\n"
                  "\tx could be renamed to x_tmp.\n",
                  true,
                  true,
                  true,
                  {}},
        AsideCase{"older_copy_removed",
                  "lib/x.so",
                  [](const TempFolder& f) {
                      fs::create_directory(f / "lib");
                      writeWithMode(f / "lib/x.so", "old", 0644);
                      // Different content from the entry's, so reading "old" from the copy
                      // afterwards proves this one was replaced.
                      writeFile(f / "lib/x.so_tmp", "older");
                  },
                  "\tFile does exist already.\n"
                  "\tCheck for temporary file: lib/x.so_tmp\n"
                  "\tTemporary file does also exist already.\n"
                  "\tTemporary file could be deleted.\n"
                  "\tlib/x.so could be renamed to lib/x.so_tmp.\n",
                  true,
                  true,
                  true,
                  {}},
        AsideCase{"links_refused_renamed", "x", [](const TempFolder& f) { writeWithMode(f / "x", "old", 0755); },
                  "\tFile does exist already.\n"
                  "\tCheck for temporary file: x_tmp\n"
                  "\tTemporary file does not exist already.\n"
                  "\tx could be renamed to x_tmp.\n",
                  true, true, false, refusedWith(EPERM)},
        AsideCase{"link_failing_otherwise", "x", [](const TempFolder& f) { writeWithMode(f / "x", "old", 0755); },
                  "\tFile does exist already.\n"
                  "\tCheck for temporary file: x_tmp\n"
                  "\tTemporary file does not exist already.\n"
                  "\tx could not be renamed to x_tmp.\n",
                  true, false, true, refusedWith(EACCES)},
        AsideCase{"older_copy_stays",
                  "x",
                  [](const TempFolder& f) {
                      writeWithMode(f / "x", "old", 0755);
                      // A folder with something in it cannot be removed like a file, so the name
                      // stays taken and linking to it fails too.
                      fs::create_directories(f / "x_tmp/inside");
                  },
                  "\tFile does exist already.\n"
                  "\tCheck for temporary file: x_tmp\n"
                  "\tTemporary file does also exist already.\n"
                  "\tTemporary file could not be deleted.\n"
                  "\tx could not be renamed to x_tmp.\n",
                  true,
                  false,
                  true,
                  {}}),
    [](const testing::TestParamInfo<AsideCase>& info) { return std::string(info.param.name); });

TEST(SetAsideTest, MarkingLogsWhetherTheListTookTheName)
{
    TempFolder folder;
    {
        UpdateLog log(folder / "updateLog.txt");
        markForDeletion(folder.path, {"x_tmp"}, log);
    }
    EXPECT_EQ(readFile(folder / "updateLog.txt"), "\tx_tmp could be marked for deletion at system start.\n");
    EXPECT_EQ(readFile(folder / platform::pendingDeleteListName), "x_tmp\n");

    fs::remove(folder / platform::pendingDeleteListName);
    // A folder in the list's place makes writing to it fail.
    fs::create_directory(folder / platform::pendingDeleteListName);
    {
        UpdateLog log(folder / "updateLog.txt");
        markForDeletion(folder.path, {"x_tmp"}, log);
    }
    // Only the second message is expected, since opening the log again starts it afresh.
    EXPECT_EQ(readFile(folder / "updateLog.txt"), "\tx_tmp could not be marked for deletion at system start.\n");
}

TEST(SetAsideTest, TheOldCopyKeepsItsContentUntilTheNextStart)
{
    TempFolder folder;
    writeFile(folder / "x", "old");
    UpdateLog log(folder / "updateLog.txt");
    // The inner setAside runs first, and the name it returns is what gets listed.
    markForDeletion(folder.path, {setAside(FolderFiles(folder.path), "x", log).aside}, log);
    writeFile(folder / "new", "new");
    // Renaming over x points that name at the new file and leaves the old one to x_tmp. Writing
    // into x in place would change both, as hard links share their content.
    fs::rename(folder / "new", folder / "x");
    EXPECT_EQ(readFile(folder / "x_tmp"), "old");
    platform::processPendingDeletes(folder.path);
    EXPECT_FALSE(fs::exists(folder / "x_tmp"));
    EXPECT_EQ(readFile(folder / "x"), "new");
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
    // Each call appends without looking for duplicates, even when its rename failed.
    EXPECT_EQ(readFile(folder / platform::pendingDeleteListName), "Updater_oldTmp\nUpdater_oldTmp\n");
}

} // namespace
