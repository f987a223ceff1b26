#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// How the writer starts: without an application object, with one, with a GUI one.
struct WriterMode
{
    const char* name;
    QStringList arguments;
};

void PrintTo(const WriterMode& mode, std::ostream* out)
{
    *out << mode.name;
}

class SettingsSandbox : public ::testing::TestWithParam<WriterMode>
{
};

// A program built like every test program writes settings as a user's shell would start it: HOME an empty folder,
// no XDG folder set. Whatever it stores must land in its own temporary folder, and that folder must be gone after.
TEST_P(SettingsSandbox, KeepsTheHomeFolderEmpty)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.remove(name);

    QProcess writer;
    writer.setProcessEnvironment(environment);
    writer.start(VQ_SETTINGS_WRITER, GetParam().arguments);
    ASSERT_TRUE(writer.waitForFinished(60000));
    ASSERT_EQ(writer.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();

    const QStringList written = QString::fromLocal8Bit(writer.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(written.size(), 5); // native and INI, user and system scope, one data file
    for (const QString& path : written) {
        EXPECT_FALSE(path.startsWith(home.path())) << path.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << "left behind: " << path.toStdString();
    }
    const QStringList inHome =
        QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_TRUE(inHome.isEmpty()) << inHome.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, SettingsSandbox,
                         ::testing::Values(WriterMode{"WithoutApplication", {}},
                                           WriterMode{"Application", {"--application"}}, WriterMode{"Gui", {"--gui"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
