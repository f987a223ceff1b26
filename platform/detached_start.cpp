/*
 * Starts a program through two forks, so that it runs in a session of its own and the starter has
 * only the short-lived first child to wait for. The environment and group list are gathered in a
 * Launch before the first fork, and the child and grandchild only read them. Both report a failure
 * as a raw errno through one pipe, whose silent end means success to the starter. Whom to start as
 * is worked out separately by startIdentity, and the caller passes the result in.
 */
#include "platform/detached_start.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/close_range.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace platform {

namespace {

// Everything the new program gets, prepared before fork: between fork and exec only async-signal-safe calls run.
struct Launch
{
    std::vector<std::string> environment;
    bool switchUser = false;
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<gid_t> groups;
};

bool startsWith(const std::string& text, const char* start)
{
    return text.compare(0, std::strlen(start), start) == 0;
}

// Expects launch.environment to hold the starter's variables already, because it filters them and
// adds the user's own. False when the user has no entry in the user database.
bool prepareUser(Launch& launch, uid_t user)
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    launch.switchUser = true;
    launch.uid = found->pw_uid;
    launch.gid = found->pw_gid;
    int count = 64;
    launch.groups.resize(static_cast<std::size_t>(count));
    // When 64 groups are too few, the call fails and leaves the needed number in count, so the
    // second try has room. On success count is the number found, and the list is cut to it.
    if (getgrouplist(found->pw_name, found->pw_gid, launch.groups.data(), &count) < 0) {
        launch.groups.resize(static_cast<std::size_t>(count));
        if (getgrouplist(found->pw_name, found->pw_gid, launch.groups.data(), &count) < 0)
            return false;
    }
    launch.groups.resize(static_cast<std::size_t>(count));

    // The old values are dropped before the new ones are added, so no name occurs twice.
    // PKEXEC_UID gets no successor.
    std::vector<std::string> kept;
    for (const std::string& variable : launch.environment)
        if (!startsWith(variable, "HOME=") && !startsWith(variable, "USER=") && !startsWith(variable, "LOGNAME=") &&
            !startsWith(variable, "SHELL=") && !startsWith(variable, "PKEXEC_UID="))
            kept.push_back(variable);
    kept.push_back(std::string("HOME=") + found->pw_dir);
    kept.push_back(std::string("USER=") + found->pw_name);
    kept.push_back(std::string("LOGNAME=") + found->pw_name);
    // An empty shell field in the user database stands for /bin/sh.
    kept.push_back(std::string("SHELL=") + (*found->pw_shell ? found->pw_shell : "/bin/sh"));
    launch.environment = std::move(kept);
    return true;
}

[[noreturn]] void failInChild(int report)
{
    // Saved first, since write may change errno. _exit skips the exit handlers and output buffers
    // copied from the starter.
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(report, &error, sizeof error);
    _exit(127);
}

// The grandchild: drops the user's rights for good, then becomes the program.
[[noreturn]] void runProgram(const char* program, const char* folder, const Launch& launch, char* const* environment,
                             int report)
{
    // Blocked and ignored signals survive exec, so the program would otherwise inherit them from
    // the starter.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    signal(SIGCHLD, SIG_DFL);
    // Nothing of ours (the archive, sockets) stays open in the program.
    syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
    if (launch.switchUser) {
        // Groups and gid go first: once setuid has given up root, the process may no longer change
        // them.
        if (setgroups(launch.groups.size(), launch.groups.data()) != 0 || setgid(launch.gid) != 0 ||
            setuid(launch.uid) != 0)
            failInChild(report);
        // Getting root back must fail here; if it succeeds, the rights were not really dropped and
        // the program is not run.
        if (launch.uid != 0 && setuid(0) == 0) {
            errno = EPERM;
            failInChild(report);
        }
    }
    if (chdir(folder) != 0)
        failInChild(report);
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    // Returns only on failure. The report pipe can still be written then, because the descriptors
    // were marked to close on exec, not closed.
    execve(program, arguments, environment);
    failInChild(report);
}

} // namespace

StartIdentity startIdentity(uid_t effectiveUser, const char* pkexecUid)
{
    if (effectiveUser != 0 || !pkexecUid)
        return {};
    const std::string text(pkexecUid);
    // Digits only, so "-1" and " 1000", which stoull would accept, are refused; ten of them cannot
    // overflow it.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return {false, std::nullopt};
    const unsigned long long user = std::stoull(text);
    // The largest uid_t, 4294967295, means "no user" to the system calls, so it is refused along
    // with everything above it.
    if (user >= static_cast<unsigned long long>(static_cast<uid_t>(-1)))
        return {false, std::nullopt};
    if (user == 0)
        return {};
    return {true, static_cast<uid_t>(user)};
}

StartIdentity startIdentity()
{
    return startIdentity(geteuid(), std::getenv("PKEXEC_UID"));
}

bool startDetached(const std::string& program, const std::string& folder, std::optional<uid_t> user)
{
    if (program.empty() || program.front() != '/' || folder.empty())
        return false;
    Launch launch;
    for (char** variable = environ; variable && *variable; ++variable)
        launch.environment.emplace_back(*variable);
    if (user && !prepareUser(launch, *user))
        return false;
    std::vector<char*> environment;
    for (std::string& variable : launch.environment)
        environment.push_back(variable.data());
    environment.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        // A session of its own, and a grandchild so that nobody here has to wait for it.
        if (setsid() < 0)
            failInChild(report[1]);
        const pid_t grandchild = fork();
        if (grandchild < 0)
            failInChild(report[1]);
        if (grandchild > 0)
            _exit(0);
        runProgram(program.c_str(), folder.c_str(), launch, environment.data(), report[1]);
    }
    // While the starter held its own write end, the read below would never see the pipe end.
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without a word when exec succeeds; a failure sends its errno.
    int error = 0;
    ssize_t length;
    while ((length = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // A silent pipe is not enough: a child killed before its second fork also closes it without a
    // word.
    const bool intermediateFailed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    if (length > 0 || intermediateFailed) {
        errno = length > 0 ? error : ECHILD;
        return false;
    }
    return true;
}

} // namespace platform
