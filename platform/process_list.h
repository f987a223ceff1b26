#pragma once

#include <string>

namespace platform {

// True while a live process runs whose name is exactly `name` (case-sensitive): either its command name (what Wine
// shows for a Windows program, "PokerStars.exe") or the file name of its executable. Zombies do not count. A process
// table that cannot be read counts as no such process.
bool isProcessRunning(const std::string& name);

} // namespace platform
