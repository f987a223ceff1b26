// A save keeps what the file was besides its bytes: a group it shares, a second name, another user's ownership and
// its mode. Where the new file cannot take them, the file is written in place after a copy of its old contents is kept
// beside it; a save ended at any step of that leaves the old contents whole, in the file or in the copy. A file kept
// read-only is refused, whoever saves, with a message that names it.

#include "common/WholeFileSave.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/KeptFile.h"
#include "support/NameSwap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace {

const QByteArray oldBytes(20000, 'o');
const QByteArray newBytes(50000, 'n');

QString saveNew(const QString& path)
{
    return saveWholeFile(path, [](QIODevice& device) { return device.write(newBytes) == newBytes.size(); });
}

class SavedFile : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QFile old(path());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(oldBytes);
    }
    QString path() const { return root.filePath("analysis.vqa"); }
    // The copies of the old contents kept beside the file.
    QStringList keptCopies() const { return QDir(root.path()).entryList({"analysis.vqa.old-*"}, QDir::Files); }

    QTemporaryDir root;
};

class SaveKeeps : public SavedFile, public testing::WithParamInterface<KeptFile>
{
};

TEST_P(SaveKeeps, TheOwnerGroupModeAndLinksOfTheFile)
{
    const QString unavailable = makeKept(path(), GetParam());
    if (!unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    const struct stat before = lookOf(path());
    EXPECT_EQ(saveNew(path()).toStdString(), "");
    EXPECT_TRUE(isRegularFileHolding(path(), newBytes));
    EXPECT_EQ(keptAsBefore(path(), GetParam(), before).toStdString(), "");
    EXPECT_EQ(leftBehind(root.path(), {"analysis.vqa", "analysis.vqa.other-name"}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Files, SaveKeeps, testing::ValuesIn(everyKeptFile()),
                         [](const testing::TestParamInfo<KeptFile>& info) {
                             return std::string(info.param == KeptFile::GroupShared  ? "GroupShared"
                                                : info.param == KeptFile::HardLinked ? "HardLinked"
                                                                                     : "OtherOwner");
                         });

// Whoever saves, root included: a file with no write bit is the user's way of keeping it as it is.
TEST_F(SavedFile, AReadOnlyFileIsRefusedNamingIt)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0444), 0);
    const QString refusal = saveNew(path());
    EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(path()))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains("read-only")) << refusal.toStdString();
    EXPECT_TRUE(isRegularFileHolding(path(), oldBytes));
    EXPECT_EQ(lookOf(path()).st_mode & 07777, mode_t(0444));
    EXPECT_EQ(leftBehind(root.path(), {"analysis.vqa"}), QStringList());
}

// Runs `save` in a child process and gives how it ended: its exit code, or 128 and the signal that ended it.
int inChild(const std::function<int()>& save)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(save());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A user who may write another user's file but not give a file away: the file is written in place and stays theirs.
TEST_F(SavedFile, AnotherUsersFileSavedByAUserStaysTheirs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file another user's and act as a third";
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(path()).constData(), 1, 1), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0666), 0);
    const struct stat before = lookOf(path());
    const int ended = inChild([this] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(otherGroup) != 0 || ::setuid(otherUser) != 0)
            return 2;
        return saveNew(path()).isEmpty() ? 0 : 1;
    });
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(isRegularFileHolding(path(), newBytes));
    EXPECT_EQ(keptAsBefore(path(), KeptFile::OtherOwner, before).toStdString(), "");
    EXPECT_EQ(leftBehind(root.path(), {"analysis.vqa"}), QStringList());
}

// Where a save written in place ends: at a step of it, or cut short in the middle of the new contents.
struct Fault
{
    const char* name;
    SaveStep step;
    bool midWrite; // ended by the file-size signal partway through the new contents
    bool copyKept; // a copy of the old contents is beside the file afterwards
    bool holdsNew; // the file holds the new contents whole afterwards (else the old, unless cut midway)
};

class SaveInPlaceFault : public SavedFile, public testing::WithParamInterface<Fault>
{
};

TEST_P(SaveInPlaceFault, LeavesTheOldContentsWholeBesideOrInTheFile)
{
    const Fault fault = GetParam();
    ASSERT_EQ(makeKept(path(), KeptFile::HardLinked), QString());
    const int ended = inChild([&] {
        setSaveStepHook([&](SaveStep step, const QString&) {
            if (!fault.midWrite && step == fault.step)
                ::_exit(9);
        });
        if (fault.midWrite) {
            // Past the old contents, so the copy is made whole and the new ones are cut short.
            rlimit limit{30000, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_DFL);
        }
        return saveNew(path()).isEmpty() ? 0 : 1;
    });
    EXPECT_EQ(ended, fault.midWrite ? 128 + SIGXFSZ : 9);

    // The file is still the one both names hold.
    EXPECT_EQ(lookOf(path()).st_ino, lookOf(otherNameOf(path())).st_ino);
    const QByteArray held = fileBytes(path());
    if (fault.midWrite) {
        EXPECT_TRUE(held != oldBytes && held != newBytes);
    } else {
        EXPECT_EQ(held, fault.holdsNew ? newBytes : oldBytes);
    }
    const QStringList copies = keptCopies();
    ASSERT_EQ(copies.size(), fault.copyKept ? 1 : 0);
    if (fault.copyKept) {
        EXPECT_EQ(fileBytes(root.filePath(copies.front())), oldBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, SaveInPlaceFault,
                         testing::Values(Fault{"NameLookedAt", SaveStep::NameLookedAt, false, false, false},
                                         Fault{"CopyKept", SaveStep::CopyKept, false, true, false},
                                         Fault{"MidWrite", SaveStep::CopyKept, true, true, false},
                                         Fault{"WrittenInPlace", SaveStep::WrittenInPlace, false, true, true}),
                         [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// A write in place that the disk refuses puts the old contents back, keeps no copy, and names the file.
TEST_F(SavedFile, AFailedWriteInPlacePutsTheOldContentsBack)
{
    ASSERT_EQ(makeKept(path(), KeptFile::HardLinked), QString());
    QString refusal;
    {
        const FileSizeLimit limit(30000);
        refusal = saveNew(path());
    }
    EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(path()))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << refusal.toStdString();
    EXPECT_TRUE(isRegularFileHolding(path(), oldBytes));
    EXPECT_EQ(fileBytes(otherNameOf(path())), oldBytes);
    EXPECT_EQ(leftBehind(root.path(), {"analysis.vqa", "analysis.vqa.other-name"}), QStringList());
}

} // namespace
