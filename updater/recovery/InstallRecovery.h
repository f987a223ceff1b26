#pragma once

#include "updater/recovery/FolderChanges.h"
#include "updater/recovery/UpdateLog.h"

#include <string>

// What either program does first at its start in its installation folder: an installation that was interrupted
// (killed, or ended without power) is finished when every staged copy is there, else undone, from its journal and
// from what is on disk, and written to "updateLog.txt"; then the files listed for removal at the next start go.
// Nothing happens while another process installs or recovers there, or when the folder cannot be written.
void recoverInstallation(const std::string& folder);

// The journal's part of it, for a caller that holds the folder's lock: finishes or undoes what the journal names and
// removes the staging's leftovers, logging to `log`. False when there was no journal.
bool recoverInterruptedInstallation(const std::string& folder, UpdateLog& log, const FolderChanges& changes = {});
