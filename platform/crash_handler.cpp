/*
 * Writes a text report when a fatal signal ends the program, and lets a later run list, read and
 * remove such reports. installCrashHandlers opens the folder and fills the file-level state before
 * it sets the handlers; a signal then runs onFatalSignal, which calls writeReport and gives the
 * signal back to its default action. That state is shared with the handler, so it must stay
 * unchanged while the handlers are in place. Reading and removing use a folder descriptor of their
 * own and need no installed handlers.
 */
#include "platform/crash_handler.h"

#include "platform/own_file.h"
#include "platform/pending_delete.h"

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

// Position i here belongs to previousActions[i], by which uninstallCrashHandlers restores each
// signal's former action.
constexpr int handledSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS};
constexpr std::size_t signalCount = sizeof handledSignals / sizeof handledSignals[0];

// Everything the handler needs is prepared at installation: it may only call async-signal-safe functions, so it
// allocates nothing and formats numbers itself.
struct sigaction previousActions[signalCount];
stack_t previousStack;
bool installed = false;
// Kept open from installation on, so that the handler can create files without resolving a path.
// It is -1 while no handlers are installed.
int reportFolder = -1;
char reportHeader[1024];
// A stack overflow leaves no room on the normal stack; with SA_ONSTACK the handler runs here
// instead.
alignas(16) char alternateStack[64 * 1024];
// Set once and never cleared, so that a process writes at most one report.
volatile sig_atomic_t handlingCrash = 0;

// Returns literals only, because strsignal may not be called from a signal handler.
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
        // Ample room: a 64-bit value has at most 20 decimal digits.
        char digits[24];
        int count = 0;
        // Digits come out lowest first and are then copied backwards: 305 is stored as 5, 0, 3 and
        // written as "305". The do loop runs at least once, so 0 gives "0".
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
        // In a full buffer the terminator replaces the last character. size() applies the same
        // limit, so text and length agree.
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
    // The time and the process id form the name, such as "crash-1000-42.txt" for process 42 at
    // second 1000. readCrashReports sorts by that first number.
    clock_gettime(CLOCK_REALTIME, &now);
    Line name;
    name << "crash-";
    name.decimal(static_cast<unsigned long>(now.tv_sec)) << "-";
    name.decimal(static_cast<unsigned long>(getpid())) << ".txt";
    Line partName;
    partName << name.text() << ".part";

    // O_EXCL together with O_NOFOLLOW means the file is newly made, never an existing one or the
    // target of a link. Mode 0600 keeps the report to its owner.
    const int fd = openat(reportFolder, partName.text(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    writeAll(fd, reportHeader, std::strlen(reportHeader));
    Line details;
    details << "Signal: ";
    details.decimal(static_cast<unsigned long>(signal)) << " (" << signalName(signal) << ")\n";
    // For an abort si_addr holds no faulting address, so the line is left out there.
    if (info && signal != SIGABRT && signal != SIGSYS) {
        details << "Address: ";
        details.hexadecimal(reinterpret_cast<unsigned long>(info->si_addr)) << "\n";
    }
    details << "Process: ";
    details.decimal(static_cast<unsigned long>(getpid())) << "\nTime: ";
    details.decimal(static_cast<unsigned long>(now.tv_sec)) << "\nBacktrace:\n";
    // Written before the stack is walked, since walking a damaged stack can itself fault.
    writeAll(fd, details.text(), details.size());
    void* frames[64];
    const int frameCount = backtrace(frames, 64);
    // Writes straight to the descriptor; backtrace_symbols would allocate memory, which a crashed
    // heap may not survive.
    backtrace_symbols_fd(frames, frameCount, fd);
    // Puts the contents on disk before the rename gives the file the name under which it is
    // listed.
    fsync(fd);
    close(fd);
    // Never in the place of anything already by that name.
    if (renameat2(reportFolder, partName.text(), reportFolder, name.text(), RENAME_NOREPLACE) != 0)
        unlinkat(reportFolder, partName.text(), 0);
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
    // Sets the default action even if another handler stood here before installation;
    // previousActions serves only uninstallCrashHandlers.
    sigaction(signal, &defaultAction, nullptr);
    raise(signal);
}

std::string folderFailure(const std::string& folder, int error)
{
    return "The crash report folder " + folder + " could not be created: " + std::strerror(error) + ".";
}

std::string joined(const std::string& base, const std::string& relative)
{
    // "/a" and "b" give "/a/b", as do "/a/" and "b"; an empty base gives "b" alone.
    return base.empty() || base.back() == '/' ? base + relative : base + "/" + relative;
}

// Why the way to the folder is barred, as the end of a sentence.
std::string barredWay(const ReachedName& reached, const std::string& relative)
{
    const std::string& part = reached.barredAt.empty() ? relative : reached.barredAt;
    return part + (reached.barredByLink ? " is a symbolic link" : " is not a folder");
}

// `base` with its missing parents, as its name says; from there on each folder without following a link, the report
// folder itself private when made now. Gives the report folder, or the reason in `reason`.
FileDescriptor openReportFolder(const std::string& base, const std::string& relative, std::string& reason)
{
    const std::string folder = joined(base, relative);
    // Makes one level after another: for "/var/x" first "/var", then, when no further slash is
    // found, the whole name. The search starts at 1 to skip the leading slash, and the end is
    // tested after mkdir so that the last level is made too.
    for (std::size_t end = base.find('/', 1);; end = base.find('/', end + 1)) {
        // EEXIST is also reported when a plain file has the name; the O_DIRECTORY open below
        // catches that for the base itself.
        if (mkdir(base.substr(0, end).c_str(), 0700) != 0 && errno != EEXIST) {
            reason = folderFailure(folder, errno);
            return FileDescriptor();
        }
        if (end == std::string::npos)
            break;
    }
    const FileDescriptor top(open(base.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
    if (!top.valid()) {
        reason = folderFailure(folder, errno);
        return FileDescriptor();
    }
    std::vector<std::string> made;
    ReachedName reached = platform::makeFolders(top.get(), relative, made);
    if (reached.way != ReachedName::Way::open) {
        // Saved at once, because building the message can change errno. It is not used when a
        // known part of the path barred the way: that is reported as ENOTDIR.
        const int error = errno;
        if (reached.barredByLink)
            reason = "The crash report folder " + folder + " is not used: " + barredWay(reached, relative) +
                     ". Once the link is removed, the next start makes the folder anew.";
        else
            reason = folderFailure(
                folder, reached.way == ReachedName::Way::barred && !reached.barredAt.empty() ? ENOTDIR : error);
        return FileDescriptor();
    }
    // Only a report folder made by this call gets its mode set; an existing one keeps the
    // permissions it has.
    if (!made.empty() && made.back() == relative)
        fchmod(reached.parent.get(), 0700);
    // Tried now, while the reason can still be reported; a handler that cannot create its file
    // just gives up silently.
    if (faccessat(reached.parent.get(), ".", W_OK, 0) != 0) {
        reason = folderFailure(folder, errno);
        return FileDescriptor();
    }
    // The move must be written out, since a member of a local object is not moved by itself on
    // return.
    return std::move(reached.parent);
}

bool isReportName(const std::string& name)
{
    // "crash-" and ".txt" take 10 characters, so at least one must stand between them. An
    // unfinished "crash-1000-42.txt.part" fails on its ending.
    return name.rfind("crash-", 0) == 0 && name.size() > 10 && name.compare(name.size() - 4, 4, ".txt") == 0;
}

// The whole report from its descriptor, or false when it is larger than a report can be or cannot be read.
bool readReport(int file, std::string& text)
{
    char buffer[16384];
    for (;;) {
        const ssize_t length = read(file, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR)
            continue;
        if (length < 0)
            return false;
        if (length == 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(length));
        // Checked while reading, not only by the size at opening, because the file can grow in
        // between. The text can pass the limit by less than one buffer before reading stops.
        if (text.size() > largestCrashReport)
            return false;
    }
}

// Opens a report to read, or says why it is not one the handlers wrote. Judged on what was opened: whatever stood at
// the name before, or is put there after, is not what is read.
FileDescriptor openReport(int folder, const std::string& name, std::string& why)
{
    // O_NOFOLLOW makes a symbolic link fail with ELOOP, which gets its own wording below.
    // O_NONBLOCK keeps a FIFO under a report's name from blocking the open.
    FileDescriptor file(openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status;
    if (!file.valid() || fstat(file.get(), &status) != 0) {
        why = errno == ELOOP ? "it is a symbolic link" : std::string("it could not be opened: ") + std::strerror(errno);
        return FileDescriptor();
    }
    // A file from writeReport is a regular one with a single name, owned by the effective user.
    // The first check that fails supplies the reason.
    if (!S_ISREG(status.st_mode))
        why = "it is " + fileKind(status.st_mode & S_IFMT);
    else if (status.st_nlink != 1)
        why = "it has another name (a hard link)";
    else if (status.st_uid != geteuid())
        why = "it belongs to another user";
    else if (static_cast<std::size_t>(status.st_size) > largestCrashReport)
        why = "it is larger than any crash report";
    // An empty why means accepted, so the caller must pass it in empty.
    return why.empty() ? std::move(file) : FileDescriptor();
}

unsigned long long reportTime(const std::string& name)
{
    // Parsing stops at the second dash: "crash-1000-42.txt" gives 1000. A name without digits
    // there gives 0. The offset relies on isReportName having accepted the name.
    return std::strtoull(name.c_str() + std::strlen("crash-"), nullptr, 10);
}

} // namespace

std::string installCrashHandlers(const std::string& base, const std::string& relative,
                                 const std::string& applicationName, const std::string& version)
{
    // A second call changes nothing and reports success, as an empty string is the sign that all
    // went well.
    if (installed)
        return {};
    if (base.empty() || !isPlainRelativeName(relative))
        return "The crash report folder's path is empty or not a plain one.";
    const std::string header = applicationName + "\nVersion: " + version + "\n";
    // Equality is refused too, because the terminating zero needs a place: at most 1023 characters
    // fit.
    if (header.size() >= sizeof reportHeader)
        return "The crash report's application name or version is too long.";
    std::string reason;
    FileDescriptor folder = openReportFolder(base, relative, reason);
    if (!folder.valid())
        return reason;
    std::memcpy(reportHeader, header.c_str(), header.size() + 1);

    // The first backtrace loads the unwinder; done here, the handler's backtrace allocates nothing.
    void* frames[4];
    backtrace(frames, 4);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    // An alternate stack is set per thread, so this one serves the thread that makes the call.
    if (sigaltstack(&stack, &previousStack) != 0)
        return std::string("The crash handlers' stack could not be set up: ") + std::strerror(errno) + ".";
    struct sigaction action
    {
    };
    action.sa_sigaction = &onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // Blocks all handled signals while the handler runs, not only the one that started it.
    for (const int signal : handledSignals)
        sigaddset(&action.sa_mask, signal);
    // Must be set before the first sigaction below: from then on a signal can arrive and the
    // handler needs the descriptor.
    reportFolder = folder.release();
    for (std::size_t i = 0; i < signalCount; ++i)
        sigaction(handledSignals[i], &action, &previousActions[i]);
    installed = true;
    return {};
}

void uninstallCrashHandlers()
{
    if (!installed)
        return;
    // Undone in this order so that no handler of ours is left when its stack and folder go away.
    // Closing the folder first would leave a handler writing through a closed descriptor.
    for (std::size_t i = 0; i < signalCount; ++i)
        sigaction(handledSignals[i], &previousActions[i], nullptr);
    sigaltstack(&previousStack, nullptr);
    close(reportFolder);
    reportFolder = -1;
    installed = false;
}

// Returns what can be read, oldest first, with the names left aside and why. A base or folder that
// cannot be opened gives an empty result, and only a barred way also sets problem.
CrashReports readCrashReports(const std::string& base, const std::string& relative)
{
    CrashReports found;
    const FileDescriptor top(open(base.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
    if (!top.valid())
        return found;
    ReachedName reached = reachFolder(top.get(), relative);
    if (reached.way == ReachedName::Way::barred)
        found.problem = barredWay(reached, relative);
    if (reached.way != ReachedName::Way::open)
        return found;
    found.folder = std::move(reached.parent);
    // closedir closes the descriptor it was given, so the listing works on a duplicate.
    // found.folder stays open for openReport here and for removeCrashReport later.
    const int listed = fcntl(found.folder.get(), F_DUPFD_CLOEXEC, 0);
    DIR* directory = listed >= 0 ? fdopendir(listed) : nullptr;
    if (!directory) {
        // fdopendir takes over the descriptor only when it succeeds; after a failure it must be
        // closed here.
        if (listed >= 0)
            close(listed);
        return found;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(directory))
        if (isReportName(entry->d_name))
            names.push_back(entry->d_name);
    closedir(directory);
    // "crash-<seconds>-<process>.txt"
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Compares the times as numbers, since as text "crash-1000" would come before "crash-999".
        // Equal times fall back to the name, which keeps the order fixed.
        return reportTime(a) != reportTime(b) ? reportTime(a) < reportTime(b) : a < b;
    });
    std::size_t held = 0;
    for (const std::string& name : names) {
        std::string why;
        const FileDescriptor file = openReport(found.folder.get(), name, why);
        struct stat status;
        CrashReport report;
        if (why.empty() && (fstat(file.get(), &status) != 0 || !readReport(file.get(), report.text)))
            why = "it could not be read whole";
        if (!why.empty()) {
            // One unusable file does not end the listing; it is noted with its reason and the loop
            // goes on.
            found.leftAside.push_back({name, why});
            continue;
        }
        // The rest wait for a later start.
        held += report.text.size();
        // The report that passes the limit is not returned, nor is any after it. With a limit of
        // 100 and sizes 60, 30 and 20, the sum reaches 110 at the third, so the first two are
        // returned.
        if (held > heldCrashReports)
            break;
        report.name = name;
        // Device and inode identify the file that was read, so that removeCrashReport can tell it
        // from another one now under the same name.
        report.device = status.st_dev;
        report.inode = status.st_ino;
        found.reports.push_back(std::move(report));
    }
    return found;
}

bool removeCrashReport(const CrashReports& folder, const CrashReport& report)
{
    struct stat status;
    // Removes the name only if it still leads to the file that was read. If it is gone, replaced
    // or now a link, the result is false and nothing is deleted.
    return fstatat(folder.folder.get(), report.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(status.st_mode) && status.st_dev == report.device && status.st_ino == report.inode &&
           unlinkat(folder.folder.get(), report.name.c_str(), 0) == 0;
}

} // namespace platform
