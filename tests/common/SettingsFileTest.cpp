// Settings files changed under their lock: a lock that no running program holds is taken over at once, a link to a
// file not yet there is written through, and a group's check sum finds a changed byte that still reads.

#include "common/IniText.h"
#include "common/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

const QDate today(2026, 12, 15);

struct DeadLock
{
    const char* name;
    std::function<void(const QString& lockName)> leave;
};

// Left by a program killed while it held the lock.
const DeadLock deadLocks[] = {
    {"Empty", [](const QString& lockName) { ASSERT_TRUE(replaceFileBytes(lockName, QByteArray())); }},
    {"Unreadable", [](const QString& lockName) { ASSERT_TRUE(replaceFileBytes(lockName, "\xff\xfe garbage\n")); }},
    {"NamingAGoneProcess",
     [](const QString& lockName) {
         const pid_t child = fork();
         ASSERT_GE(child, 0);
         if (child == 0) {
             QLockFile lock(lockName);
             lock.lock();
             _exit(0); // without unlocking, as a kill leaves it
         }
         int status = 0;
         ASSERT_EQ(waitpid(child, &status, 0), child);
         ASSERT_TRUE(QFileInfo(lockName).size() > 0);
     }},
};

class LockWithoutOwner : public testing::TestWithParam<DeadLock>
{
};

// Without taking it over, every write waits the full lock time and fails as "locked by another program".
TEST_P(LockWithoutOwner, IsTakenOverAndTheWriteKeepsEverything)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Velmarquint.conf");
    ASSERT_TRUE(writeSettingsValues(file, "optionmenu", {{"checkForUpdates", false}}, today).error.isEmpty());
    GetParam().leave(file + ".lock");

    const SettingsFileWrite written = writeSettingsValues(file, "mainwindow", {{"maximized", true}}, today);
    EXPECT_TRUE(written.error.isEmpty()) << written.error.toStdString();
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(settings.value("optionmenu/checkForUpdates"), false);
    EXPECT_EQ(settings.value("mainwindow/maximized"), true);
    EXPECT_FALSE(QFileInfo::exists(file + ".lock"));
}

INSTANTIATE_TEST_SUITE_P(Locks, LockWithoutOwner, testing::ValuesIn(deadLocks),
                         [](const testing::TestParamInfo<DeadLock>& info) { return std::string(info.param.name); });

TEST(SettingsFileLink, ALinkToAFileNotYetThereIsWrittenThrough)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("elsewhere"));
    const QString target = folder.filePath("elsewhere/settings.conf");
    const QString link = folder.filePath("Velmarquint.conf");
    ASSERT_TRUE(QFile::link(target, link));

    for (const bool flag : {true, false}) {
        const SettingsFileWrite written = writeSettingsValues(link, "optionmenu", {{"checkForUpdates", flag}}, today);
        ASSERT_TRUE(written.error.isEmpty()) << written.error.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QSettings(target, QSettings::IniFormat).value("optionmenu/checkForUpdates"), flag);
    }
}

// A group written with its check sum reads whole; any changed value, key or group name no longer does, even one that
// still reads as a value. Once kept aside, the next write makes the file read whole again.
TEST(SettingsFileSum, AChangedValueThatStillReadsIsFoundAndKeptAside)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Velmarquint.conf");
    ASSERT_TRUE(writeSettingsValues(file, "optionmenu", {{"checkForUpdates", true}}, today).error.isEmpty());
    ASSERT_TRUE(writeSettingsValues(file, "EV_Colors", {{"colorCoding", true}, {"border1", -20.0}}, today,
                                    IniSum::Checked)
                    .error.isEmpty());
    // A later write of the group keeps its sum without being asked.
    ASSERT_TRUE(writeSettingsValues(file, "EV_Colors", {{"border2", -10.0}}, today).error.isEmpty());
    const QByteArray stored = fileBytes(file);
    ASSERT_TRUE(parseIni(stored).whole);
    ASSERT_TRUE(parseIni(stored).find("EV_Colors", iniCheckSumKey));
    ASSERT_FALSE(parseIni(stored).find("optionmenu", iniCheckSumKey));

    const std::pair<QByteArray, QByteArray> changes[] = {
        {"border1=-20", "border1=-21"}, {"border2=", "border3="}, {"[EV_Colors]", "[EV_Colorr]"}};
    for (const auto& [from, to] : changes) {
        QByteArray damaged = stored;
        damaged.replace(from, to);
        ASSERT_NE(damaged, stored);
        EXPECT_FALSE(parseIni(damaged).whole) << to.constData();
    }
    // Options hold no sum: a changed option is read as it reads.
    QByteArray option = stored;
    EXPECT_TRUE(parseIni(option.replace("checkForUpdates=true", "checkForUpdates=trut")).whole);

    QByteArray damaged = stored;
    damaged.replace("border1=-20", "border1=-21");
    ASSERT_TRUE(replaceFileBytes(file, damaged));
    const UnreadableSettings kept = keepUnreadableSettings(file, false, today);
    EXPECT_TRUE(kept.unreadable);
    EXPECT_EQ(fileBytes(kept.copy), damaged);
    // At the next start the same copy is named again, and no second one is made.
    EXPECT_EQ(keepUnreadableSettings(file, false, today).copy, kept.copy);

    const SettingsFileWrite written = writeSettingsValues(file, "optionmenu", {{"checkForUpdates", false}}, today);
    EXPECT_EQ(written.copy, kept.copy);
    EXPECT_TRUE(parseIni(fileBytes(file)).whole);
    EXPECT_FALSE(keepUnreadableSettings(file, false, today).unreadable);
    EXPECT_EQ(QDir(folder.path()).entryList({"*-unreadable-*"}, QDir::Files).size(), 1);
}

// A copy of the program writes the values it changed since it showed them, and those not stored yet; what another
// copy stored in between for the others stays.
TEST(SettingsFileChanges, OnlyWhatThisCopyChangedOrWhatIsNotStoredIsWritten)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Velmarquint.conf");
    ASSERT_TRUE(writeSettingsValues(file, "optionmenu", {{"kept", 1}, {"theirs", 1}}, today).error.isEmpty());
    const SettingsValueTexts shown = settingsValueTexts({{"kept", 1}, {"theirs", 1}, {"missing", true}});
    // Another copy in between.
    ASSERT_TRUE(writeSettingsValues(file, "optionmenu", {{"theirs", 2}}, today).error.isEmpty());

    const SettingsFileWrite written = writeChangedSettingsValues(
        file, "optionmenu", {{"kept", 5}, {"theirs", 1}, {"missing", true}}, shown, today);
    ASSERT_TRUE(written.error.isEmpty());
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(settings.value("optionmenu/kept"), 5);
    EXPECT_EQ(settings.value("optionmenu/theirs"), 2);
    EXPECT_EQ(settings.value("optionmenu/missing"), true);

    // Nothing changed and everything stored: the file is left alone.
    const QByteArray before = fileBytes(file);
    ASSERT_TRUE(writeChangedSettingsValues(file, "optionmenu", {{"missing", true}}, shown, today).error.isEmpty());
    EXPECT_EQ(fileBytes(file), before);
}

} // namespace
