#pragma once

#include <string>

namespace platform {

// The folder of the running program's file, from the system's link to it (`link`, "/proc/self/exe" for this process),
// the one way both programs find their installation folder: never the working folder, nor Qt's application folder,
// which is empty once the program's file has been renamed over. It holds even when the file has been renamed over or
// removed since the program started, as an update does to the programs it replaces: the link then ends in
// " (deleted)", which the folder part never holds.
struct ExecutableFolder
{
    std::string path;    // absolute; empty when it cannot be found
    std::string problem; // why not, in the system's words ("/proc/self/exe cannot be read: No such file or directory")
};
ExecutableFolder findExecutableFolder(const std::string& link = "/proc/self/exe");

// Its path alone: empty when the link cannot be read.
std::string executableFolder(const std::string& link = "/proc/self/exe");

} // namespace platform
