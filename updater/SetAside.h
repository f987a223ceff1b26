#pragma once

#include "updater/UpdateLog.h"

#include <cstdint>
#include <optional>
#include <string>

// Files of the installation may be in use, so the one an entry replaces is renamed aside first: an existing `name`
// in `folder` becomes name + "_tmp" (an older such copy is removed first) and that copy is listed for removal at the
// next start, each step logged. Returns the mode of the file that was there, which the new one takes over.
std::optional<std::uint32_t> setAside(const std::string& folder, const std::string& name, UpdateLog& log);

// Renames "Updater" aside to "Updater_oldTmp" and lists it for removal at the next start; nothing when it is missing.
// Results are not looked at.
void renameOwnExecutable(const std::string& folder);
