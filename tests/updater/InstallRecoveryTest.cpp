#include "updater/recovery/InstallRecovery.h"

#include "FolderListing.h"
#include "platform/TempFolder.h"
#include "updater/recovery/FolderLock.h"
#include "updater/recovery/UpdateJournal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// An update of "a" and "b" that adds "new/c", interrupted: staged copies beside their targets, the journal as the
// case has it, and the renames done that it names.
struct Interrupted
{
    const char* name;
    std::function<void(const std::string& folder)> prepare;
    bool updated;       // after the start: the new version, else the old one
    const char* logEnd; // how the start's log ends
};

const std::vector<UpdateJournal::Entry> entries = {
    {"a", ".vq-update-AAAAAA", "a_tmp"}, {"b", ".vq-update-BBBBBB", "b_tmp"}, {"new/c", "new/.vq-update-CCCCCC", ""}};

void staged(const std::string& folder)
{
    fs::create_directory(folder + "/new");
    for (const UpdateJournal::Entry& entry : entries)
        writeFile(folder + "/" + entry.staged, "new " + entry.target);
    ASSERT_TRUE(UpdateJournal::begin(folder, {"new"}));
}

void recorded(const std::string& folder)
{
    staged(folder);
    ASSERT_TRUE(UpdateJournal::recordRenames(folder, entries));
}

// "a" in place, "b" set aside under a second name.
void halfway(const std::string& folder)
{
    recorded(folder);
    fs::create_hard_link(folder + "/a", folder + "/a_tmp");
    fs::rename(folder + "/.vq-update-AAAAAA", folder + "/a");
    fs::create_hard_link(folder + "/b", folder + "/b_tmp");
}

// The same where links are refused: "b" renamed aside, so missing.
void halfwayRenamed(const std::string& folder)
{
    recorded(folder);
    fs::rename(folder + "/a", folder + "/a_tmp");
    fs::rename(folder + "/.vq-update-AAAAAA", folder + "/a");
    fs::rename(folder + "/b", folder + "/b_tmp");
}

const char* const installed = "Update installed.\n";
const char* const undone = "Update undone: every file replaced has been put back. Nothing has been installed.\n";
const char* const unstaged = "Update undone: the extracted files have been removed. Nothing has been installed.\n";

const Interrupted cases[] = {
    {"killed while staging, a copy half written",
     [](const std::string& folder) {
         staged(folder);
         writeFile(folder + "/new/.vq-update-Half00", "ne");
     },
     false, unstaged},
    {"renames recorded, none done", recorded, true, installed},
    {"halfway", halfway, true, installed},
    {"halfway, a staged copy lost",
     [](const std::string& folder) {
         halfway(folder);
         fs::remove(folder + "/new/.vq-update-CCCCCC");
     },
     false, undone},
    {"halfway, undo begun",
     [](const std::string& folder) {
         halfway(folder);
         ASSERT_TRUE(UpdateJournal::recordUndo(folder));
     },
     false, undone},
    {"halfway renamed", halfwayRenamed, true, installed},
    {"halfway renamed, undo begun",
     [](const std::string& folder) {
         halfwayRenamed(folder);
         ASSERT_TRUE(UpdateJournal::recordUndo(folder));
     },
     false, undone},
    {"renames record cut short",
     [](const std::string& folder) {
         recorded(folder);
         std::string journal = readFile(folder + "/.vq-update-journal");
         journal.resize(journal.size() - 3);
         writeFile(folder + "/.vq-update-journal", journal);
     },
     false, unstaged},
    {"renames record not matching its checksum",
     [](const std::string& folder) {
         recorded(folder);
         std::string journal = readFile(folder + "/.vq-update-journal");
         journal.replace(journal.find("BBBBBB"), 6, "BBBBBC");
         writeFile(folder + "/.vq-update-journal", journal);
     },
     false, unstaged},
    {"renames outside the folder",
     [](const std::string& folder) {
         staged(folder);
         writeFile(folder + "/../outside", "outside");
         ASSERT_TRUE(UpdateJournal::recordRenames(folder, {{"../outside", ".vq-update-AAAAAA", "../outside_tmp"}}));
     },
     false, unstaged},
};

class InstallRecoveryTest : public testing::TestWithParam<Interrupted>
{
};

TEST_P(InstallRecoveryTest, OneStartLeavesOldOrNewAndLogsIt)
{
    TempFolder root;
    const std::string folder = root / "install";
    fs::create_directory(folder);
    writeFile(folder + "/a", "old a");
    writeFile(folder + "/b", "old b");
    writeFile(folder + "/updateLog.txt", "Start extracting files...\n");
    const std::string old = folderListing(folder, {"updateLog.txt"});
    GetParam().prepare(folder);

    recoverInstallation(folder);

    if (GetParam().updated) {
        EXPECT_EQ(readFile(folder + "/a"), "new a");
        EXPECT_EQ(readFile(folder + "/b"), "new b");
        EXPECT_EQ(readFile(folder + "/new/c"), "new new/c");
        EXPECT_EQ(folderListing(folder, {"updateLog.txt", "a", "b", "new"}), "");
    } else {
        EXPECT_EQ(folderListing(folder, {"updateLog.txt"}), old);
    }
    const std::string log = readFile(folder + "/updateLog.txt");
    EXPECT_EQ(log.rfind("Start extracting files...\nResuming an update that was interrupted...\n", 0), 0u) << log;
    EXPECT_EQ(log.substr(log.size() - std::string(GetParam().logEnd).size()), GetParam().logEnd) << log;
    if (fs::exists(root / "outside")) {
        EXPECT_EQ(readFile(root / "outside"), "outside");
        EXPECT_FALSE(fs::exists(root / "outside_tmp"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallRecoveryTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Interrupted>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// While another process installs (it holds the folder's lock), a start touches nothing of it.
TEST(InstallRecoveryLockTest, NothingHappensWhileTheFolderIsLocked)
{
    TempFolder folder;
    writeFile(folder / "a", "old a");
    writeFile(folder / "b", "old b");
    halfway(folder.path);
    const std::string during = folderListing(folder.path);
    {
        const FolderLock installing(folder.path, FolderLock::Wait::no);
        ASSERT_TRUE(installing.held());
        recoverInstallation(folder.path);
        EXPECT_EQ(folderListing(folder.path), during);
    }
    recoverInstallation(folder.path);
    EXPECT_EQ(readFile(folder / "b"), "new b");
}

} // namespace
