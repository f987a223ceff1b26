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
        if (insideParentSandbox()) {
            // A child that a sandboxed test started keeps the folders its parent handed it (a test may point one
            // of them elsewhere on purpose); only Qt's own paths follow them.
            setSettingsPaths(std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_CONFIG_DIRS"));
            return;
        }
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
        setenv("VQ_TEST_SANDBOX", m_folder.c_str(), 1);
        // Headless, unless whoever runs the program asked for a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setSettingsPaths(config, system);
    }

    ~SettingsSandbox()
    {
        if (m_folder.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

private:
    // True for a process started by a sandboxed test with the sandbox's home folder still in force.
    static bool insideParentSandbox()
    {
        const char* parent = std::getenv("VQ_TEST_SANDBOX");
        const char* home = std::getenv("HOME");
        if (!parent || !*parent || !home || !std::getenv("XDG_CONFIG_HOME") || !std::getenv("XDG_CONFIG_DIRS"))
            return false;
        const std::string folder = std::string(parent) + '/';
        return std::string(home).compare(0, folder.size(), folder) == 0;
    }

    static void setSettingsPaths(const std::string& config, const std::string& system)
    {
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(config));
            QSettings::setPath(format, QSettings::SystemScope, QString::fromStdString(system));
        }
    }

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
