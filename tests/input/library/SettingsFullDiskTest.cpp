// The settings folder on a small tmpfs, filled to every size of free space from none to more than a write needs: the
// library and the other settings file are each written whole, or the write is refused with the system's reason and
// the file is left as it was. Skipped where a tmpfs cannot be mounted.

#include "input/LibraryPaths.h"

#include "common/SettingsFile.h"
#include "input/model/RangeLibraryStore.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSize>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>

namespace {

using namespace LibraryPaths;

class SettingsFullDisk : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QFileInfo(nativeSettingsFileName()).absolutePath(), folder);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        if (::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "no tmpfs: " << std::strerror(errno);
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            ::umount2(folder.toLocal8Bit().constData(), MNT_DETACH);
    }

    // Fills the disk until `free` bytes are left.
    void leaveFree(qint64 free) const
    {
        const QString filler = QDir(folder).filePath("filler");
        QFile::remove(filler);
        struct statvfs disk;
        ASSERT_EQ(::statvfs(folder.toLocal8Bit().constData(), &disk), 0);
        const qint64 available = qint64(disk.f_bavail) * qint64(disk.f_frsize);
        ASSERT_GE(available, free);
        QFile file(filler);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(int(available - free), 'f')), available - free);
        ASSERT_TRUE(file.flush());
    }

    const QString folder = QFileInfo(RangeLibraryStore::fileName()).absolutePath();
    bool mounted = false;
};

TEST_F(SettingsFullDisk, EveryWriteIsWholeOrRefusedWithTheOldFileLeft)
{
    const QString native = nativeSettingsFileName();
    // What a full disk is told as, for a file of the program's own.
    const auto refusal = [](const QString& file) {
        return QString("There is not enough space on the disk for \"%1\": make room, then try again. (%2)")
            .arg(QDir::toNativeSeparators(file), QString::fromLocal8Bit(std::strerror(ENOSPC)));
    };
    Paths library = {"P/", "C/"};
    for (int k = 1; k <= 8; ++k)
        library.push_back("C/R" + std::to_string(k) + ":" + std::to_string(k));
    {
        RangeLibraryStore store;
        ASSERT_FALSE(store.read());
        store.setShown(recordsOf({"P/", "C/"}));
        ASSERT_EQ(store.write(stateOf(library)), RangeLibraryStore::Outcome::Written);
        ASSERT_TRUE(writeSettingsValues(native, "mainwindow", {{"size", QSize(800, 600)}}).error.isEmpty());
    }

    int written = 0;
    int refused = 0;
    // tmpfs hands out whole pages: one step a page covers every size of free space.
    for (qint64 free = 0; free <= 40 * 1024; free += 4096) {
        leaveFree(free);
        const QByteArray libraryBefore = fileBytes(RangeLibraryStore::fileName());
        const QByteArray nativeBefore = fileBytes(native);

        RangeLibraryStore store;
        const auto state = store.read();
        ASSERT_TRUE(state) << "free " << free;
        store.setShown(state->nodes);
        Paths paths = pathsOf(state->nodes);
        paths.push_back("C/N" + std::to_string(free) + ":7");
        if (store.write(stateOf(paths)) == RangeLibraryStore::Outcome::Written) {
            ++written;
            const auto stored = RangeLibraryStore().read();
            ASSERT_TRUE(stored) << "free " << free;
            ASSERT_EQ(pathsOf(stored->nodes), paths) << "free " << free;
        } else {
            ++refused;
            EXPECT_EQ(store.error(), refusal(RangeLibraryStore::fileName())) << "free " << free;
            ASSERT_EQ(fileBytes(RangeLibraryStore::fileName()), libraryBefore) << "free " << free;
        }

        const QByteArray pool(int(free / 2), char(free / 4096));
        const SettingsFileWrite options = writeSettingsValues(native, "HandSelection", {{"handGroupSchemaPool", pool}});
        if (options.error.isEmpty()) {
            EXPECT_EQ(QSettings(native, QSettings::IniFormat).value("HandSelection/handGroupSchemaPool"), pool);
            EXPECT_EQ(QSettings(native, QSettings::IniFormat).value("mainwindow/size"), QSize(800, 600));
        } else {
            EXPECT_EQ(options.error, refusal(native)) << "free " << free;
            ASSERT_EQ(fileBytes(native), nativeBefore) << "free " << free;
        }
    }
    EXPECT_GT(written, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
