#include "updater/UpdateTransaction.h"
#include "updater/recovery/InstallRecovery.h"

#include "FolderListing.h"
#include "ZipBuilder.h"
#include "platform/TempFolder.h"
#include "platform/pending_delete.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// An installation with a program and a library, and an archive beside it that replaces both and adds a plugin.
struct Installation
{
    Installation()
    {
        fs::create_directory(folder / "lib");
        writeFile(folder / "Velmarquint", "old program");
        writeFile(folder / "lib/libTallyforge.so", "old library");
        ZipBuilder::write(folder / "Update.zip", {ZipBuilder::file("Velmarquint", "new program"),
                                                  ZipBuilder::file("lib/libTallyforge.so", "new library"),
                                                  ZipBuilder::file("plugins/platforms/a.so", "plugin")});
    }

    std::string listing() const { return folderListing(folder.path, {"Update.zip", "updateLog.txt"}); }

    // Stages every entry and commits, renaming through `rename`. The commit's outcome.
    UpdateTransaction::Outcome install(const UpdateTransaction::Rename& rename = {})
    {
        UpdateLog log(folder / "updateLog.txt");
        CUnzipper archive(folder / "Update.zip");
        UpdateTransaction transaction(folder.path, log, {rename, {}, {}, {}});
        EXPECT_TRUE(transaction.begin(archive));
        do {
            UnzipEntryInfo info;
            archive.GetEntryInfo(info);
            EXPECT_TRUE(transaction.stage(archive)) << info.name;
        } while (archive.GoToNextEntry());
        return transaction.commit();
    }

    // The temporary files the staging left beside their targets, and the journal.
    std::vector<std::string> temporaries() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path))
            if (entry.path().filename().string().rfind(".vq-update-", 0) == 0)
                found.push_back(entry.path().string());
        return found;
    }

    TempFolder folder;
};

TEST(UpdateTransactionTest, CommitPutsEverythingInPlaceAndListsTheOldCopies)
{
    Installation installation;
    const UpdateTransaction::Outcome outcome = installation.install();
    EXPECT_TRUE(outcome.installed);
    EXPECT_EQ(readFile(installation.folder / "Velmarquint"), "new program");
    EXPECT_EQ(readFile(installation.folder / "lib/libTallyforge.so"), "new library");
    EXPECT_EQ(readFile(installation.folder / "plugins/platforms/a.so"), "plugin");
    EXPECT_EQ(readFile(installation.folder / "Velmarquint_tmp"), "old program");
    EXPECT_EQ(readFile(installation.folder / platform::pendingDeleteListName),
              "Velmarquint_tmp\nlib/libTallyforge.so_tmp\n");
    EXPECT_TRUE(installation.temporaries().empty());
}

// The last entry cannot be renamed into place: the two files already replaced get their old copies back, the folders
// made for the plugin go, nothing is listed and the journal is gone.
TEST(UpdateTransactionTest, FailedRenameIntoPlacePutsBackWhatWasReplaced)
{
    Installation installation;
    const std::string before = installation.listing();
    const UpdateTransaction::Outcome outcome = installation.install([](const std::string& from, const std::string& to) {
        return to.find("/plugins/") == std::string::npos && std::rename(from.c_str(), to.c_str()) == 0;
    });
    EXPECT_FALSE(outcome.installed);
    EXPECT_EQ(outcome.failedEntry, "plugins/platforms/a.so");
    EXPECT_TRUE(outcome.putBack);
    EXPECT_EQ(installation.listing(), before);
    EXPECT_EQ(readFile(installation.folder / "updateLog.txt"),
              "Installing Velmarquint...\n"
              "\tFile does exist already.\n"
              "\tCheck for temporary file: Velmarquint_tmp\n"
              "\tTemporary file does not exist already.\n"
              "\tVelmarquint could be renamed to Velmarquint_tmp.\n"
              "\tVelmarquint could be put in place.\n"
              "Installing lib/libTallyforge.so...\n"
              "\tFile does exist already.\n"
              "\tCheck for temporary file: lib/libTallyforge.so_tmp\n"
              "\tTemporary file does not exist already.\n"
              "\tlib/libTallyforge.so could be renamed to lib/libTallyforge.so_tmp.\n"
              "\tlib/libTallyforge.so could be put in place.\n"
              "Installing plugins/platforms/a.so...\n"
              "\tFile does not exist yet.\n"
              "\tplugins/platforms/a.so could not be put in place.\n"
              "\tlib/libTallyforge.so could be put back.\n"
              "\tVelmarquint could be put back.\n");
}

// Staged but never committed: the temporary files and the folders made for them go, folders that were there stay.
TEST(UpdateTransactionTest, DiscardLeavesTheFolderAsItWas)
{
    Installation installation;
    const std::string before = installation.listing();
    {
        UpdateLog log(installation.folder / "updateLog.txt");
        CUnzipper archive(installation.folder / "Update.zip");
        UpdateTransaction transaction(installation.folder.path, log);
        ASSERT_TRUE(transaction.begin(archive));
        do {
            ASSERT_TRUE(transaction.stage(archive));
        } while (archive.GoToNextEntry());
        // The staged copies and both copies of the journal.
        EXPECT_EQ(installation.temporaries().size(), 5u);
        EXPECT_EQ(readFile(installation.folder / "Velmarquint"), "old program") << "nothing replaced before commit";
    }
    EXPECT_EQ(installation.listing(), before);
}

// An undo that could not put a file back keeps its journal for the next start; a new installation begun before then
// stages nothing and leaves the journal and the old copy it names, so a later start can still put the program back.
TEST(UpdateTransactionTest, AJournalNotYetUndoneIsNeverWrittenOver)
{
    Installation installation;
    const UpdateTransaction::Rename neverBack = [](const std::string& from, const std::string& to) {
        const bool back = from.size() > 4 && from.compare(from.size() - 4, 4, "_tmp") == 0;
        return !back && to.find("/plugins/") == std::string::npos && std::rename(from.c_str(), to.c_str()) == 0;
    };
    ASSERT_FALSE(installation.install(neverBack).putBack);
    ASSERT_TRUE(fs::exists(installation.folder / ".vq-update-journal"));
    {
        UpdateLog log(installation.folder / "updateLog.txt");
        CUnzipper archive(installation.folder / "Update.zip");
        UpdateTransaction transaction(installation.folder.path, log, {neverBack, {}, {}, {}});
        EXPECT_FALSE(transaction.begin(archive));
    }
    EXPECT_TRUE(fs::exists(installation.folder / ".vq-update-journal"));
    EXPECT_EQ(readFile(installation.folder / "Velmarquint_tmp"), "old program");

    recoverInstallation(installation.folder.path);
    EXPECT_EQ(readFile(installation.folder / "Velmarquint"), "old program");
    EXPECT_EQ(readFile(installation.folder / "lib/libTallyforge.so"), "old library");
    EXPECT_FALSE(fs::exists(installation.folder / ".vq-update-journal"));
}

} // namespace
