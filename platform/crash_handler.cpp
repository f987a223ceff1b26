#include "platform/crash_handler.h"

#include "platform/own_file.h"

#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr int handledSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS};
constexpr std::size_t signalCount = sizeof handledSignals / sizeof handledSignals[0];

// Everything the handler needs is prepared at installation: it may only call async-signal-safe functions, so it
// allocates nothing and formats numbers itself.
struct sigaction previousActions[signalCount];
stack_t previousStack;
bool installed = false;
char reportFolder[PATH_MAX - 64];
char reportHeader[1024];
alignas(16) char alternateStack[64 * 1024];
volatile sig_atomic_t handlingCrash = 0;

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    case SIGSYS:
        return "SIGSYS";
    default:
        return "signal";
    }
}

// A text built in a fixed buffer; what does not fit is dropped.
class Line
{
public:
    Line& operator<<(const char* text)
    {
        while (*text && length < sizeof buffer)
            buffer[length++] = *text++;
        return *this;
    }
    Line& decimal(unsigned long value)
    {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value);
        while (count && length < sizeof buffer)
            buffer[length++] = digits[--count];
        return *this;
    }
    Line& hexadecimal(unsigned long value)
    {
        *this << "0x";
        char digits[24];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value % 16];
            value /= 16;
        } while (value);
        while (count && length < sizeof buffer)
            buffer[length++] = digits[--count];
        return *this;
    }
    const char* text()
    {
        buffer[std::min(length, sizeof buffer - 1)] = '\0';
        return buffer;
    }
    std::size_t size() const { return std::min(length, sizeof buffer - 1); }

private:
    char buffer[PATH_MAX + 256];
    std::size_t length = 0;
};

// Written under a name the listing skips, then renamed: a report that the crash could not finish is never offered.
void writeReport(int signal, const siginfo_t* info)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    Line name;
    name << reportFolder << "/crash-";
    name.decimal(static_cast<unsigned long>(now.tv_sec)) << "-";
    name.decimal(static_cast<unsigned long>(getpid())) << ".txt";
    Line partName;
    partName << name.text() << ".part";

    const int fd = open(partName.text(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    writeAll(fd, reportHeader, std::strlen(reportHeader));
    Line details;
    details << "Signal: ";
    details.decimal(static_cast<unsigned long>(signal)) << " (" << signalName(signal) << ")\n";
    if (info && signal != SIGABRT && signal != SIGSYS) {
        details << "Address: ";
        details.hexadecimal(reinterpret_cast<unsigned long>(info->si_addr)) << "\n";
    }
    details << "Process: ";
    details.decimal(static_cast<unsigned long>(getpid())) << "\nTime: ";
    details.decimal(static_cast<unsigned long>(now.tv_sec)) << "\nBacktrace:\n";
    writeAll(fd, details.text(), details.size());
    void* frames[64];
    const int frameCount = backtrace(frames, 64);
    backtrace_symbols_fd(frames, frameCount, fd);
    fsync(fd);
    close(fd);
    // Never in the place of anything already by that name.
    if (renameat2(AT_FDCWD, partName.text(), AT_FDCWD, name.text(), RENAME_NOREPLACE) != 0)
        unlink(partName.text());
}

void onFatalSignal(int signal, siginfo_t* info, void*)
{
    if (!handlingCrash) {
        handlingCrash = 1;
        const int savedErrno = errno;
        writeReport(signal, info);
        errno = savedErrno;
    }
    // End as without the handler: the default action, on return (a fault happens again, a raised signal is
    // delivered once the handler's mask is lifted).
    struct sigaction defaultAction
    {
    };
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    raise(signal);
}

std::string folderFailure(const std::string& folder, int error)
{
    return "The crash report folder " + folder + " could not be created: " + std::strerror(error) + ".";
}

std::string makeFolders(const std::string& folder)
{
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        if (mkdir(folder.substr(0, end).c_str(), 0700) != 0 && errno != EEXIST)
            return folderFailure(folder, errno);
        if (end == std::string::npos)
            break;
    }
    struct stat status;
    if (stat(folder.c_str(), &status) != 0)
        return folderFailure(folder, errno);
    if (!S_ISDIR(status.st_mode))
        return folderFailure(folder, ENOTDIR);
    if (access(folder.c_str(), W_OK) != 0)
        return folderFailure(folder, errno);
    return {};
}

unsigned long long reportTime(const std::string& name)
{
    return std::strtoull(name.c_str() + std::strlen("crash-"), nullptr, 10);
}

} // namespace

std::string installCrashHandlers(const std::string& folder, const std::string& applicationName,
                                 const std::string& version)
{
    if (installed)
        return {};
    if (folder.empty() || folder.size() >= sizeof reportFolder)
        return "The crash report folder's path is empty or too long.";
    const std::string header = applicationName + "\nVersion: " + version + "\n";
    if (header.size() >= sizeof reportHeader)
        return "The crash report's application name or version is too long.";
    const std::string reason = makeFolders(folder);
    if (!reason.empty())
        return reason;
    std::memcpy(reportFolder, folder.c_str(), folder.size() + 1);
    std::memcpy(reportHeader, header.c_str(), header.size() + 1);

    // The first backtrace loads the unwinder; done here, the handler's backtrace allocates nothing.
    void* frames[4];
    backtrace(frames, 4);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    if (sigaltstack(&stack, &previousStack) != 0)
        return std::string("The crash handlers' stack could not be set up: ") + std::strerror(errno) + ".";
    struct sigaction action
    {
    };
    action.sa_sigaction = &onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : handledSignals)
        sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < signalCount; ++i)
        sigaction(handledSignals[i], &action, &previousActions[i]);
    installed = true;
    return {};
}

void uninstallCrashHandlers()
{
    if (!installed)
        return;
    for (std::size_t i = 0; i < signalCount; ++i)
        sigaction(handledSignals[i], &previousActions[i], nullptr);
    sigaltstack(&previousStack, nullptr);
    installed = false;
}

std::vector<std::string> crashReports(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return names;
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        struct stat status;
        // Only files the handler could have written: no link, FIFO or folder by such a name is offered or read.
        if (name.rfind("crash-", 0) == 0 && name.size() > 10 && name.compare(name.size() - 4, 4, ".txt") == 0 &&
            fstatat(dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            names.push_back(name);
    }
    closedir(directory);
    // "crash-<seconds>-<process>.txt"
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return reportTime(a) != reportTime(b) ? reportTime(a) < reportTime(b) : a < b;
    });
    for (std::string& name : names)
        name = folder + "/" + name;
    return names;
}

} // namespace platform
