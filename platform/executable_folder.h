#pragma once

#include <string>

namespace platform {

// The folder of the running program's file, from the system's link to it (`link`, "/proc/self/exe" for this process).
// It holds even when the file has been renamed over or removed since the program started, as an update does to the
// programs it replaces: the link then ends in " (deleted)", which the folder part never holds. Empty when the link
// cannot be read.
std::string executableFolder(const std::string& link = "/proc/self/exe");

} // namespace platform
