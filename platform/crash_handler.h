#pragma once

#include "platform/folder_walk.h"

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

// Crash reports: fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS) write a short text report into a
// folder and then end the process by the same signal, as it would have ended without the handlers. The folder is the
// program's own, `relative` below a folder of the user's (`base`, reached as its name says): every folder from there
// on is reached one at a time without following a link, and its reports are read and removed from the folder as
// opened, each opened once, never through a link and never waiting on a FIFO.
namespace platform {

// A report is a few kilobytes: one larger than this was not written by the handlers and is not read.
constexpr std::size_t largestCrashReport = std::size_t(1) << 20;
// The reports read at once hold no more than this together; the newer ones wait for a later start.
constexpr std::size_t heldCrashReports = std::size_t(16) << 20;

// Makes `relative` below `base` (with the missing folders on its way; a link on the way is refused) and installs the
// handlers, which run on an alternate stack so that a stack overflow is reported too, and write into that folder as
// opened now. Returns an empty text when installed, otherwise the reason in a sentence.
std::string installCrashHandlers(const std::string& base, const std::string& relative,
                                 const std::string& applicationName, const std::string& version);

// Puts back the handlers that were in place before; reports already written stay.
void uninstallCrashHandlers();

struct CrashReport
{
    std::string name; // in the report folder
    std::string text; // as read
    dev_t device = 0;
    ino_t inode = 0;
};

// Something by a report's name that is not read as one, and why, as the end of a sentence ("it has another name
// (a hard link)").
struct LeftAside
{
    std::string name;
    std::string why;
};

struct CrashReports
{
    FileDescriptor folder;            // the report folder as it was read
    std::vector<CrashReport> reports; // oldest first
    std::vector<LeftAside> leftAside; // by a report's name, but not what the handlers write: left as it is
    // Why the folder was not read, as the end of a sentence ("Morvath/Velmarquint is a symbolic link"); empty when it
    // was read or is not there.
    std::string problem;
};

// The complete reports in `relative` below `base`, oldest first, each read once, together no more than
// heldCrashReports. A report is read only when it is what the handlers write: a regular file with no other name (a
// hard link may name any file of the user's), the user's own, no larger than largestCrashReport. It is opened once,
// never through a link nor waiting on a FIFO, and judged on the descriptor opened. Anything else by a report's name is
// left as it is and listed in leftAside; a report the crash could not finish has no report's name.
CrashReports readCrashReports(const std::string& base, const std::string& relative);

// Removes a report that was read, only while its name still holds the file read; false otherwise.
bool removeCrashReport(const CrashReports& folder, const CrashReport& report);

} // namespace platform
