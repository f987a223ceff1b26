#pragma once

#include <string>
#include <vector>

// Crash reports: fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS) write a short text report into a
// folder and then end the process by the same signal, as it would have ended without the handlers.
namespace platform {

// Creates `folder` (with its missing parents) and installs the handlers, which run on an alternate stack so that
// a stack overflow is reported too. Returns an empty text when installed, otherwise the reason in a sentence.
std::string installCrashHandlers(const std::string& folder, const std::string& applicationName,
                                 const std::string& version);

// Puts back the handlers that were in place before; reports already written stay.
void uninstallCrashHandlers();

// The complete reports in `folder`, oldest first (full paths): regular files only. A report the crash could not
// finish is not listed.
std::vector<std::string> crashReports(const std::string& folder);

} // namespace platform
