#include <QSettings>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Linked into every test program by vq_gtest and vq_qtest. Before main and before any other static initialiser of
// the program, it makes a private temporary folder and points the home folder, the XDG folders and every QSettings
// path there, so no test reads or writes the user's own settings, whether ctest runs it or someone runs it by hand.
// Every process gets a folder of its own, so ctest's parallel cases of one program never share a settings store.
namespace {

class SettingsSandbox
{
public:
    SettingsSandbox()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmarquint-test-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            // Running on with the user's folders is exactly what this guards against.
            std::perror("velmarquint tests: no private settings folder");
            std::abort();
        }
        m_folder = pattern;

        const std::string config = subfolder("config");
        const std::string system = subfolder("system");
        setenv("HOME", subfolder("home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("XDG_CONFIG_DIRS", system.c_str(), 1);
        setenv("XDG_DATA_HOME", subfolder("data").c_str(), 1);
        setenv("XDG_CACHE_HOME", subfolder("cache").c_str(), 1);
        // Headless, unless whoever runs the program asked for a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);

        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(config));
            QSettings::setPath(format, QSettings::SystemScope, QString::fromStdString(system));
        }
    }

    ~SettingsSandbox()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

private:
    std::string subfolder(const char* name) const
    {
        const std::string path = m_folder + '/' + name;
        std::error_code ignored;
        std::filesystem::create_directory(path, ignored);
        return path;
    }

    std::string m_folder;
};

// The lowest priority open to programs: constructed before, and destroyed after, every ordinary static object.
[[gnu::init_priority(101)]] SettingsSandbox sandbox;

} // namespace
