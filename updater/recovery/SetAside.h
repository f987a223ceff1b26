#pragma once

#include "updater/recovery/FolderChanges.h"
#include "updater/recovery/UpdateLog.h"

#include <string>
#include <vector>

// What became of the file an entry replaces.
struct SetAsideResult
{
    bool existed = false; // something had the entry's name
    bool saved = false;   // and its copy now has the name `aside` too, or only that name where links are refused
    std::string aside;    // the name + "_tmp", relative to the folder
    int error = 0;        // why it existed and was not saved (errno)
};

// The file of the installation whose copy set aside would have the name `name` (relative to the folder): `name`
// without "_tmp", or the former Updater for its "_oldTmp" name; empty when no file's copy would.
std::string setAsideFrom(const std::string& name);

// Files of the installation may be in use, and one that is missing even for a moment may be the one a later start
// needs (the Updater itself), so the one an entry replaces keeps its name while its copy is set aside: an existing
// `name` in the folder gets the second name name + "_tmp" (an older such copy is removed first), synced with its
// folder, and the new copy then replaces it in one rename. Where the file system refuses a link, it is renamed aside
// instead. Each step logged. Never replaces anything under the new name.
SetAsideResult setAside(const FolderFiles& files, const std::string& name, UpdateLog& log,
                        const FolderChanges& changes = {});

// Lists copies set aside for removal at the next start, all in one write, and logs for each whether that worked.
// False unless every one is listed.
bool markForDeletion(const std::string& folder, const std::vector<std::string>& asides, UpdateLog& log);

// Lists "Updater_oldTmp" for removal at the next start and renames "Updater" aside to it; nothing when it is missing
// or the list cannot be written. Results are not looked at.
void renameOwnExecutable(const std::string& folder);
