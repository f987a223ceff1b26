// Files in the user's folders: a name that is no regular file is refused at once with a reason that names it, never
// read in a way that could wait and never written over; a link is followed to a regular file or to a name not there
// yet; a file past its size limit is not read at all.

#include "common/UserFile.h"
#include "common/WholeFileSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/FileBytes.h"
#include "support/OddFiles.h"

#include <gtest/gtest.h>

namespace {

bool writeNew(QIODevice& device)
{
    return device.write("new") == 3;
}

struct OddCase
{
    const char* name;
    OddKind kind;
    const char* mention;
};

const OddCase oddCases[] = {{"Folder", OddKind::Folder, "folder"},
                            {"Fifo", OddKind::Fifo, "FIFO"},
                            {"Socket", OddKind::Socket, "socket"},
                            {"Device", OddKind::Device, "device"}};

class NoRegularFile : public testing::TestWithParam<OddCase>
{
};

TEST_P(NoRegularFile, IsRefusedAtOnceAndNeverWrittenOver)
{
    for (const bool throughLink : {false, true}) {
        QTemporaryDir folder;
        const QString odd = folder.filePath("odd");
        if (!makeOddFile(odd, GetParam().kind)) {
            if (GetParam().kind == OddKind::Device) {
                GTEST_SKIP() << "making a device node takes root";
            }
            FAIL() << "could not make " << GetParam().name;
        }
        const QString name = throughLink ? folder.filePath("link") : odd;
        if (throughLink) {
            ASSERT_TRUE(QFile::link(odd, name));
        }
        const NodeAtName before = nodeAt(odd);

        const UserFileRead read = readUserFile(name, 1 << 20);
        EXPECT_TRUE(read.present);
        EXPECT_TRUE(read.bytes.isEmpty());
        EXPECT_TRUE(read.error.contains(GetParam().mention)) << read.error.toStdString();

        // A save names the file, and what stands there as it stands at the name.
        const QString refusal = saveWholeFile(name, writeNew);
        EXPECT_TRUE(refusal.startsWith("\"" + QDir::toNativeSeparators(name) + "\" is a")) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(throughLink ? QString("a link to something that is not a file")
                                                 : QString(GetParam().mention)))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(": choose another name.")) << refusal.toStdString();
        EXPECT_EQ(nodeAt(odd), before);
        if (throughLink) {
            EXPECT_TRUE(QFileInfo(name).isSymLink());
        }
        // No half-written file left beside it either.
        const QDir::Filters everything = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        EXPECT_EQ(QDir(folder.path()).entryList(everything).size(), throughLink ? 2 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NoRegularFile, testing::ValuesIn(oddCases),
                         [](const testing::TestParamInfo<OddCase>& info) { return std::string(info.param.name); });

TEST(UserFile, ALinkIsFollowedToAFileOrToANameNotThereYet)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("elsewhere.vqa");
    const QString link = folder.filePath("link.vqa");
    ASSERT_TRUE(replaceFileBytes(target, "<analysis/>"));
    ASSERT_TRUE(QFile::link(target, link));
    const UserFileRead read = readUserFile(link, 1 << 20);
    EXPECT_TRUE(read.present);
    EXPECT_TRUE(read.error.isEmpty());
    EXPECT_EQ(read.bytes, "<analysis/>");
    EXPECT_TRUE(saveWholeFile(link, writeNew).isEmpty());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(target), "new");

    const QString missing = folder.filePath("missing.vqa");
    const QString dangling = folder.filePath("dangling.vqa");
    ASSERT_TRUE(QFile::link(missing, dangling));
    for (const QString& name : {missing, dangling}) {
        const UserFileRead none = readUserFile(name, 1 << 20);
        EXPECT_FALSE(none.present);
        EXPECT_TRUE(none.error.isEmpty());
    }
    EXPECT_TRUE(saveWholeFile(dangling, writeNew).isEmpty());
    EXPECT_TRUE(QFileInfo(missing).isFile());
    EXPECT_EQ(fileBytes(missing), "new");
}

TEST(UserFile, AFilePastItsLimitIsNotReadAtAll)
{
    QTemporaryDir folder;
    const QString name = folder.filePath("big.conf");
    constexpr qint64 limit = qint64(16) << 20;
    QFile big(name);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(limit + 1)); // sparse: no time spent writing it
    big.close();
    const UserFileRead read = readUserFile(name, limit);
    EXPECT_TRUE(read.present);
    EXPECT_TRUE(read.bytes.isEmpty());
    EXPECT_EQ(read.error, "It is larger than 16 MiB");

    ASSERT_TRUE(big.resize(limit));
    const UserFileRead atTheLimit = readUserFile(name, limit);
    EXPECT_TRUE(atTheLimit.error.isEmpty());
    EXPECT_EQ(atTheLimit.bytes.size(), limit);
}

} // namespace
