// Settings files changed under their lock: a lock that no running program holds is taken over at once, a link to a
// file not yet there is written through, a file that is no regular file or too large is neither read nor replaced,
// and a group's check sum finds a changed byte that still reads, as the top level's record finds a group cut away.

#include "common/IniStreamValues.h"
#include "common/IniText.h"
#include "common/ProgramSettings.h"
#include "common/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/FileBytes.h"
#include "support/OddFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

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
    // QLockFile takes this process for the lock's holder and would wait for it: no process holds its system lock.
    {"NamingARunningProcess",
     [](const QString& lockName) {
         ASSERT_TRUE(replaceFileBytes(lockName, QByteArray::number(qint64(getpid())) + "\ncommon_tests\n\n"));
     }},
    // Names that hold nothing, where QLockFile would wait its whole time, or read a FIFO for ever.
    {"AnEmptyFolder", [](const QString& lockName) { ASSERT_TRUE(makeOddFile(lockName, OddKind::Folder)); }},
    {"AFifo", [](const QString& lockName) { ASSERT_TRUE(makeOddFile(lockName, OddKind::Fifo)); }},
    {"ALinkToAFifo",
     [](const QString& lockName) {
         ASSERT_TRUE(makeOddFile(lockName + "-fifo", OddKind::Fifo));
         ASSERT_TRUE(QFile::link(lockName + "-fifo", lockName));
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

// A lock that cannot be taken over without losing something is refused at once, with the reason, not waited for.
TEST(SettingsFileLock, ADeviceOrAFolderWithFilesIsRefusedAtOnceWithTheReason)
{
    for (const OddKind kind : {OddKind::Folder, OddKind::Device}) {
        QTemporaryDir folder;
        const QString file = folder.filePath("Velmarquint.conf");
        ASSERT_TRUE(writeSettingsValues(file, "optionmenu", {{"checkForUpdates", false}}, today).error.isEmpty());
        const QByteArray before = fileBytes(file);
        const QString lockName = file + ".lock";
        if (!makeOddFile(lockName, kind)) {
            GTEST_SKIP() << "making a device node takes root";
        }
        if (kind == OddKind::Folder) {
            ASSERT_TRUE(replaceFileBytes(lockName + "/kept", "the player's"));
        }
        const NodeAtName lock = nodeAt(lockName);

        const SettingsFileWrite written = writeSettingsValues(file, "mainwindow", {{"maximized", true}}, today);
        EXPECT_TRUE(written.error.contains(kind == OddKind::Folder ? "is a folder" : "is a device"))
            << written.error.toStdString();
        EXPECT_TRUE(written.error.contains(QDir::toNativeSeparators(lockName)));
        EXPECT_EQ(fileBytes(file), before);
        EXPECT_EQ(nodeAt(lockName), lock);
    }
}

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

// The settings file as a FIFO, a device (itself or through a link, as "Velmarquint.conf" -> a null device), a
// folder, or larger than the limit: QSettings never sees it (a FIFO would block its constructor for good), every write
// fails with the reason, the start tells of it, and it is never replaced nor copied.
struct RefusedFile
{
    const char* name;
    std::function<bool(const QString& file)> make;
    const char* mention;
};

const RefusedFile refusedFiles[] = {
    {"Fifo", [](const QString& file) { return makeOddFile(file, OddKind::Fifo); }, "FIFO"},
    {"Device", [](const QString& file) { return makeOddFile(file, OddKind::Device); }, "device"},
    {"LinkToADevice",
     [](const QString& file) {
         return makeOddFile(file + "-null", OddKind::Device) && QFile::link(file + "-null", file);
     },
     "device"},
    {"Folder", [](const QString& file) { return makeOddFile(file, OddKind::Folder); }, "folder"},
    {"TooLarge",
     [](const QString& file) {
         QFile big(file);
         return big.open(QIODevice::WriteOnly) && big.write("[optionmenu]\ncheckForUpdates=false\n") > 0 &&
                big.resize(settingsSizeLimit + 1);
     },
     "larger than 16 MiB"},
};

class RefusedSettingsFile : public testing::TestWithParam<RefusedFile>
{
};

TEST_P(RefusedSettingsFile, IsNeitherReadNorWrittenNorReplaced)
{
    const QString file = nativeSettingsFileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    if (!GetParam().make(file)) {
        GTEST_SKIP() << "making a device node takes root";
    }
    const NodeAtName before = nodeAt(file);
    const NodeAtName target = nodeAt(file + "-null");

    const ProgramSettings settings;
    EXPECT_TRUE(settings.refusal().contains(GetParam().mention)) << settings.refusal().toStdString();
    EXPECT_TRUE(settings->allKeys().isEmpty());
    const SettingsFileWrite written = writeSettingsValues(file, "optionmenu", {{"checkForUpdates", true}}, today);
    EXPECT_TRUE(written.error.contains(GetParam().mention)) << written.error.toStdString();
    const UnreadableSettings kept = keepUnreadableSettings(file, false, today);
    EXPECT_TRUE(kept.unreadable);
    EXPECT_TRUE(kept.copy.isEmpty());
    EXPECT_TRUE(kept.refusal.contains(GetParam().mention));

    EXPECT_EQ(nodeAt(file), before);
    EXPECT_EQ(nodeAt(file + "-null"), target);
    EXPECT_TRUE(QDir(QFileInfo(file).path()).entryList({"*-unreadable-*"}, QDir::AllEntries | QDir::System).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedSettingsFile, testing::ValuesIn(refusedFiles),
                         [](const testing::TestParamInfo<RefusedFile>& info) { return std::string(info.param.name); });

// A stored stream QSettings must not decode (a colour's list of 2^31 items would make it throw std::bad_alloc) is left
// out of what it reads: every other value reads, and the file is told of and kept aside.
TEST(SettingsFileStreams, AStreamQSettingsMustNotDecodeLeavesEveryOtherValueReadable)
{
    const QString file = nativeSettingsFileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(replaceFileBytes(file, "[EV_Colors]\ncolor1=@Variant(\\0\\0\\0\\t\\x80\\0\\0\\0)\nborder1=-8\n"
                                       "[optionmenu]\ncheckForUpdates=false\n"));
    const ProgramSettings settings;
    EXPECT_TRUE(settings.refusal().isEmpty());
    EXPECT_FALSE(settings->contains("EV_Colors/color1"));
    EXPECT_EQ(settings->value("EV_Colors/border1").toInt(), -8);
    EXPECT_EQ(settings->value("optionmenu/checkForUpdates").toString(), "false");
    EXPECT_EQ(settings->allKeys().size(), 2);
    const UnreadableSettings kept = keepUnreadableSettings(file, false, today);
    EXPECT_TRUE(kept.unreadable);
    EXPECT_FALSE(kept.copy.isEmpty());
}

// A file written with check-summed groups, cut at any line end: told of, unless every summed group is there whole.
TEST(SettingsFileSum, AFileCutAtAnyLineEndIsToldOfUnlessItsSummedGroupsAreWhole)
{
    QByteArray file = withIniValues(QByteArray(), "optionmenu", {{"showHintTooltips", false}});
    file =
        withIniValues(file, "EV_Colors", {{"colorCoding", true}, {"border1", -8.0}, {"border2", 1.0}}, IniSum::Checked);
    file = withIniValues(file, "mainwindow", {{"maximized", true}});
    file =
        withIniValues(file, "HandSelection", {{"handGroupSchemaPool", QByteArray("\x01schemas", 8)}}, IniSum::Checked);
    file = withIniValues(file, QString(), {{"releaseNoteVersion", 1.5}});
    file = withIniValues(file, "handselectiondialog", {{"maximized", false}});
    const IniText whole = parseIni(file);
    ASSERT_TRUE(whole.whole);
    const std::set<QString> summed = {"EV_Colors", "HandSelection"};
    int told = 0;
    for (int end = file.indexOf('\n'); end >= 0; end = file.indexOf('\n', end + 1)) {
        const QByteArray cut = file.left(end + 1);
        const IniText read = parseIni(cut);
        if (!read.whole) {
            ++told;
            continue;
        }
        for (const IniLine& line : whole.lines) {
            if (!summed.count(line.group))
                continue;
            const IniLine* kept = read.find(line.group, line.key);
            EXPECT_TRUE(kept && kept->value == line.value)
                << line.group.toStdString() << "/" << line.key.toStdString() << " lost in " << cut.constData();
        }
    }
    EXPECT_GT(told, 0);
}

// Once a file records its summed groups, a group whose sum's key is renamed or gone, or a record renamed, is told of.
TEST(SettingsFileSum, ARenamedOrLostSumKeyIsToldOf)
{
    QByteArray file =
        withIniValues(QByteArray(), "EV_Colors", {{"colorCoding", true}, {"border1", -20.0}}, IniSum::Checked);
    file = withIniValues(file, "HandSelection", {{"handGroupSchemaPool", QByteArray("pool")}}, IniSum::Checked);
    ASSERT_TRUE(parseIni(file).whole);
    ASSERT_TRUE(file.startsWith("checkSum="));
    const int groupSum = file.indexOf("checkSum=", file.indexOf("[EV_Colors]"));
    const std::pair<const char*, std::function<void(QByteArray&)>> damages[] = {
        {"the group's sum renamed", [&](QByteArray& bytes) { bytes.replace(groupSum, 9, "checkSun="); }},
        {"the group's sum gone",
         [&](QByteArray& bytes) { bytes.remove(groupSum, bytes.indexOf('\n', groupSum) + 1 - groupSum); }},
        {"the record renamed", [](QByteArray& bytes) { bytes.replace(0, 9, "checkSuM="); }},
        {"the record gone", [](QByteArray& bytes) { bytes.remove(0, bytes.indexOf('\n') + 1); }},
    };
    for (const auto& [name, damage] : damages) {
        QByteArray damaged = file;
        damage(damaged);
        EXPECT_FALSE(parseIni(damaged).whole) << name;
    }
}

// A file written before there were records (its sum by hand, over "EV_Colors\nborder1=-20\ncolorCoding=true\n")
// reads as before, and gets its record at the next write.
TEST(SettingsFileSum, AnOlderFileReadsAndGetsItsRecordAtTheNextWrite)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Velmarquint.conf");
    const QByteArray older = "[optionmenu]\ncheckForUpdates=true\n\n"
                             "[EV_Colors]\ncheckSum=4ec01b2ca0b0a701\ncolorCoding=true\nborder1=-20\n";
    ASSERT_TRUE(parseIni(older).whole);
    ASSERT_TRUE(replaceFileBytes(file, older));
    const SettingsFileWrite written = writeSettingsValues(file, "optionmenu", {{"checkForUpdates", false}}, today);
    EXPECT_TRUE(written.error.isEmpty());
    EXPECT_TRUE(written.copy.isEmpty());
    const QByteArray now = fileBytes(file);
    EXPECT_TRUE(now.startsWith("checkSum="));
    EXPECT_TRUE(parseIni(now).whole);
    EXPECT_TRUE(now.contains("colorCoding=true\nborder1=-20\n"));
    QByteArray renamed = now;
    EXPECT_FALSE(parseIni(renamed.replace("[EV_Colors]\ncheckSum=", "[EV_Colors]\ncheckSun=")).whole);
}

// A byte-order mark makes the settings reader take bytes above ASCII as UTF-8, while an escape stays the character it
// names: a stored stream spelled in escapes reads alike with or without the mark. Both readers get the same bytes;
// the values are worked out by hand from the stream's layout (type, then its bytes, big-endian).
struct MarkCase
{
    const char* name;
    QByteArray line;
    QVariant value;       // what QSettings reads, where the check lets it
    bool readableWithout; // as the check finds it without and with the mark
    bool readableWith;
};

const MarkCase markCases[] = {
    {"IntInEscapes", "v=@Variant(\\0\\0\\0\\x2\\xff\\xff\\xff\\xfe)\n", -2, true, true},
    {"SizeInEscapes", "v=@Variant(\\0\\0\\0\\x15\\0\\0\\0\\x3\\0\\0\\0\\x5)\n", QSize(3, 5), true, true},
    {"ListOfTextsInEscapes", "v=@Variant(\\0\\0\\0\\v\\0\\0\\0\\x1\\0\\0\\0\\x2\\0\\xe9)\n", QStringList{"\u00e9"},
     true, true},
    // A byte above ASCII in the stream itself: Latin-1 without the mark, decoded as UTF-8 with it, which a check
    // does not follow: left out of what QSettings reads.
    {"IntWithARawByte", "v=@Variant(\\0\\0\\0\\x2\xff\\xff\\xff\\xfe)\n", -2, true, false},
};

class MarkedSettingsFile : public testing::TestWithParam<MarkCase>
{
};

TEST_P(MarkedSettingsFile, IsCheckedAsQSettingsReadsIt)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Velmarquint.conf");
    for (const bool marked : {false, true}) {
        const QByteArray bytes = (marked ? QByteArray("\xef\xbb\xbf") : QByteArray()) + "[G]\n" + GetParam().line;
        const bool readable = marked ? GetParam().readableWith : GetParam().readableWithout;
        ASSERT_TRUE(replaceFileBytes(file, bytes));
        EXPECT_EQ(unsafeIniValues(bytes).empty(), readable) << "marked " << marked;
        EXPECT_EQ(parseIni(bytes).whole, readable) << "marked " << marked;
        if (readable) {
            EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("G/v"), GetParam().value) << "marked " << marked;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, MarkedSettingsFile, testing::ValuesIn(markCases),
                         [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// A file that begins with a mark and holds a stream in escapes is not told of at start, nor after its next write,
// which keeps the mark (bytes above ASCII after it would read otherwise without it) and every value.
TEST(SettingsFileBom, AMarkedFileIsNotToldOfBeforeOrAfterAWrite)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Velmarquint.conf");
    const QByteArray marked = "\xef\xbb\xbf[EV_Colors]\nborder1=-8\ncolor1=@Variant(\\0\\0\\0\\x2\\xff\\xff\\xff\\xfe)\n";
    ASSERT_TRUE(replaceFileBytes(file, marked));
    EXPECT_FALSE(keepUnreadableSettings(file, false, today).unreadable);

    ASSERT_TRUE(writeSettingsValues(file, "EV_Colors", {{"border2", 4}}, today, IniSum::Checked).error.isEmpty());
    const QByteArray written = fileBytes(file);
    EXPECT_TRUE(written.startsWith("\xef\xbb\xbf")) << written.constData();
    EXPECT_TRUE(parseIni(written).whole);
    EXPECT_FALSE(keepUnreadableSettings(file, false, today).unreadable);
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(settings.value("EV_Colors/border1").toInt(), -8);
    EXPECT_EQ(settings.value("EV_Colors/color1"), -2);
    EXPECT_EQ(settings.value("EV_Colors/border2").toInt(), 4);
    EXPECT_TRUE(QDir(folder.path()).entryList({"*-unreadable-*"}, QDir::Files).isEmpty());
}

// The program's own file, saved again by an editor that puts a byte-order mark before it: the record of the summed
// groups at its top still reads, so nothing is told; every value reads to the program as QSettings itself reads it
// from the same bytes (which holds the record under a name with the mark, read by nothing), and a write keeps the mark.
TEST(SettingsFileBom, TheProgramsOwnFileBehindAMarkReadsAsQSettingsReadsIt)
{
    QByteArray own = withIniValues(QByteArray(), "optionmenu", {{"showHintTooltips", false}});
    own = withIniValues(own, "EV_Colors", {{"colorCoding", true}, {"border1", -8.0}}, IniSum::Checked);
    own = withIniValues(own, QString(), {{"releaseNoteVersion", 1.5}});
    ASSERT_TRUE(own.startsWith("checkSum=")) << own.constData();
    const QByteArray marked = "\xef\xbb\xbf" + own;
    const IniText text = parseIni(marked);
    EXPECT_TRUE(text.whole);
    EXPECT_TRUE(text.skipped.empty());

    const QString file = nativeSettingsFileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(replaceFileBytes(file, marked));
    EXPECT_FALSE(keepUnreadableSettings(file, false, today).unreadable);
    QTemporaryDir folder;
    ASSERT_TRUE(replaceFileBytes(folder.filePath("same.conf"), marked));
    const QSettings theirs(folder.filePath("same.conf"), QSettings::IniFormat);
    const ProgramSettings settings;
    EXPECT_TRUE(settings.refusal().isEmpty()) << settings.refusal().toStdString();
    QStringList ours;
    for (const IniLine& line : text.lines) {
        const QString key = line.group.isEmpty() ? line.key : line.group + '/' + line.key;
        const bool record = line.group.isEmpty() && line.key == iniCheckSumKey;
        ours << (record ? QString::fromLatin1("\xef\xbb\xbf") + key : key);
        if (!record) {
            EXPECT_TRUE(theirs.contains(key)) << key.toStdString();
            EXPECT_EQ(settings->value(key), theirs.value(key)) << key.toStdString();
        }
    }
    QStringList keys = theirs.allKeys();
    ours.sort();
    keys.sort();
    EXPECT_EQ(ours, keys);
    EXPECT_EQ(settings->allKeys().size(), keys.size());
    EXPECT_EQ(settings->value("optionmenu/showHintTooltips").toString(), "false");
    EXPECT_EQ(settings->value("EV_Colors/border1").toDouble(), -8.0);
    EXPECT_EQ(settings->value("releaseNoteVersion").toDouble(), 1.5);

    const SettingsFileWrite written = writeSettingsValues(file, "EV_Colors", {{"border2", 4}}, today);
    EXPECT_TRUE(written.error.isEmpty()) << written.error.toStdString();
    EXPECT_TRUE(written.copy.isEmpty());
    const QByteArray after = fileBytes(file);
    EXPECT_TRUE(after.startsWith("\xef\xbb\xbf" "checkSum=")) << after.constData();
    EXPECT_TRUE(parseIni(after).whole);
    EXPECT_FALSE(keepUnreadableSettings(file, false, today).unreadable);
    EXPECT_TRUE(QDir(QFileInfo(file).path()).entryList({"*-unreadable-*"}, QDir::Files).isEmpty());
    QFile::remove(file);
}

struct CopyTakenAway
{
    const char* name;
    std::function<void(const QString& copy)> takeAway;
};

// What a temporary-files cleaner, or anything else, may do to the private copy QSettings read before.
const CopyTakenAway copiesTakenAway[] = {
    {"Removed", [](const QString& copy) { ASSERT_TRUE(QFile::remove(copy)); }},
    {"FolderRemoved", [](const QString& copy) { ASSERT_TRUE(QDir(QFileInfo(copy).path()).removeRecursively()); }},
    {"Emptied", [](const QString& copy) { ASSERT_TRUE(replaceFileBytes(copy, QByteArray())); }},
    {"Changed", [](const QString& copy) { ASSERT_TRUE(replaceFileBytes(copy, "[optionmenu]\nflag=false\n")); }},
};

class TakenCopy : public testing::TestWithParam<CopyTakenAway>
{
};

// Each read has its copy as it should be, however the one read before was taken away or changed since.
TEST_P(TakenCopy, TheNextReadReadsTheSameValues)
{
    const QString file = nativeSettingsFileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(replaceFileBytes(file, "[optionmenu]\nflag=true\nname=kept\n"));
    ProgramSettings first;
    ASSERT_EQ(first->value("optionmenu/name").toString(), "kept");
    const QString copy = first->fileName();
    ASSERT_NE(copy, file);

    GetParam().takeAway(copy);
    for (int read = 0; read < 2; ++read) {
        const ProgramSettings again;
        EXPECT_TRUE(again.refusal().isEmpty()) << again.refusal().toStdString();
        EXPECT_EQ(again->value("optionmenu/flag").toString(), "true");
        EXPECT_EQ(again->value("optionmenu/name").toString(), "kept");
        EXPECT_EQ(again->allKeys().size(), 2);
    }
    first.reread();
    EXPECT_EQ(first->value("optionmenu/name").toString(), "kept");
    EXPECT_EQ(fileBytes(first->fileName()), fileBytes(file));
    QFile::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Ways, TakenCopy, testing::ValuesIn(copiesTakenAway),
                         [](const testing::TestParamInfo<CopyTakenAway>& info) { return std::string(info.param.name); });

// The program never writes a settings file that holds nothing: one found so is no first start. It is told of with a
// copy at every start until written, and the write keeps the same copy.
TEST(SettingsFileEmpty, IsToldOfWithAKeptCopyAsADamagedOneIs)
{
    for (const QByteArray& nothing : {QByteArray(), QByteArray("\n"), QByteArray("\r\n"), QByteArray(" \n")}) {
        QTemporaryDir folder;
        const QString file = folder.filePath("Velmarquint.conf");
        ASSERT_TRUE(replaceFileBytes(file, nothing));
        const UnreadableSettings kept = keepUnreadableSettings(file, false, today);
        EXPECT_TRUE(kept.unreadable);
        EXPECT_TRUE(kept.empty);
        EXPECT_TRUE(kept.refusal.isEmpty());
        ASSERT_FALSE(kept.copy.isEmpty());
        EXPECT_EQ(fileBytes(kept.copy), nothing);
        EXPECT_EQ(keepUnreadableSettings(file, false, today).copy, kept.copy);

        const SettingsFileWrite written = writeSettingsValues(file, "optionmenu", {{"checkForUpdates", false}}, today);
        EXPECT_TRUE(written.error.isEmpty());
        EXPECT_EQ(written.copy, kept.copy);
        EXPECT_FALSE(keepUnreadableSettings(file, false, today).unreadable);
        EXPECT_EQ(QDir(folder.path()).entryList({"*-unreadable-*"}, QDir::Files).size(), 1);
    }
    // No file at all is a first start: nothing told, nothing kept.
    QTemporaryDir folder;
    EXPECT_FALSE(keepUnreadableSettings(folder.filePath("Velmarquint.conf"), false, today).unreadable);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace

// Settings kept apart (as the screenshot program keeps its scenes') go to their folder alone, and leave the user's
// configuration folder, where Qt reads the desktop's style and theme, as it is.
TEST(SettingsFolder, KeptApartTheSettingsLeaveTheConfigurationFolderAlone)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    keepSettingsIn(folder.path());
    EXPECT_EQ(nativeSettingsFileName(), folder.path() + "/Morvath/Velmarquint.conf");
    EXPECT_EQ(librarySettingsFileName(), folder.path() + "/Morvath/Velmarquint.ini");
    keepSettingsIn(QString());
    EXPECT_EQ(nativeSettingsFileName(), config + "/Morvath/Velmarquint.conf");
}
