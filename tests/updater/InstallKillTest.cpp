#include "updater/UpdateTransaction.h"

#include "FolderListing.h"
#include "ZipBuilder.h"
#include "platform/TempFolder.h"
#include "support/FileSizeLimit.h"
#include "updater/recovery/InstallRecovery.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <tuple>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An installed version and its update: both programs and the library, `replaced` more files replaced in nested
// folders, `added` new files in new nested folders, a new empty folder and a larger file.
struct Versions
{
    Versions(int replaced, int added)
    {
        // In memory where the system offers it: hundreds of installations are written and read back.
        const fs::path memory = "/dev/shm";
        std::string pattern =
            ((access(memory.c_str(), W_OK) == 0 ? memory : fs::temp_directory_path()) / "vq-kill-XXXXXX").string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        installed = root + "/installed";

        std::vector<ZipBuilder::Entry> update;
        const auto both = [&](const std::string& name, std::uint32_t mode = S_IFREG | 0644) {
            fs::create_directories(fs::path(installed + "/" + name).parent_path());
            writeFile(installed + "/" + name, "old " + name);
            update.push_back(ZipBuilder::file(name, "new " + name, mode));
        };
        both("Velmarquint", S_IFREG | 0755);
        both("VelmarquintUpdater", S_IFREG | 0755);
        both("libTallyforge.so");
        for (int i = 0; i < replaced; ++i)
            both("data/set" + std::to_string(i % 7) + "/part" + std::to_string(i % 3) + "/file" + std::to_string(i));
        for (int i = 0; i < added; ++i)
            update.push_back(ZipBuilder::file("plugins/kind" + std::to_string(i % 4) + "/deep/new" + std::to_string(i),
                                              "new plugin " + std::to_string(i)));
        update.push_back(ZipBuilder::folder("plugins/empty/"));
        update.push_back(ZipBuilder::file("docs/manual.pdf", ZipBuilder::noisyText(200000)));
        writeFile(installed + "/README.txt", "stays");
        EXPECT_TRUE(ZipBuilder::write(root + "/Update.zip", update));
    }
    ~Versions()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The installed version again under `name`, the archive beside it. The installation renames and removes files
    // but never writes into one: links to the same files serve.
    std::string freshInstallation(const std::string& name) const
    {
        const std::string folder = root + "/" + name;
        copy(installed, folder);
        fs::create_hard_link(root + "/Update.zip", folder + "/Update.zip");
        return folder;
    }

    static void copy(const std::string& from, const std::string& to)
    {
        fs::remove_all(to);
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    }

    // A copy of an installation as `copy` makes it, but for the journal's copies, which are written to in place.
    static void restore(const std::string& from, const std::string& to)
    {
        copy(from, to);
        for (const char* journal : {"/.vq-update-journal", "/.vq-update-journal.copy"})
            if (fs::exists(from + journal)) {
                fs::remove(to + journal);
                fs::copy_file(from + journal, to + journal);
            }
    }

    std::string root;
    std::string installed;
};

std::string listing(const std::string& folder)
{
    return folderListing(folder, {"Update.zip", "updateLog.txt"});
}

// The Updater's installation in `folder` through `through`, every change to it counted in `changes`; `stop` is called
// before each.
struct Installation
{
    Installation(const std::string& folder, const std::function<void(int)>& stop, FolderChanges through = {})
        : log(folder + "/updateLog.txt"), archive(folder + "/Update.zip"),
          transaction(folder, log, counted(std::move(through), stop))
    {
    }

    FolderChanges counted(FolderChanges through, const std::function<void(int)>& stop)
    {
        through.beforeChange = [this, stop] { stop(++changes); };
        return through;
    }

    void stage()
    {
        EXPECT_TRUE(transaction.begin(archive));
        do {
            EXPECT_TRUE(transaction.stage(archive));
        } while (archive.GoToNextEntry());
    }

    int changes = 0;
    UpdateLog log;
    CUnzipper archive;
    UpdateTransaction transaction;
};

// Ends the process before change `stopAt`, as it stands when the change comes.
std::function<void(int)> endingBefore(const int& stopAt)
{
    return [&stopAt](int change) {
        if (change == stopAt)
            _exit(0);
    };
}

// Runs `run` in a child process that `run` ends at its chosen change; false when it ended otherwise.
bool endedAtItsChange(const std::function<void()>& run)
{
    const pid_t child = fork();
    if (child == 0) {
        run();
        _exit(1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An installation run through without a stop, its changes counted, and the folder it leaves after the next start.
struct Uninterrupted
{
    Uninterrupted(const Versions& versions, const FolderChanges& through)
    {
        const std::string whole = versions.freshInstallation("whole");
        {
            Installation installation(
                whole, [](int) {}, through);
            installation.stage();
            staged = installation.changes;
            EXPECT_TRUE(installation.transaction.commit().installed);
            changes = installation.changes;
        }
        recoverInstallation(whole, RecoveringProgram::start, through);
        updated = listing(whole);
    }

    int staged = 0;  // changes while staging
    int changes = 0; // all of them
    std::string updated;
};

// The files below `folder`, relative to it.
std::vector<std::string> filesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(folder).string());
    return files;
}

// The install ended (the process killed) before each of its changes to the folder in turn, the Updater among the
// renamed files; then one start of either program recovers (both begin with recoverInstallation): killed before the
// renames were recorded, the folder holds the installed version again, after that the new one, and nothing else
// either way. Returns at how many kills an installed file was missing before that start.
int killedAtEveryChange(const Versions& versions, const FolderChanges& through)
{
    const std::string old = listing(versions.installed);
    const std::vector<std::string> oldFiles = filesBelow(versions.installed);

    const Uninterrupted whole(versions, through);
    const int staged = whole.staged;
    const int changes = whole.changes;
    const std::string& updated = whole.updated;
    EXPECT_NE(updated, old);
    EXPECT_GT(changes, staged + 2 * (oldFiles.size() - 1));

    int killsWithAFileMissing = 0;
    const auto recoverAndCompare = [&](const std::string& folder, int stopAt) {
        int missing = 0;
        for (const std::string& file : oldFiles)
            missing += fs::exists(folder + "/" + file) ? 0 : 1;
        killsWithAFileMissing += missing > 0 ? 1 : 0;
        recoverInstallation(folder, RecoveringProgram::start, through);
        EXPECT_EQ(listing(folder), stopAt <= staged + 1 ? old : updated) << "killed before change " << stopAt;
    };

    // Killed while staging: each run from the start.
    for (int stopAt = 1; stopAt <= staged; ++stopAt) {
        const std::string folder = versions.freshInstallation("killed");
        EXPECT_TRUE(endedAtItsChange([&] {
            Installation installation(folder, endingBefore(stopAt), through);
            installation.stage();
        })) << "change "
            << stopAt;
        recoverAndCompare(folder, stopAt);
    }

    // Killed from the recording of the renames on: staged once, the staged folder restored for each run.
    const std::string folder = versions.freshInstallation("killed");
    int stopAt = 0;
    Installation installation(folder, endingBefore(stopAt), through);
    installation.stage();
    EXPECT_EQ(installation.changes, staged);
    const std::string snapshot = versions.root + "/staged";
    Versions::copy(folder, snapshot);
    for (stopAt = staged + 1; stopAt <= changes; ++stopAt) {
        Versions::restore(snapshot, folder);
        installation.changes = staged;
        EXPECT_TRUE(endedAtItsChange([&] { installation.transaction.commit(); })) << "change " << stopAt;
        recoverAndCompare(folder, stopAt);
    }
    return killsWithAFileMissing;
}

// The replaced files keep their names throughout: at no kill is the Updater, or any other installed file, missing.
TEST(InstallKillTest, KilledAtEveryChangeOneStartLeavesOldOrNew)
{
    const Versions versions(100, 159);
    ASSERT_FALSE(versions.root.empty());
    EXPECT_EQ(killedAtEveryChange(versions, {}), 0);
}

// Where the file system takes no hard link, each replaced file is renamed aside and is missing until its new copy is
// renamed into place: at one kill for each of them, and the next start, on the same file system, still leaves old or
// new. Without a rename that never replaces either (FAT, FUSE), it is a plain rename to the name the journal holds.
TEST(InstallKillTest, WithoutLinksKilledAtEveryChangeOneStartLeavesOldOrNew)
{
    const Versions versions(6, 5);
    ASSERT_FALSE(versions.root.empty());
    const auto refusedWith = [](int error) {
        return [error](const std::string&, const std::string&) {
            errno = error;
            return false;
        };
    };
    FolderChanges withoutLinks;
    withoutLinks.link = refusedWith(EPERM);
    EXPECT_EQ(killedAtEveryChange(versions, withoutLinks), 3 + 6);
    withoutLinks.renameAside = refusedWith(EINVAL);
    EXPECT_EQ(killedAtEveryChange(versions, withoutLinks), 3 + 6);
}

// A file cannot be put in place, so the install undoes itself: the last one, new, or one in the middle that it has
// just set aside. Ended before each of its changes in turn, then one start: from the recording of the renames until
// the undo is recorded every staged copy is still there, so the start finishes the installation; from then on the
// start puts back what was replaced, and no installed file is missing at any kill.
TEST(InstallKillTest, KilledAtEveryChangeOfAFailingInstallOneStartLeavesOldOrNew)
{
    const Versions versions(6, 5);
    ASSERT_FALSE(versions.root.empty());
    const std::string old = listing(versions.installed);
    const std::vector<std::string> oldFiles = filesBelow(versions.installed);
    const std::string updated = versions.freshInstallation("updated");
    {
        Installation installation(updated, [](int) {});
        installation.stage();
        EXPECT_TRUE(installation.transaction.commit().installed);
    }
    recoverInstallation(updated);
    const std::string finishedListing = listing(updated);
    ASSERT_NE(finishedListing, old);

    for (const std::string refused : {"/docs/manual.pdf", "/data/set3/part0/file3"}) {
        SCOPED_TRACE(refused);
        int seen = 0;
        int refusedAt = 0;
        const FolderChanges::Rename oneFails = [&](const std::string& from, const std::string& to) {
            if (to.size() < refused.size() || to.compare(to.size() - refused.size(), refused.size(), refused) != 0)
                return std::rename(from.c_str(), to.c_str()) == 0;
            refusedAt = seen;
            return false;
        };
        const std::string whole = versions.freshInstallation("whole");
        int staged = 0;
        {
            Installation installation(whole, [&seen](int change) { seen = change; }, {oneFails, {}, {}, {}});
            installation.stage();
            staged = installation.changes;
            const UpdateTransaction::Outcome outcome = installation.transaction.commit();
            EXPECT_FALSE(outcome.installed);
            EXPECT_TRUE(outcome.putBack);
        }
        ASSERT_EQ(listing(whole), old);
        const int undoRecorded = refusedAt + 1;
        ASSERT_GT(seen, undoRecorded + 10);

        for (int stopAt = 1; stopAt <= seen; ++stopAt) {
            const std::string folder = versions.freshInstallation("killed");
            ASSERT_TRUE(endedAtItsChange([&] {
                Installation installation(folder, endingBefore(stopAt), {oneFails, {}, {}, {}});
                installation.stage();
                installation.transaction.commit();
            })) << "change "
                << stopAt;
            for (const std::string& file : oldFiles)
                ASSERT_TRUE(fs::exists(folder + "/" + file)) << file << " missing, killed before change " << stopAt;
            recoverInstallation(folder);
            const bool finished = stopAt > staged + 1 && stopAt <= undoRecorded;
            ASSERT_EQ(listing(folder), finished ? finishedListing : old) << "killed before change " << stopAt;
        }
    }
}

// The disk fills before change `fullAt` of the renames, at the first, half-way, at the last: from then on no file
// grows (the system's EFBIG, as a full disk's ENOSPC) and no name is made. After one start with room, the folder
// holds the installed version when the disk filled before the renames were recorded in both copies of the journal,
// the new one after, and nothing
// else either way: no set-aside copy named nowhere.
TEST(InstallKillTest, DiskFullFromAnyChangeOfTheRenamesOneStartWithRoomLeavesOldOrNew)
{
    const Versions versions(6, 5);
    ASSERT_FALSE(versions.root.empty());
    const std::string old = listing(versions.installed);
    bool full = false;
    const FolderChanges::Rename rename = [&full](const std::string& from, const std::string& to) {
        errno = ENOSPC;
        return !full && std::rename(from.c_str(), to.c_str()) == 0;
    };
    const FolderChanges::Link link = [&full](const std::string& from, const std::string& to) {
        errno = ENOSPC;
        return !full && ::link(from.c_str(), to.c_str()) == 0;
    };

    const Uninterrupted whole(versions, {rename, link, {}, {}});
    ASSERT_NE(whole.updated, old);

    for (int fullAt = whole.staged + 1; fullAt <= whole.changes; ++fullAt) {
        const std::string folder = versions.freshInstallation("full");
        std::optional<FileSizeLimit> noRoom;
        {
            Installation installation(folder,
                                      [&](int change) {
                                          if (change == fullAt) {
                                              full = true;
                                              noRoom.emplace(0);
                                          }
                                      },
                                      {rename, link, {}, {}});
            installation.stage();
            installation.transaction.commit();
        }
        noRoom.reset();
        full = false;
        const std::string log = readFile(folder + "/updateLog.txt");
        EXPECT_TRUE(log.empty() || log.back() == '\n') << "a line cut short, full from change " << fullAt;
        recoverInstallation(folder);
        // Before the renames were in both copies: the second copy's write fails and the first is cut back.
        EXPECT_EQ(listing(folder), fullAt <= whole.staged + 2 ? old : whole.updated) << "full from change " << fullAt;
    }
}

// An installation killed half-way through its renames, and the same once its undo was recorded.
struct KilledHalfway
{
    explicit KilledHalfway(const Versions& versions)
    {
        const Uninterrupted whole(versions, {});
        updated = whole.updated;
        const std::string folder = versions.freshInstallation("halfway");
        const int stopAt = (whole.staged + whole.changes) / 2;
        EXPECT_TRUE(endedAtItsChange([&] {
            Installation installation(folder, endingBefore(stopAt), {});
            installation.stage();
            installation.transaction.commit();
        }));
        renaming = versions.root + "/renaming";
        undoing = versions.root + "/undoing";
        Versions::restore(folder, renaming);
        EXPECT_TRUE(UpdateJournal::recordUndo(folder));
        Versions::restore(folder, undoing);
    }

    std::string updated;
    std::string renaming; // finished by the next start
    std::string undoing;  // undone by the next start
};

const char* const journalCopies[] = {".vq-update-journal", ".vq-update-journal.copy"};

// `state` again in `folder`, the copy `name` of its journal holding `text`.
void withCopy(const std::string& state, const std::string& folder, const std::string& name, const std::string& text)
{
    Versions::restore(state, folder);
    fs::remove(folder + "/" + name);
    writeFile(folder + "/" + name, text);
}

// One copy of the journal damaged after the renames began: every byte of it with a bit changed, cut short at every
// length, emptied. The start acts on the other copy: wholly new, or wholly old once the undo was recorded; never a
// mix, never anything left of the update.
TEST(InstallKillTest, OneCopyOfTheJournalDamagedAnywhereOneStartLeavesOldOrNew)
{
    const Versions versions(2, 1);
    ASSERT_FALSE(versions.root.empty());
    const std::string old = listing(versions.installed);
    const KilledHalfway halfway(versions);
    ASSERT_NE(listing(halfway.renaming), old);
    ASSERT_TRUE(fs::exists(halfway.renaming + "/.vq-update-renaming"));
    const std::string folder = versions.root + "/damaged";
    // The journal walked while the renames go on, its copy once the undo was recorded.
    const std::tuple<std::string, std::string, const char*> walks[] = {
        {halfway.renaming, halfway.updated, journalCopies[0]}, {halfway.undoing, old, journalCopies[1]}};
    for (const auto& [state, expected, name] : walks) {
        const std::string journal = readFile(state + "/" + name);
        ASSERT_GT(journal.size(), 100u);
        for (std::size_t at = 0; at <= journal.size(); ++at) {
            if (at < journal.size()) {
                std::string damaged = journal;
                damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
                withCopy(state, folder, name, damaged);
                recoverInstallation(folder);
                ASSERT_EQ(listing(folder), expected) << name << " byte " << at << " changed";
            }
            withCopy(state, folder, name, journal.substr(0, at));
            recoverInstallation(folder);
            ASSERT_EQ(listing(folder), expected) << name << " cut to " << at << " bytes";
        }
    }
}

// Both copies damaged after the renames began, each in one byte or cut short: which files are old and which new is
// written nowhere else, so nothing at all is removed or renamed, at this start or the next; the start says that the
// installation needs repair and how.
TEST(InstallKillTest, BothCopiesOfTheJournalDamagedNothingIsRemovedAndTheStartSaysSo)
{
    const Versions versions(3, 2);
    ASSERT_FALSE(versions.root.empty());
    const KilledHalfway halfway(versions);
    const std::string folder = versions.root + "/damaged";
    const std::string journal = readFile(halfway.renaming + "/.vq-update-journal");
    const std::size_t entries = journal.find("entry\t");
    ASSERT_NE(entries, std::string::npos);
    const auto changed = [&](std::size_t at) {
        std::string damaged = journal;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x04);
        return damaged;
    };
    struct Damage
    {
        std::string first;
        std::string second;
        bool markerLost = false; // where a whole line closing the renames still tells that they may have begun
    };
    const Damage damages[] = {
        {changed(entries + 8), changed(journal.size() - 3)},
        {journal.substr(0, entries), ""},
        {changed(0), journal.substr(0, journal.size() - 1)},
        {changed(entries + 8), changed(journal.size() - 3), true},
    };
    for (const auto& [first, second, markerLost] : damages) {
        Versions::restore(halfway.renaming, folder);
        writeFile(folder + "/.vq-update-journal", first);
        writeFile(folder + "/.vq-update-journal.copy", second);
        if (markerLost)
            fs::remove(folder + "/.vq-update-renaming");
        const std::string before = listing(folder);
        for (int start = 0; start < 2; ++start) {
            fs::remove(folder + "/updateLog.txt");
            const StartRecovery recovery = recoverInstallation(folder);
            EXPECT_TRUE(recovery.needsRepair);
            EXPECT_EQ(listing(folder), before);
            const std::string log = readFile(folder + "/updateLog.txt");
            EXPECT_NE(log.find("Update journal damaged: it "), std::string::npos) << log;
            EXPECT_NE(log.find("nothing has been changed: the installation needs repair: download the full installer "
                               "and install it, replacing the folder " +
                               folder + ".\n"),
                      std::string::npos)
                << log;
            EXPECT_EQ(log.find("Nothing has been installed"), std::string::npos) << log;
        }
    }
    const std::string text = repairText("/opt/velmarquint", "https://velmarquint.example/Velmarquint");
    EXPECT_NE(text.find("Nothing has been removed."), std::string::npos) << text;
    EXPECT_NE(text.find("download the full installer of Velmarquint from https://velmarquint.example/Velmarquint and "
                        "install it, replacing the folder /opt/velmarquint."),
              std::string::npos)
        << text;
}

} // namespace
