#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

// Starting a program that outlives its starter, in place of the desktop platform's shell execution. A program
// running as root on a user's behalf (through pkexec) starts the user's programs as that user, never as root.
namespace platform {

// Whom to start a program as: `allowed` false when it must not be started at all; `user` empty for this process's
// own user.
struct StartIdentity
{
    bool allowed = true;
    std::optional<uid_t> user;
};

// From this process's effective user and the PKEXEC_UID that pkexec leaves for what it starts (null when unset):
// root with a PKEXEC_UID starts as that user; root with a malformed one starts nothing; everyone else as themselves.
StartIdentity startIdentity(uid_t effectiveUser, const char* pkexecUid);

// The identity for this process.
StartIdentity startIdentity();

// Starts `program` (an absolute path) without arguments in `folder`, in a session of its own that this process does
// not wait for; as `user` when given, with that user's groups and HOME, USER, LOGNAME and SHELL. True once the
// program runs; false when it could not be started (nothing then runs).
bool startDetached(const std::string& program, const std::string& folder, std::optional<uid_t> user = std::nullopt);

} // namespace platform
