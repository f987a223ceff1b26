#pragma once

#include "platform/folder_walk.h"

#include <string>

// "updateLog.txt": replaced at every installation, each message written through at once so that the log shows how
// far an installation came; what the next start finishes of an interrupted one is added to it. Each message is
// written whole or not at all; after the first that fails (a full disk) nothing more is written, and `failure` tells
// why. A log that cannot be opened (not a regular file) logs nothing and stops nothing; one with another name too is
// never written into (platform/own_file.h).
class UpdateLog
{
public:
    enum class Mode { replace, append };

    explicit UpdateLog(const std::string& path, Mode mode = Mode::replace);

    void write(const std::string& text);

    // Why a message could not be written, in the system's words; empty while every one was.
    const std::string& failure() const { return failed; }

private:
    platform::FileDescriptor file;
    std::string failed;
};

// How a program tells its user that the log could not be written (`reason` from UpdateLog::failure).
constexpr const char* logFailureTitle = "Update log not written";
inline std::string logFailureText(const std::string& reason)
{
    return "updateLog.txt could not be written (" + reason + "), so it does not show everything that was done.";
}

// The log's "could " + notUnless(done) + "be ...": empty when it worked, "not " when it did not.
inline const char* notUnless(bool succeeded)
{
    return succeeded ? "" : "not ";
}
