#pragma once

#include "updater/recovery/FolderChanges.h"
#include "updater/recovery/UpdateLog.h"

#include <string>

// What a start's recovery leaves for its program to tell.
struct StartRecovery
{
    std::string logFailure; // why the log could not be written, in the system's words; empty when it could
    // An update was interrupted after files may have been renamed, and no copy of its journal reads: nothing has been
    // touched, and only a full installation mends the folder.
    bool needsRepair = false;
};

// How a program tells its user that the installation needs repair: what is known, that nothing was removed, and how to
// mend it (`downloadPage` empty when the build has no web host).
constexpr const char* repairTitle = "Installation needs repair";
std::string repairText(const std::string& folder, const std::string& downloadPage);

// Who recovers: a program's start, or the Updater's, which holds the Updater's lock already (UpdaterLock.h).
enum class RecoveringProgram { start, updater };

// What either program does first at its start in its installation folder: an installation that was interrupted
// (killed, or ended without power) is finished when every staged copy is there, else undone, from its journal and
// from what is on disk, and written to "updateLog.txt"; a journal that is not what an installation writes is set
// aside and logged, and nothing else is done with it; one that cannot be acted on yet (a folder of the installation
// is a link or a file now) is kept, logged, for a later start. Then a download a killed Updater left goes, whatever it
// is (logged unless a regular file), as itself, and the files listed for removal at the next start. Nothing happens
// while an Updater runs or another process installs or recovers there, or when the folder cannot be written.
StartRecovery recoverInstallation(const std::string& folder, RecoveringProgram program = RecoveringProgram::start,
                                  const FolderChanges& changes = {});

// The journal's part of it, for a caller that holds the folder's lock: finishes or undoes what the journal names and
// removes the staging's leftovers, logging to `log`. Where no copy of the journal reads after files may have been
// renamed, nothing is touched and the journal is kept (`needsRepair`).
enum class RecoveryOutcome { none, recovered, needsRepair };
RecoveryOutcome recoverInterruptedInstallation(const FolderFiles& files, UpdateLog& log,
                                               const FolderChanges& changes = {});
