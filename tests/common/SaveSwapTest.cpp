// Whatever is put at a name while it is saved, just after the name was looked at or just before the new file takes
// the name, is replaced as a name: nothing is written through it or followed from it, and nothing outside the folder
// changes. A folder put there cannot be replaced by a file: the save is refused with the system's reason.

#include "common/WholeFileSave.h"
#include "support/NameSwap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace {

const QByteArray newBytes = "new contents";

bool writeNew(QIODevice& device)
{
    return device.write(newBytes) == newBytes.size();
}

struct SwapCase
{
    Intruder kind;
    SaveStep step;
};

void PrintTo(const SwapCase& swap, std::ostream* out)
{
    *out << intruderName(swap.kind) << (swap.step == SaveStep::NameLookedAt ? " once looked at" : " once written");
}

std::vector<SwapCase> swapCases()
{
    std::vector<SwapCase> cases;
    for (const SaveStep step : {SaveStep::NameLookedAt, SaveStep::FileWritten})
        for (const Intruder kind : everyIntruder())
            cases.push_back({kind, step});
    return cases;
}

std::string caseName(const testing::TestParamInfo<SwapCase>& info)
{
    std::string name = info.param.step == SaveStep::NameLookedAt ? "Looked_at_" : "Written_";
    for (const char c : std::string(intruderName(info.param.kind)))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class SaveSwap : public testing::TestWithParam<SwapCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(folder()));
    }
    void TearDown() override { setSaveStepHook({}); }

    QString folder() const { return root.filePath("saves"); }
    // Swaps `name` when the save reaches the case's step, once.
    void swapAt(const QString& name, NameSwap& swap)
    {
        setSaveStepHook([this, name, &swap](SaveStep step, const QString& path) {
            if (step == GetParam().step && path == name && !swapped)
                swapped = swap.put(name, GetParam().kind);
        });
    }

    QTemporaryDir root;
    bool swapped = false;
};

TEST_P(SaveSwap, ReplacesTheNameAndNothingOutside)
{
    for (const bool nameThere : {true, false}) {
        SCOPED_TRACE(nameThere ? "over a file" : "a new name");
        const QString name = QDir(folder()).filePath(nameThere ? "analysis.vqa" : "fresh.vqa");
        if (nameThere) {
            QFile old(name);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        NameSwap swap(root.filePath(nameThere ? "outside-1" : "outside-2"));
        swapped = false;
        swapAt(name, swap);

        const QString error = saveWholeFile(name, writeNew);
        ASSERT_TRUE(swapped);
        if (GetParam().kind == Intruder::Folder) {
            EXPECT_TRUE(error.contains(QDir::toNativeSeparators(name)) && error.contains("is a folder, not a file") &&
                        error.contains(QString::fromLocal8Bit(std::strerror(EISDIR))))
                << error.toStdString();
            EXPECT_TRUE(QFileInfo(name).isDir());
        } else {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            EXPECT_TRUE(isRegularFileHolding(name, newBytes));
        }
        EXPECT_TRUE(swap.outsideUntouched());
        EXPECT_EQ(leftBehind(folder(), {"analysis.vqa", "fresh.vqa"}), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Swaps, SaveSwap, testing::ValuesIn(swapCases()), caseName);

// A link at the name is followed once, when the name is looked at: pointed elsewhere later, the file it named is the
// one replaced, in its own folder, and the link and the other file stay as they are.
TEST(SaveThroughALink, ReplacesTheFileTheLinkNamedWhenLookedAt)
{
    QTemporaryDir root;
    const QString first = root.filePath("first.vqa");
    const QString second = root.filePath("second.vqa");
    const QString link = root.filePath("link.vqa");
    for (const QString& file : {first, second}) {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("old contents");
    }
    ASSERT_TRUE(QFile::link(first, link));
    setSaveStepHook([&](SaveStep step, const QString&) {
        if (step == SaveStep::NameLookedAt) {
            QFile::remove(link);
            QFile::link(second, link);
        }
    });
    EXPECT_TRUE(saveWholeFile(link, writeNew).isEmpty());
    setSaveStepHook({});
    EXPECT_TRUE(isRegularFileHolding(first, newBytes));
    EXPECT_TRUE(isRegularFileHolding(second, "old contents"));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), second);
}

mode_t modeOf(const QString& name)
{
    struct stat status;
    return ::lstat(QFile::encodeName(name).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A file saved over keeps its mode; a new one gets the mode any new file gets; one kept read-only is not saved over,
// whoever saves.
TEST(SaveModes, TheOldFilesModeOrTheUmasksForANewName)
{
    QTemporaryDir root;
    const QString kept = root.filePath("kept.vqa");
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    EXPECT_TRUE(saveWholeFile(kept, writeNew).isEmpty());
    EXPECT_EQ(modeOf(kept), mode_t(0640));

    const mode_t mask = ::umask(027);
    const QString fresh = root.filePath("fresh.vqa");
    EXPECT_TRUE(saveWholeFile(fresh, writeNew).isEmpty());
    ::umask(mask);
    EXPECT_EQ(modeOf(fresh), mode_t(0640));

    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0440), 0);
    const QString refusal = saveWholeFile(kept, writeNew);
    EXPECT_TRUE(refusal.contains("is read-only") && refusal.contains(QString::fromLocal8Bit(std::strerror(EACCES))))
        << refusal.toStdString();
    EXPECT_EQ(modeOf(kept), mode_t(0440));
}

} // namespace
