#pragma once

#include "updater/CUnzipper.h"

#include <optional>
#include <string>

// Why an archive is not installed: the entry (as it can be shown) and what is wrong with it, as the end of a
// sentence naming it.
struct ArchiveRefusal
{
    std::string entry;
    std::string reason;
};

// Checks the whole archive before anything of it is written: every entry's name and kind, the links of the output
// folder along its path, and a complete read with a matching CRC. The first entry that fails, or nothing. Leaves the
// archive on its first entry.
std::optional<ArchiveRefusal> checkArchive(CUnzipper& archive);
