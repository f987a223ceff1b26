// The saved-range library in the real settings files of the test's private configuration folder: a stored value that
// cannot be read is kept aside and never written over by a library nobody edited; two copies of the program writing
// in turn both keep their additions; an unwritable settings file is reported.

#include "input/LibraryPaths.h"

#include "input/model/RangeLibraryStore.h"
#include "support/FileBytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

#include "support/OddFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace {

using namespace LibraryPaths;

const QDate today(2026, 12, 14);

// Replaces the file's bytes behind the settings' back, with a time stamp that makes every reader read it again.
void overwrite(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

// What a copy of the program that opens the editor now reads.
Paths storedPaths()
{
    RangeLibraryStore store;
    const auto state = store.read(today);
    return state ? pathsOf(state->nodes) : Paths{"(unreadable)"};
}

class RangeLibraryStoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QDir folder = QFileInfo(RangeLibraryStore::fileName()).dir();
        folder.removeRecursively();
        folder.mkpath(QStringLiteral("."));
    }

    static QString besideSettings(const QString& name)
    {
        return QFileInfo(RangeLibraryStore::fileName()).dir().filePath(name);
    }

    // Writes the library as a copy of the program that found nothing stored.
    static void storeLibrary(const Paths& paths)
    {
        RangeLibraryStore store;
        ASSERT_FALSE(store.read(today));
        store.setShown(recordsOf({"P/", "C/"}));
        ASSERT_EQ(store.write(stateOf(paths)), RangeLibraryStore::Outcome::Written);
    }
};

TEST_F(RangeLibraryStoreTest, TwoCopiesWritingInTurnKeepEachOthersAdditions)
{
    storeLibrary({"P/", "P/x", "C/"});
    RangeLibraryStore first;
    RangeLibraryStore second;
    Paths expected = {"P/", "P/x", "C/"};
    for (int round = 0; round < 20; ++round) {
        // Both open the editor, the second closes it first.
        const auto firstRead = first.read(today);
        const auto secondRead = second.read(today);
        ASSERT_TRUE(firstRead && secondRead);
        first.setShown(firstRead->nodes);
        second.setShown(secondRead->nodes);
        const std::string mine = "C/A" + std::to_string(round);
        const std::string theirs = "C/B" + std::to_string(round);
        Paths secondPaths = pathsOf(secondRead->nodes);
        secondPaths.push_back(theirs);
        ASSERT_EQ(second.write(stateOf(secondPaths)), RangeLibraryStore::Outcome::Written);
        Paths firstPaths = pathsOf(firstRead->nodes);
        firstPaths.push_back(mine);
        ASSERT_EQ(first.write(stateOf(firstPaths)), RangeLibraryStore::Outcome::Written);
        expected.push_back(mine);
        expected.push_back(theirs);
    }
    EXPECT_EQ(storedPaths(), expected);

    // A copy that writes again without reading merges nothing twice; an unedited library is not written at all.
    auto state = first.read(today);
    first.setShown(state->nodes);
    const QByteArray stored = fileBytes(RangeLibraryStore::fileName());
    ASSERT_EQ(first.write(*state), RangeLibraryStore::Outcome::LeftAlone);
    EXPECT_EQ(fileBytes(RangeLibraryStore::fileName()), stored);
    state->verticalScrollValue += 1;
    ASSERT_EQ(first.write(*state), RangeLibraryStore::Outcome::Written);
    ASSERT_EQ(first.write(*state), RangeLibraryStore::Outcome::LeftAlone);
    EXPECT_EQ(storedPaths(), expected);
}

// One changed bit at every offset of a small library file: the library reads as stored, or the user is told and the
// file is kept aside byte for byte, and an unedited library does not write over it. Never another library in silence.
TEST_F(RangeLibraryStoreTest, AChangedBitAnywhereIsReadAsStoredOrKeptAndToldOf)
{
    // Every copy aside is synced to the disk: in memory when the system offers a folder there.
    QTemporaryDir memory(QStringLiteral("/dev/shm/vq-settings-XXXXXX"));
    const QByteArray configFolder = qgetenv("XDG_CONFIG_HOME");
    if (memory.isValid()) {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, memory.path());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(memory.path()));
    }
    const auto restore = qScopeGuard([&configFolder] {
        qputenv("XDG_CONFIG_HOME", configFolder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QFile::decodeName(configFolder));
    });
    SetUp();
    const Paths library = {"P/", "C/", "C/A:3", "C/B/"};
    // A scroll value of 3 is written as the escape "\x3" just before the sum's mark "VQsum".
    HandSelectionTreeState written = stateOf(library);
    written.verticalScrollValue = 3;
    {
        RangeLibraryStore first;
        ASSERT_FALSE(first.read(today));
        first.setShown(recordsOf({"P/", "C/"}));
        ASSERT_EQ(first.write(written), RangeLibraryStore::Outcome::Written);
    }
    const QByteArray stored = fileBytes(RangeLibraryStore::fileName());
    ASSERT_TRUE(stored.contains("\\x3VQsum"));
    const QDir folder = QFileInfo(RangeLibraryStore::fileName()).dir();
    int told = 0;
    for (int offset = 0; offset < stored.size(); ++offset) {
        QByteArray damaged = stored;
        damaged[offset] = char(damaged[offset] ^ (1 << (offset % 8)));
        for (const QString& copy : folder.entryList({"*-unreadable-*"}, QDir::Files))
            QFile::remove(folder.filePath(copy));
        overwrite(RangeLibraryStore::fileName(), damaged);

        RangeLibraryStore store;
        const auto state = store.read(today);
        if (state) {
            ASSERT_EQ(state->nodes, written.nodes) << "offset " << offset;
            ASSERT_EQ(state->expandedState, written.expandedState) << "offset " << offset;
            ASSERT_EQ(state->verticalScrollValue, 3) << "offset " << offset;
            continue;
        }
        ++told;
        ASSERT_EQ(store.newCopies().size(), 1) << "offset " << offset;
        EXPECT_EQ(fileBytes(store.newCopies().front()), damaged) << "offset " << offset;
        const HandSelectionTreeState shown = stateOf({"P/", "C/"});
        store.setShown(shown.nodes);
        ASSERT_EQ(store.write(shown), RangeLibraryStore::Outcome::LeftAlone) << "offset " << offset;
        ASSERT_EQ(fileBytes(RangeLibraryStore::fileName()), damaged) << "offset " << offset;
    }
    EXPECT_GT(told, 0);
}

// Copy B removes a folder while copy A, opened before, keeps opening the editor and adding ranges.
TEST_F(RangeLibraryStoreTest, AFolderRemovedByOneCopyStaysRemovedWhileTheOtherAdds)
{
    storeLibrary({"P/", "C/", "C/F/", "C/F/x:2", "C/G/"});
    RangeLibraryStore remover;
    const auto removing = remover.read(today);
    ASSERT_TRUE(removing);
    remover.setShown(removing->nodes);
    Paths expected = {"P/", "C/", "C/G/"};
    for (int round = 0; round < 4; ++round) {
        RangeLibraryStore adder;
        const auto state = adder.read(today);
        ASSERT_TRUE(state);
        adder.setShown(state->nodes);
        Paths paths = pathsOf(state->nodes);
        paths.push_back("C/G/N" + std::to_string(round));
        expected.push_back(paths.back());
        if (round == 1) {
            ASSERT_EQ(remover.write(stateOf({"P/", "C/", "C/G/"})), RangeLibraryStore::Outcome::Written);
        }
        ASSERT_EQ(adder.write(stateOf(paths)), RangeLibraryStore::Outcome::Written);
    }
    EXPECT_EQ(storedPaths(), expected);
}

// Two copies of the program, each opening the editor, adding a range and closing it, over and over at the same time.
TEST_F(RangeLibraryStoreTest, TwoCopiesAddingAtOnceKeepEveryAddition)
{
    storeLibrary({"P/", "C/"});
    constexpr int rounds = 30;
    pid_t copies[2];
    for (int copy = 0; copy < 2; ++copy) {
        copies[copy] = fork();
        ASSERT_GE(copies[copy], 0);
        if (copies[copy] != 0)
            continue;
        for (int round = 0; round < rounds; ++round) {
            RangeLibraryStore store;
            const auto state = store.read(today);
            if (!state)
                _exit(2);
            store.setShown(state->nodes);
            Paths paths = pathsOf(state->nodes);
            paths.push_back("C/" + std::string(1, char('A' + copy)) + std::to_string(round));
            if (store.write(stateOf(paths)) != RangeLibraryStore::Outcome::Written)
                _exit(3);
        }
        _exit(0);
    }
    for (pid_t copy : copies) {
        int status = -1;
        ASSERT_EQ(waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    Paths expected = {"C/", "P/"};
    for (int round = 0; round < rounds; ++round)
        for (const char* copy : {"A", "B"})
            expected.push_back("C/" + std::string(copy) + std::to_string(round));
    Paths stored = storedPaths();
    std::sort(stored.begin(), stored.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected);
}

// As an earlier version of the program stored it, through QSettings: quoted, since the names hold ",", ";" and "=".
TEST_F(RangeLibraryStoreTest, ALibraryThatQSettingsWroteIsRead)
{
    const Paths library = {"P/", "C/", "C/x,y;z=w \"q\":3", "C/F/", "C/F/\xc3\xa9:5"};
    {
        QSettings ini(QSettings::IniFormat, QSettings::UserScope, "Morvath", "Velmarquint");
        ini.setValue("HandSelection/HandSelectionTreeNew", writeTreeState(stateOf(library)));
    }
    ASSERT_TRUE(fileBytes(RangeLibraryStore::fileName()).contains("=\"@ByteArray("));
    RangeLibraryStore store;
    const auto state = store.read(today);
    ASSERT_TRUE(state);
    EXPECT_EQ(pathsOf(state->nodes), library);
    EXPECT_TRUE(store.newCopies().isEmpty());
}

struct Damage
{
    const char* name;
    std::function<QByteArray(QByteArray)> apply;
};

// Where the stored value starts in the INI file: after "@ByteArray(".
int valueStart(const QByteArray& file)
{
    return file.indexOf("@ByteArray(") + 11;
}

const Damage damages[] = {
    {"LastByteOfTheValueDropped", [](QByteArray file) { return file.remove(file.lastIndexOf(')') - 1, 1); }},
    {"BitChangedInTheNodeCount",
     [](QByteArray file) {
         file[valueStart(file) + 1] = char(file[valueStart(file) + 1] ^ 1);
         return file;
     }},
    {"BitChangedInTheTypeMark",
     [](QByteArray file) {
         file[valueStart(file) - 3] = char(file[valueStart(file) - 3] ^ 1);
         return file;
     }},
    {"FileCutInTheMiddle", [](QByteArray file) { return file.left(file.size() / 2); }},
    // The program never writes a library file that holds nothing: it is no first start.
    {"NothingLeft", [](const QByteArray&) { return QByteArray(); }},
    {"OneBlankLine", [](const QByteArray&) { return QByteArray("\n"); }},
};

class UnreadableLibrary : public RangeLibraryStoreTest, public testing::WithParamInterface<Damage>
{
};

TEST_P(UnreadableLibrary, IsKeptAsideAndNotWrittenOverByAnUneditedDefault)
{
    storeLibrary({"P/", "C/", "C/Mine:5"});
    const QByteArray damaged = GetParam().apply(fileBytes(RangeLibraryStore::fileName()));
    overwrite(RangeLibraryStore::fileName(), damaged);

    RangeLibraryStore store;
    EXPECT_FALSE(store.read(today));
    const QString copy = besideSettings("Velmarquint-unreadable-2026-12-14.ini");
    EXPECT_EQ(store.newCopies(), QStringList{copy});
    EXPECT_EQ(fileBytes(copy), damaged);
    EXPECT_FALSE(store.keepsUnreadable());

    const HandSelectionTreeState shown = stateOf({"P/", "P/x", "C/"});
    store.setShown(shown.nodes);
    EXPECT_EQ(store.write(shown), RangeLibraryStore::Outcome::LeftAlone);
    EXPECT_EQ(fileBytes(RangeLibraryStore::fileName()), damaged);

    // The next start is told again, of the same copy: no second one is made. Once edited, the library is written.
    RangeLibraryStore next;
    EXPECT_FALSE(next.read(today));
    EXPECT_EQ(next.newCopies(), QStringList{copy});
    EXPECT_EQ(QFileInfo(copy).dir().entryList({"*-unreadable-*"}, QDir::Files).size(), 1);
    next.setShown(shown.nodes);
    EXPECT_EQ(next.write(stateOf({"P/", "P/x", "C/", "C/New"})), RangeLibraryStore::Outcome::Written);
    EXPECT_EQ(storedPaths(), (Paths{"P/", "P/x", "C/", "C/New"}));
    EXPECT_EQ(fileBytes(copy), damaged);
}

INSTANTIATE_TEST_SUITE_P(Damages, UnreadableLibrary, testing::ValuesIn(damages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(RangeLibraryStoreTest, ACopyNeverTakesTheNameOfAnother)
{
    storeLibrary({"P/", "C/"});
    QByteArray damaged = fileBytes(RangeLibraryStore::fileName());
    damaged.chop(damaged.size() / 3);
    overwrite(RangeLibraryStore::fileName(), damaged);
    overwrite(besideSettings("Velmarquint-unreadable-2026-12-14.ini"), "an earlier copy");

    RangeLibraryStore store;
    EXPECT_FALSE(store.read(today));
    EXPECT_EQ(store.newCopies(), QStringList{besideSettings("Velmarquint-unreadable-2026-12-14-2.ini")});
    EXPECT_EQ(fileBytes(besideSettings("Velmarquint-unreadable-2026-12-14.ini")), "an earlier copy");
}

// A folder, a FIFO or a device where the file should be (a zero device used to be read for 18 s into 4 GB, then
// replaced) is named as the reason, read not at all and never written over.
TEST_F(RangeLibraryStoreTest, ASettingsFileThatIsNoFileIsReportedAndLeftAlone)
{
    const std::pair<OddKind, const char*> kinds[] = {
        {OddKind::Folder, "folder"}, {OddKind::Fifo, "FIFO"}, {OddKind::Device, "device"}};
    for (const auto& [kind, mention] : kinds) {
        QDir(RangeLibraryStore::fileName()).removeRecursively();
        QFile::remove(RangeLibraryStore::fileName());
        if (!makeOddFile(RangeLibraryStore::fileName(), kind))
            continue; // a device node takes root
        const NodeAtName before = nodeAt(RangeLibraryStore::fileName());
        RangeLibraryStore store;
        EXPECT_FALSE(store.read(today));
        EXPECT_TRUE(store.refusal().contains(mention)) << store.refusal().toStdString();
        EXPECT_TRUE(store.keepsUnreadable());
        EXPECT_TRUE(store.newCopies().isEmpty());
        store.setShown(recordsOf({"P/", "C/"}));
        EXPECT_EQ(store.write(stateOf({"P/", "C/", "C/A"})), RangeLibraryStore::Outcome::LeftAlone);
        EXPECT_EQ(nodeAt(RangeLibraryStore::fileName()), before);
    }
}

} // namespace
