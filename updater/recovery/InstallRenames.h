#pragma once

#include "updater/recovery/FolderChanges.h"
#include "updater/recovery/UpdateJournal.h"
#include "updater/recovery/UpdateLog.h"

#include <string>
#include <vector>

// The renames of an installation carried through from wherever they stand, by the Updater right after it has
// recorded them and by the next start of either program after a kill: one road for both.
struct RenamesOutcome
{
    bool installed = false;
    std::string failedEntry; // the entry that could not be put in place
    // What stopped it when the folder was changed meanwhile: the part of the failed entry's name that is no longer a
    // folder of the installation (a link now, or a file); empty otherwise.
    std::string changedFolder;
    bool putBack = true; // everything set aside has its name again; when not, the journal stays for the next start
    int error = 0;       // the system's reason (errno) for the step that failed, 0 where it gave none
};

// Finishes the installation when every entry is in place or has its staged copy and the undo has not begun: sets
// each replaced file aside, renames the staged copy into place, lists the set-aside copies for deletion and removes
// the journal (kept while the set-aside copies cannot be listed: it names them for the next start). Otherwise, or when
// a step fails, records the undo and puts back what was replaced, then removes the staged copies and the folders made
// for them and, once everything is back and all of them could be reached, the journal. Each step logged. A folder on an
// entry's way that is found changed into a link or a file stops it as a failed step does; nothing is ever reached
// through it. `begun`: whether any of the renames may have been made already (after a kill), or none has (right after
// they were recorded).
enum class RenamesBegun { maybe, no };
RenamesOutcome completeRenames(const FolderFiles& files, const UpdateJournal::Contents& journal, UpdateLog& log,
                               const FolderChanges& changes, RenamesBegun begun = RenamesBegun::maybe);

// Removes the staged copies named in `staged` (relative to the folder) and then, deepest first, the folders made for
// them that are empty again. False when one of them could not be reached: its way leads through a link or a file.
bool removeStaging(const FolderFiles& files, const std::vector<std::string>& staged,
                   const std::vector<std::string>& madeFolders, const FolderChanges& changes);
