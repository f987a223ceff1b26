// Saving a file whole or not at all, with the system's reason when the disk refuses the bytes. A file-size limit
// (setrlimit) makes the writes fail on demand, as a full disk would, with the system's own error.

#include "common/WholeFileSave.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A refusal names the file and gives the system's reason after what it says.
bool namesWithReason(const QString& error, const QString& path, int code)
{
    return error.contains(QDir::toNativeSeparators(path)) &&
           error.endsWith(QString::fromLocal8Bit(std::strerror(code)) + ")");
}

class WholeFileSaveTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile old(path());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    QString path() const { return folder.filePath("analysis.vqa"); }

    QTemporaryDir folder;
};

// Below Qt's write buffer the bytes leave only when it is flushed; above it they go straight to the disk.
TEST_P(WholeFileSaveTest, ABigWriteIsRefusedWithTheSystemsReasonAndTheOldFileStays)
{
    const QByteArray contents(GetParam(), 'x');
    QString error;
    {
        const FileSizeLimit limit(100);
        error = saveWholeFile(path(), [&](QIODevice& file) { return file.write(contents) == contents.size(); });
    }
    EXPECT_TRUE(namesWithReason(error, path(), EFBIG)) << error.toStdString();
    EXPECT_EQ(contentsOf(path()), QByteArray("old contents"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"analysis.vqa"});
}

TEST_P(WholeFileSaveTest, AWriteThatFitsReplacesTheFile)
{
    const QByteArray contents(GetParam(), 'x');
    EXPECT_TRUE(
        saveWholeFile(path(), [&](QIODevice& file) { return file.write(contents) == contents.size(); }).isEmpty());
    EXPECT_EQ(contentsOf(path()), contents);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"analysis.vqa"});
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeFileSaveTest, testing::Values(5000, 50000));

TEST(WholeFileSave, AMissingFolderIsToldWithTheFileAndTheSystemsReason)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("missing/analysis.vqa");
    const QString error = saveWholeFile(path, [](QIODevice& file) { return file.write("x") == 1; });
    EXPECT_TRUE(namesWithReason(error, path, ENOENT)) << error.toStdString();
    EXPECT_TRUE(error.contains("is not there")) << error.toStdString();
}

TEST(WholeFileSave, AWriterThatGivesUpLeavesNoFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("image.png");
    EXPECT_FALSE(saveWholeFile(path, [](QIODevice& file) {
                     file.write("half");
                     return false;
                 }).isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
