#include "updater/recovery/InstallRecovery.h"

#include "FolderListing.h"
#include "platform/TempFolder.h"
#include "platform/pending_delete.h"
#include "support/FileSizeLimit.h"
#include "updater/recovery/FolderLock.h"
#include "updater/recovery/UpdateJournal.h"
#include "updater/recovery/UpdaterLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

const std::string renamesBegun = "/.vq-update-renaming";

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
    // Killed while the first copy was written: the second does not hold the renames yet.
    {"renames record cut short by a kill",
     [](const std::string& folder) {
         staged(folder);
         const std::string copy = readFile(folder + "/.vq-update-journal.copy");
         recorded(folder);
         std::string journal = readFile(folder + "/.vq-update-journal");
         journal.resize(journal.size() - 3);
         writeFile(folder + "/.vq-update-journal", journal);
         writeFile(folder + "/.vq-update-journal.copy", copy);
         fs::remove(folder + renamesBegun);
     },
     false, unstaged},
    // Damaged after both were written: the other copy holds the renames.
    {"one copy's renames record cut short",
     [](const std::string& folder) {
         recorded(folder);
         std::string journal = readFile(folder + "/.vq-update-journal");
         journal.resize(journal.size() - 3);
         writeFile(folder + "/.vq-update-journal", journal);
     },
     true, installed},
    {"one copy's renames record not matching its checksum",
     [](const std::string& folder) {
         recorded(folder);
         std::string journal = readFile(folder + "/.vq-update-journal.copy");
         journal.replace(journal.find("BBBBBB"), 6, "BBBBBC");
         writeFile(folder + "/.vq-update-journal.copy", journal);
     },
     true, installed},
    {"one copy's undo damaged",
     [](const std::string& folder) {
         halfway(folder);
         ASSERT_TRUE(UpdateJournal::recordUndo(folder));
         std::string journal = readFile(folder + "/.vq-update-journal");
         journal.back() = 'X';
         writeFile(folder + "/.vq-update-journal", journal);
     },
     false, undone},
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
}

std::string caseName(const char* name)
{
    std::string shown;
    for (const char c : std::string(name))
        shown += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return shown;
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallRecoveryTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Interrupted>& info) { return caseName(info.param.name); });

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

namespace {

// An installation folder with a link to a tree beside it that a journal could reach through the link.
struct BesideALink
{
    BesideALink()
    {
        fs::create_directories(folder + "/sub");
        fs::create_directories(outside + "/empty");
        writeFile(folder + "/a", "old a");
        writeFile(outside + "/victim.txt", "victim");
        writeFile(outside + "/victim.txt_tmp", "old victim");
        for (const char* staged : {".vq-update-AAAAAA", ".vq-update-BBBBBB", ".vq-update-CCCCCC"})
            writeFile(outside + "/" + staged, "staged");
        fs::create_directory_symlink("../outside", folder + "/link");
        fs::create_directory_symlink("../../outside", folder + "/sub/link");
        writeFile(folder + "/updateLog.txt", "Start extracting files...\n");
    }

    TempFolder root;
    const std::string folder = root / "install";
    const std::string outside = root / "outside";
};

// Both programs' start, and the Updater's installation, which holds the folder's lock first.
enum class Way { start, installation };

void recoverBy(Way way, const std::string& folder, RecoveryOutcome expected = RecoveryOutcome::recovered)
{
    if (way == Way::start) {
        const StartRecovery recovery = recoverInstallation(folder);
        EXPECT_EQ(recovery.logFailure, "");
        EXPECT_EQ(recovery.needsRepair, expected == RecoveryOutcome::needsRepair);
        return;
    }
    const FolderLock lock(folder, FolderLock::Wait::no);
    ASSERT_TRUE(lock.held());
    UpdateLog log(folder + "/updateLog.txt", UpdateLog::Mode::append);
    EXPECT_EQ(recoverInterruptedInstallation(FolderFiles(folder), log), expected);
    EXPECT_EQ(log.failure(), "");
}

void recordRenames(const std::string& folder, const std::vector<UpdateJournal::Entry>& listed, bool undo = false)
{
    ASSERT_TRUE(UpdateJournal::begin(folder, {}));
    ASSERT_TRUE(UpdateJournal::recordRenames(folder, listed));
    if (undo) {
        ASSERT_TRUE(UpdateJournal::recordUndo(folder));
    }
}

struct Journal
{
    const char* name;
    std::function<void(const std::string& folder)> write;
    const char* logEnd; // the start's log after "Resuming an update that was interrupted...\n"
};

const char* const keptAside = ". It has been set aside as .vq-update-journal.refused; nothing has been changed.\n";

std::string refused(const std::string& reason)
{
    return "Update journal refused: it " + reason +
           " (both copies). It has been set aside as .vq-update-journal.refused, its copy has been set aside as "
           ".vq-update-journal.copy.refused; nothing has been changed.\n";
}

const Journal refusedJournals[] = {
    {"names leaving the folder",
     [](const std::string& f) {
         recordRenames(f, {{"../outside/victim.txt", "../outside/.vq-update-AAAAAA", "../outside/victim.txt_tmp"}});
     },
     "names \"../outside/victim.txt\", which is not a name inside the installation folder"},
    {"set-aside name of another file",
     [](const std::string& f) {
         recordRenames(f, {{"a", ".vq-update-AAAAAA", "link/victim.txt_tmp"}});
     },
     "names \"link/victim.txt_tmp\" as the set-aside copy of \"a\", a name the installation never gives it"},
    {"new copy beside another file",
     [](const std::string& f) {
         recordRenames(f, {{"a", "link/.vq-update-AAAAAA", "a_tmp"}});
     },
     "names \"link/.vq-update-AAAAAA\" as the new copy of \"a\", a name the installation never gives it"},
    // What it names through a link could be acted on once the link is gone; the name outside never.
    {"names leaving the folder after one through a link",
     [](const std::string& f) {
         recordRenames(f, {{"link/victim.txt", "link/.vq-update-AAAAAA", "link/victim.txt_tmp"},
                           {"../outside/victim.txt", "../outside/.vq-update-BBBBBB", "../outside/victim.txt_tmp"}});
     },
     "names \"../outside/victim.txt\", which is not a name inside the installation folder"},
};

// Journals that name what the installation made, where the folder is not as it left it now.
const Journal keptJournals[] = {
    {"entry with a set-aside name",
     [](const std::string& f) {
         recordRenames(f, {{"link/victim.txt", "link/.vq-update-AAAAAA", "link/victim.txt_tmp"}});
     },
     "names \"link/victim.txt\", which leads through the symbolic link \"link\""},
    {"entry with a set-aside name, undo begun",
     [](const std::string& f) {
         recordRenames(f, {{"link/victim.txt", "link/.vq-update-AAAAAA", "link/victim.txt_tmp"}}, true);
     },
     "names \"link/victim.txt\", which leads through the symbolic link \"link\""},
    {"new entry",
     [](const std::string& f) {
         recordRenames(f, {{"link/new.txt", "link/.vq-update-BBBBBB", ""}});
     },
     "names \"link/new.txt\", which leads through the symbolic link \"link\""},
    // Its staged copy gone and its target there: an undo would remove the target.
    {"new entry, undo begun",
     [](const std::string& f) {
         recordRenames(f, {{"link/victim.txt", "link/.vq-update-DDDDDD", ""}}, true);
     },
     "names \"link/victim.txt\", which leads through the symbolic link \"link\""},
    {"entry below a link deeper down",
     [](const std::string& f) {
         recordRenames(f, {{"sub/link/victim.txt", "sub/link/.vq-update-AAAAAA", "sub/link/victim.txt_tmp"}});
     },
     "names \"sub/link/victim.txt\", which leads through the symbolic link \"sub/link\""},
    {"entry below a file",
     [](const std::string& f) {
         recordRenames(f, {{"a/victim.txt", "a/.vq-update-AAAAAA", "a/victim.txt_tmp"}});
     },
     "names \"a/victim.txt\", which lies below \"a\", which is not a folder"},
    {"folder line below a link", [](const std::string& f) { ASSERT_TRUE(UpdateJournal::begin(f, {"link/empty"})); },
     "names \"link/empty\", which leads through the symbolic link \"link\""},
    {"folder line naming a link", [](const std::string& f) { ASSERT_TRUE(UpdateJournal::begin(f, {"link"})); },
     "names the folder \"link\", which is not a folder"},
    {"staged copy that is a link",
     [](const std::string& f) {
         fs::create_symlink("../outside/victim.txt", f + "/.vq-update-AAAAAA");
         recordRenames(f, {{"a", ".vq-update-AAAAAA", "a_tmp"}});
     },
     "names the new copy \".vq-update-AAAAAA\", which is not a regular file"},
};

class RefusedJournalTest : public testing::TestWithParam<Journal>
{
};

// A journal naming anything the installation did not make is never acted on, and nothing is touched: not the tree
// beyond the link, not the installation. Where no rename had begun, both copies are set aside whole; where renames may
// have begun, they stay, and the start says that the installation needs repair.
TEST_P(RefusedJournalTest, NothingOutsideOrInsideChanges)
{
    for (const bool begun : {false, true})
        for (const Way way : {Way::start, Way::installation}) {
            SCOPED_TRACE(std::string(way == Way::start ? "start" : "installation") + (begun ? ", renames begun" : ""));
            const BesideALink tree;
            GetParam().write(tree.folder);
            // Killed as the renames were recorded: neither the marker nor a whole line that closes them.
            if (!begun) {
                fs::remove(tree.folder + renamesBegun);
                for (const char* copy : {"/.vq-update-journal", "/.vq-update-journal.copy"}) {
                    const std::string text = readFile(tree.folder + copy);
                    writeFile(tree.folder + copy, text.substr(0, text.find("renames\t") + 7));
                }
            }
            const std::string journal = readFile(tree.folder + "/.vq-update-journal");
            const std::string outside = folderListing(tree.outside);
            const std::string inside = folderListing(tree.folder, {"updateLog.txt"});
            const std::string staged =
                folderListing(tree.folder, {"updateLog.txt", ".vq-update-journal", ".vq-update-journal.copy"});

            recoverBy(way, tree.folder, begun ? RecoveryOutcome::needsRepair : RecoveryOutcome::recovered);

            EXPECT_EQ(folderListing(tree.outside), outside);
            const std::string log = readFile(tree.folder + "/updateLog.txt");
            const std::string resumed = "Start extracting files...\nResuming an update that was interrupted...\n";
            if (begun) {
                EXPECT_EQ(folderListing(tree.folder, {"updateLog.txt"}), inside);
                EXPECT_EQ(
                    log.rfind(resumed + "Update journal damaged: it " + GetParam().logEnd + " (both copies). ", 0), 0u)
                    << log;
                EXPECT_NE(log.find("the installation needs repair"), std::string::npos) << log;
                continue;
            }
            EXPECT_EQ(folderListing(tree.folder,
                                    {"updateLog.txt", ".vq-update-journal.refused", ".vq-update-journal.copy.refused"}),
                      staged);
            EXPECT_EQ(readFile(tree.folder + "/.vq-update-journal.refused"), journal);
            EXPECT_EQ(readFile(tree.folder + "/.vq-update-journal.copy.refused"), journal);
            EXPECT_EQ(log, resumed + refused(GetParam().logEnd));
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedJournalTest, testing::ValuesIn(refusedJournals),
                         [](const testing::TestParamInfo<Journal>& info) { return caseName(info.param.name); });

class KeptJournalTest : public testing::TestWithParam<Journal>
{
};

// A journal that cannot be acted on yet is kept as it is, at every start, and nothing is touched: not the tree beyond
// the link, not the installation.
TEST_P(KeptJournalTest, NothingOutsideOrInsideChangesUntilItCanBeActedOn)
{
    const std::string kept = "Update journal kept: it " + std::string(GetParam().logEnd) +
                             ". Nothing has been changed; the next start tries again.\n";
    for (const Way way : {Way::start, Way::installation}) {
        SCOPED_TRACE(way == Way::start ? "start" : "installation");
        const BesideALink tree;
        GetParam().write(tree.folder);
        const std::string journal = readFile(tree.folder + "/.vq-update-journal");
        const std::string outside = folderListing(tree.outside);
        const std::string inside = folderListing(tree.folder, {"updateLog.txt"});

        recoverBy(way, tree.folder);
        recoverBy(way, tree.folder);

        EXPECT_EQ(folderListing(tree.outside), outside);
        EXPECT_EQ(folderListing(tree.folder, {"updateLog.txt"}), inside);
        EXPECT_EQ(readFile(tree.folder + "/.vq-update-journal"), journal);
        const std::string resumed = "Resuming an update that was interrupted...\n";
        EXPECT_EQ(readFile(tree.folder + "/updateLog.txt"),
                  "Start extracting files...\n" + resumed + kept + resumed + kept);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptJournalTest, testing::ValuesIn(keptJournals),
                         [](const testing::TestParamInfo<Journal>& info) { return caseName(info.param.name); });

struct SwappedFolder
{
    const char* name;
    bool undoBegun;     // the renames were being undone when it was killed
    bool swappedToLink; // else a file takes the folder's place
};

const SwappedFolder swappedFolders[] = {
    {"link, renames halfway", false, true},
    {"link, undo begun", true, true},
    {"file, renames halfway", false, false},
    {"file, undo begun", true, false},
};

class SwappedFolderTest : public testing::TestWithParam<SwappedFolder>
{
};

// An update killed halfway while a folder of the installation was swapped for a link or a file: the start keeps the
// journal and changes nothing, inside or where the link leads; once the owner puts the folder back, the next start
// ends it wholly new, or wholly old when the undo had begun.
TEST_P(SwappedFolderTest, TheFolderPutBackEndsWhollyOldOrNew)
{
    TempFolder root;
    const std::string folder = root / "install";
    const std::string moved = root / "moved";
    fs::create_directories(folder + "/sub");
    writeFile(folder + "/a", "old a");
    writeFile(folder + "/sub/b", "old b");
    writeFile(folder + "/updateLog.txt", "Start extracting files...\n");
    const std::string old = folderListing(folder, {"updateLog.txt"});
    writeFile(folder + "/.vq-update-AAAAAA", "new a");
    writeFile(folder + "/sub/.vq-update-BBBBBB", "new b");
    recordRenames(folder, {{"a", ".vq-update-AAAAAA", "a_tmp"}, {"sub/b", "sub/.vq-update-BBBBBB", "sub/b_tmp"}},
                  GetParam().undoBegun);
    fs::create_hard_link(folder + "/a", folder + "/a_tmp");
    fs::rename(folder + "/.vq-update-AAAAAA", folder + "/a");

    fs::rename(folder + "/sub", moved);
    if (GetParam().swappedToLink)
        fs::create_directory_symlink("../moved", folder + "/sub");
    else
        writeFile(folder + "/sub", "a file now");
    const std::string swapped = folderListing(root.path, {"install/updateLog.txt"});
    recoverInstallation(folder);
    EXPECT_EQ(folderListing(root.path, {"install/updateLog.txt"}), swapped);
    EXPECT_TRUE(fs::exists(folder + "/.vq-update-journal"));

    fs::remove(folder + "/sub");
    fs::rename(moved, folder + "/sub");
    recoverInstallation(folder);

    if (GetParam().undoBegun) {
        EXPECT_EQ(folderListing(folder, {"updateLog.txt"}), old);
    } else {
        EXPECT_EQ(readFile(folder + "/a"), "new a");
        EXPECT_EQ(readFile(folder + "/sub/b"), "new b");
        EXPECT_EQ(folderListing(folder, {"updateLog.txt", "a", "sub"}), "");
        EXPECT_EQ(folderListing(folder + "/sub", {"b"}), "");
    }
    const std::string log = readFile(folder + "/updateLog.txt");
    EXPECT_NE(log.find("Update journal kept: it names \"sub/b\", which "), std::string::npos) << log;
    const std::string end = GetParam().undoBegun ? undone : installed;
    EXPECT_EQ(log.substr(log.size() - end.size()), end) << log;
}

INSTANTIATE_TEST_SUITE_P(Cases, SwappedFolderTest, testing::ValuesIn(swappedFolders),
                         [](const testing::TestParamInfo<SwappedFolder>& info) { return caseName(info.param.name); });

const Journal damagedJournals[] = {
    // Opened for reading, a FIFO with no writer would hold the start for good.
    {"FIFO", [](const std::string& f) { ASSERT_EQ(mkfifo((f + "/.vq-update-journal").c_str(), 0644), 0); },
     "is not a regular file"},
    {"link to a journal outside",
     [](const std::string& f) {
         recordRenames(f + "/link", {{"victim.txt", ".vq-update-AAAAAA", "victim.txt_tmp"}});
         fs::create_symlink("link/.vq-update-journal", f + "/.vq-update-journal");
     },
     "is not a regular file"},
    {"larger than any journal",
     [](const std::string& f) {
         ASSERT_TRUE(UpdateJournal::begin(f, {}));
         fs::remove(f + "/.vq-update-journal.copy");
         fs::resize_file(f + "/.vq-update-journal", 17 << 20);
     },
     "is larger than 16 MiB"},
    {"garbage",
     [](const std::string& f) {
         writeFile(f + "/.vq-update-journal", "\x7f"
                                              "ELF\x02\x01\n\n");
     },
     "has a line that does not read (line 1)"},
    {"garbage without a line end", [](const std::string& f) { writeFile(f + "/.vq-update-journal", "GIF89a"); },
     "ends in a line that does not read (line 1)"},
    {"folder line after an entry",
     [](const std::string& f) {
         writeFile(f + "/.vq-update-journal", "entry\ta\t.vq-update-AAAAAA\ta_tmp\nfolder\tnew\n");
     },
     "has a line that does not read (line 2)"},
};

class DamagedJournalTest : public testing::TestWithParam<Journal>
{
};

// What is not a journal is set aside at once and nothing else happens; a hang shows as ctest's timeout.
TEST_P(DamagedJournalTest, IsSetAsideAndTheStartGoesOn)
{
    for (const Way way : {Way::start, Way::installation}) {
        SCOPED_TRACE(way == Way::start ? "start" : "installation");
        const BesideALink tree;
        GetParam().write(tree.folder);
        const std::string outside = folderListing(tree.outside);
        const std::string inside = folderListing(tree.folder, {"updateLog.txt", ".vq-update-journal"});

        recoverBy(way, tree.folder);

        EXPECT_EQ(folderListing(tree.outside), outside);
        EXPECT_EQ(folderListing(tree.folder, {"updateLog.txt", ".vq-update-journal.refused"}), inside);
        EXPECT_FALSE(fs::exists(fs::symlink_status(tree.folder + "/.vq-update-journal")));
        EXPECT_TRUE(fs::exists(fs::symlink_status(tree.folder + "/.vq-update-journal.refused")));
        EXPECT_EQ(readFile(tree.folder + "/updateLog.txt"),
                  "Start extracting files...\nResuming an update that was interrupted...\nUpdate journal damaged: it " +
                      std::string(GetParam().logEnd) + keptAside);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedJournalTest, testing::ValuesIn(damagedJournals),
                         [](const testing::TestParamInfo<Journal>& info) { return caseName(info.param.name); });

// A start removes what a killed Updater downloaded, never what a running one holds: nothing at all happens while an
// Updater runs.
TEST(InstallRecoveryDownloadTest, AKilledRunsDownloadGoesOneInUseStays)
{
    TempFolder folder;
    writeFile(folder / "Update.zip", "half a download");
    writeFile(folder / "a_tmp", "set aside");
    ASSERT_TRUE(platform::deleteAtNextStart(folder.path, "a_tmp"));
    {
        const UpdaterLock running(FolderFiles(folder.path), UpdaterLock::Holder::updater);
        ASSERT_EQ(running.state(), UpdaterLock::State::held);
        const std::string during = folderListing(folder.path);
        recoverInstallation(folder.path);
        EXPECT_EQ(folderListing(folder.path), during);
    }
    recoverInstallation(folder.path);
    EXPECT_EQ(folderListing(folder.path, {".vq-update-lock"}), "");
}

// One Updater at a time; a start that recovers only holds an Updater back until it is done.
TEST(UpdaterLockTest, OneUpdaterAtATimeAndStartsOnlyDelayOne)
{
    TempFolder root;
    const std::string folder = root / "install";
    fs::create_directories(folder);
    fs::create_directories(root / "outside");
    writeFile(root / "outside/victim", "outside");
    // Anything else in the lock's place, a link to a file outside among them, goes as itself.
    fs::create_symlink(root / "outside/victim", folder + "/.vq-update-lock");
    const FolderFiles files(folder);
    {
        const UpdaterLock first(files, UpdaterLock::Holder::updater);
        EXPECT_EQ(first.state(), UpdaterLock::State::held);
        EXPECT_EQ(UpdaterLock(files, UpdaterLock::Holder::updater).state(), UpdaterLock::State::updaterRunning);
        EXPECT_EQ(UpdaterLock(files, UpdaterLock::Holder::start).state(), UpdaterLock::State::updaterRunning);
    }
    EXPECT_EQ(readFile(root / "outside/victim"), "outside");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder + "/.vq-update-lock")));

    std::optional<UpdaterLock> start(std::in_place, files, UpdaterLock::Holder::start);
    EXPECT_EQ(start->state(), UpdaterLock::State::held);
    // Longer than many of the Updater's looks at the lock.
    std::thread done([&start] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        start.reset();
    });
    const UpdaterLock updater(files, UpdaterLock::Holder::updater);
    done.join();
    EXPECT_EQ(updater.state(), UpdaterLock::State::held);
}

// An installation folder beside a file that another process holds locked.
class UpdaterLockBesideAHeldFile : public testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(folder);
        writeFile(held, "held elsewhere");
        elsewhere = platform::FileDescriptor(open(held.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(flock(elsewhere.get(), LOCK_EX | LOCK_NB), 0);
    }

    TempFolder root;
    const std::string folder = root / "install";
    const fs::path held = root / "held";
    platform::FileDescriptor elsewhere;
};

// A lock that is a second name of a file another process holds locked is no Updater's: it is replaced, and neither
// an update nor a start is held back by it; the file outside stays as it was.
TEST_F(UpdaterLockBesideAHeldFile, ALockWithAnotherNameIsReplaced)
{
    fs::create_hard_link(root / "held", folder + "/.vq-update-lock");
    const FolderFiles files(folder);

    EXPECT_EQ(UpdaterLock(files, UpdaterLock::Holder::start).state(), UpdaterLock::State::held);
    {
        const UpdaterLock updater(files, UpdaterLock::Holder::updater);
        EXPECT_EQ(updater.state(), UpdaterLock::State::held);
        EXPECT_EQ(UpdaterLock(files, UpdaterLock::Holder::updater).state(), UpdaterLock::State::updaterRunning);
    }
    EXPECT_EQ(fs::hard_link_count(folder + "/.vq-update-lock"), 1u);
    EXPECT_FALSE(fs::equivalent(folder + "/.vq-update-lock", root / "held"));
    EXPECT_EQ(readFile(root / "held"), "held elsewhere");
}

// Updaters starting at once over an odd lock (a FIFO, a second name of a file held elsewhere) each replace it, one
// at a time: exactly one of them holds the lock, and the file elsewhere stays as it was.
TEST_F(UpdaterLockBesideAHeldFile, UpdatersStartingAtOnceOverAnOddLockLetOneIn)
{
    const std::string lock = folder + "/.vq-update-lock";
    constexpr int updaters = 6;
    for (int round = 0; round < 100; ++round) {
        std::error_code ignored;
        fs::remove(lock, ignored);
        if (round % 2 == 0)
            ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0);
        else
            fs::create_hard_link(root / "held", lock);
        std::atomic<int> ready{0};
        std::atomic<int> answered{0};
        std::atomic<int> holders{0};
        std::vector<std::thread> threads;
        for (int thread = 0; thread < updaters; ++thread)
            threads.emplace_back([&] {
                const FolderFiles files(folder);
                for (++ready; ready < updaters;)
                    std::this_thread::yield();
                const UpdaterLock taken(files, UpdaterLock::Holder::updater);
                if (taken.state() == UpdaterLock::State::held)
                    ++holders;
                // Every one keeps what it took until all have answered.
                for (++answered; answered < updaters;)
                    std::this_thread::yield();
            });
        for (std::thread& thread : threads)
            thread.join();
        ASSERT_EQ(holders, 1) << "round " << round;
    }
    EXPECT_EQ(readFile(root / "held"), "held elsewhere");
}

// A message that does not fit is not written at all, and nothing after it; the reason is kept.
TEST(UpdateLogTest, AMessageIsWrittenWholeOrNotAtAll)
{
    TempFolder folder;
    UpdateLog log(folder / "updateLog.txt");
    log.write("Start extracting files...\n");
    {
        const FileSizeLimit full(30);
        log.write("Extracting a rather long name...\n");
        log.write("x\n");
    }
    log.write("y\n");
    EXPECT_EQ(readFile(folder / "updateLog.txt"), "Start extracting files...\n");
    EXPECT_EQ(log.failure(), std::strerror(EFBIG));
}

} // namespace
