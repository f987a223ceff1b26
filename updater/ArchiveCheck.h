#pragma once

#include "updater/CUnzipper.h"

#include <functional>
#include <optional>
#include <string>

// Why an archive is not installed: the entry (as it can be shown) and what is wrong with it, as the end of a
// sentence naming it.
struct ArchiveRefusal
{
    std::string entry;
    std::string reason;
};

// Checks the whole archive before anything of it is written: every entry's name and kind, names used twice or both as
// a file and as a folder, what the output folder holds along its path (links, a file where a folder is needed, a
// folder where a file goes), and a complete read with a matching CRC. The first entry that fails, or nothing. Leaves
// the archive on its first entry. `goOn` is asked after each entry; when it says no, the check ends with a refusal of
// the next entry.
std::optional<ArchiveRefusal> checkArchive(CUnzipper& archive, const std::function<bool()>& goOn = {});
