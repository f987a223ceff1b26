// The Updater's installation killed at a random moment, then the next start of either real program in the folder,
// its standard error kept: no start may end on a signal of its own, and each leaves the folder wholly old or new.
// VQ_KILL_ROUNDS sets the number of rounds (a long run: 200), VQ_KILL_SEED the seed of the moments, and
// VQ_KILL_START_MS how long each start runs at least before it is stopped.

#include "updater/UpdateTransaction.h"

#include "FolderListing.h"
#include "ZipBuilder.h"
#include "support/HttpStub.h"
#include "updater/Updater.h"
#include "updater/recovery/InstallRecovery.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

int fromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The installed version (both real programs and small files) and its update (the same programs, new files).
struct Folders
{
    Folders()
    {
        const fs::path memory = "/dev/shm";
        std::string pattern =
            ((access(memory.c_str(), W_OK) == 0 ? memory : fs::temp_directory_path()) / "vq-start-XXXXXX").string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        installed = root + "/installed";
        fs::create_directories(installed);
        std::vector<ZipBuilder::Entry> update;
        for (const char* program : {VQ_MAIN_PROGRAM, VQ_UPDATER_PROGRAM}) {
            const std::string name = fs::path(program).filename();
            fs::copy_file(program, installed + "/" + name);
            update.push_back(ZipBuilder::file(name, fileText(program), S_IFREG | 0755));
        }
        for (int i = 0; i < 40; ++i) {
            const std::string name = "data/set" + std::to_string(i % 5) + "/file" + std::to_string(i);
            fs::create_directories(fs::path(installed + "/" + name).parent_path());
            std::ofstream(installed + "/" + name) << "old " << name;
            update.push_back(ZipBuilder::file(name, "new " + name));
        }
        for (int i = 0; i < 20; ++i)
            update.push_back(ZipBuilder::file("plugins/kind" + std::to_string(i % 3) + "/new" + std::to_string(i),
                                              ZipBuilder::noisyText(20000)));
        archive = root + "/Update.zip";
        EXPECT_TRUE(ZipBuilder::write(archive, update));
        fs::create_directories(root + "/config");
        fs::create_directories(root + "/data");
    }
    ~Folders()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    std::string fresh() const
    {
        const std::string folder = root + "/folder";
        fs::remove_all(folder);
        fs::copy(installed, folder, fs::copy_options::recursive | fs::copy_options::create_hard_links);
        fs::create_hard_link(archive, folder + "/Update.zip");
        return folder;
    }

    std::string root;
    std::string installed;
    std::string archive;
};

// The Updater's installation of the archive in `folder`, in a child process; returns its id.
pid_t startInstalling(const std::string& folder, const std::string&)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    {
        UpdateLog log(folder + "/updateLog.txt");
        CUnzipper archive(folder + "/Update.zip");
        UpdateTransaction transaction(folder, log);
        bool staged = transaction.begin(archive);
        while (staged) {
            staged = transaction.stage(archive);
            if (!archive.GoToNextEntry())
                break;
        }
        if (staged)
            transaction.commit();
    }
    _exit(0);
}

// The Updater's window in a child process, downloading `archive` from a web host of its own and installing it into
// `folder`; returns its id.
pid_t startUpdater(const std::string& folder, const std::string& archive)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(null, STDERR_FILENO);
    int argc = 1;
    char name[] = "updater";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    HttpStub host;
    host.response.body = QByteArray::fromStdString(fileText(archive));
    Updater::Options options;
    options.installationFolder = QString::fromStdString(folder);
    options.host = host.url();
    options.pause = [](std::chrono::milliseconds) {};
    options.startProgram = [](const QString&, const QString&) { return true; };
    Updater updater(options);
    updater.show();
    application.exec();
    _exit(0);
}

struct Start
{
    int status = 0;
    bool ended = false; // by itself, before it was stopped
    std::string errors;
};

// How a start is stopped: once it has been running for `least`, and `settled` holds (when given) or it has been
// running for `most`.
struct StartRun
{
    std::chrono::milliseconds least;
    std::chrono::milliseconds most;
    std::function<bool()> settled;
};

// One start of `program` in `folder`; `duringRun` is called once it runs.
Start startProgram(const std::string& folder, const std::string& program, const Folders& folders, const StartRun& run,
                   const std::function<void()>& duringRun = {})
{
    const std::string errors = folders.root + "/errors.txt";
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        dup2(out, STDERR_FILENO);
        dup2(out, STDOUT_FILENO);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_CONFIG_HOME", (folders.root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (folders.root + "/data").c_str(), 1);
        const std::string path = folder + "/" + program;
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Start start;
    const auto began = std::chrono::steady_clock::now();
    if (duringRun)
        duringRun();
    for (auto lastLook = began;;) {
        if (waitpid(child, &start.status, WNOHANG) == child) {
            start.ended = true;
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - began >= run.most)
            break;
        if (now - began >= run.least) {
            if (!run.settled)
                break;
            // Looking at the folder reads every file: a few times a second.
            if (now - lastLook >= std::chrono::milliseconds(200)) {
                lastLook = now;
                if (run.settled())
                    break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!start.ended) {
        kill(child, SIGKILL);
        waitpid(child, &start.status, 0);
    }
    start.errors = fileText(errors);
    return start;
}

using Installing = pid_t (*)(const std::string& folder, const std::string& archive);

// Rounds of: `installing` killed at a random moment of its run, then one start of either program.
void killLoop(Installing installing, int defaultRounds)
{
    const Folders folders;
    ASSERT_FALSE(folders.root.empty());
    const std::string old = folderListing(folders.installed);

    // How long an uninterrupted run takes, and what it leaves.
    const std::string whole = folders.fresh();
    const auto began = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(installing(whole, folders.archive), &status, 0);
    const auto duration =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    recoverInstallation(whole);
    const std::set<std::string> skip = {"Update.zip", "updateLog.txt", "pendingDeletes.txt", ".vq-update-lock"};
    const std::string updated = folderListing(whole, skip);
    ASSERT_NE(updated, folderListing(folders.installed, skip));

    const int rounds = fromEnvironment("VQ_KILL_ROUNDS", defaultRounds);
    // Past the main program's splash screen and into its window. On a loaded machine or in a sanitizer build a start's
    // own run of the installation may take longer: the start whose folder is looked at then runs on until the folder
    // is wholly old or new, or for two uninterrupted runs more.
    const std::chrono::milliseconds leastRun(fromEnvironment("VQ_KILL_START_MS", 3000));
    const StartRun startRun{leastRun, leastRun, {}};
    const auto settledIn = [&](const std::string& folder) {
        return StartRun{leastRun, leastRun + 2 * std::chrono::duration_cast<std::chrono::milliseconds>(duration),
                        [&, folder] {
                            try {
                                const std::string now = folderListing(folder, skip);
                                return now == old || now == updated;
                            } catch (const std::exception&) { // a file gone while read
                                return false;
                            }
                        }};
    };
    std::mt19937 random(static_cast<unsigned>(fromEnvironment("VQ_KILL_SEED", 1)));
    std::uniform_int_distribution<long long> moment(0, duration.count());
    for (int round = 0; round < rounds; ++round) {
        const std::string folder = folders.fresh();
        const pid_t child = installing(folder, folders.archive);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        const auto killChild = [&] {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        };
        const std::string program = round % 2 == 0 ? "Velmarquint" : "VelmarquintUpdater";
        // Every other pair of rounds the start comes while the run still goes on, which is killed soon after; else
        // once it has ended.
        const bool during = round % 4 >= 2;
        if (!during)
            killChild();
        std::vector<std::pair<std::string, Start>> starts;
        starts.emplace_back(program, startProgram(folder, program, folders, during ? startRun : settledIn(folder), [&] {
                                if (during) {
                                    std::this_thread::sleep_for(std::chrono::microseconds(moment(random) / 4));
                                    killChild();
                                }
                            }));
        // Nothing was recovered while the run held the folder: the next start does it.
        if (during)
            starts.emplace_back("Velmarquint", startProgram(folder, "Velmarquint", folders, settledIn(folder)));
        for (const auto& [name, start] : starts)
            ASSERT_FALSE(start.ended && WIFSIGNALED(start.status))
                << name << " ended on signal " << WTERMSIG(start.status) << " in round " << round << "; its errors:\n"
                << start.errors;
        const std::string now = folderListing(folder, skip);
        EXPECT_TRUE(now == old || now == updated) << program << " in round " << round << "\n"
                                                  << fileText(folder + "/updateLog.txt");
    }
}

TEST(StartAfterKillTest, AnInstallationKilledAtRandomNoStartEndsOnASignalAndEachLeavesOldOrNew)
{
    killLoop(startInstalling, 6);
}

TEST(StartAfterKillTest, TheUpdaterKilledAtRandomNoStartEndsOnASignalAndEachLeavesOldOrNew)
{
    killLoop(startUpdater, 6);
}

} // namespace
