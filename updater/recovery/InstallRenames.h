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
    bool putBack = true;     // everything set aside has its name again; when not, the journal stays for the next start
};

// Finishes the installation when every entry is in place or has its staged copy and the undo has not begun: sets
// each replaced file aside, renames the staged copy into place, lists the set-aside copies for deletion and removes
// the journal (kept while the set-aside copies cannot be listed: it names them for the next start). Otherwise, or when
// a step fails, records the undo and puts back what was replaced, then removes the staged copies and the folders made
// for them and, once everything is back, the journal. Each step logged.
RenamesOutcome completeRenames(const FolderFiles& files, const UpdateJournal::Contents& journal, UpdateLog& log,
                               const FolderChanges& changes);

// Removes the staged copies named in `staged` (relative to the folder) and then, deepest first, the folders made for
// them that are empty again.
void removeStaging(const FolderFiles& files, const std::vector<std::string>& staged,
                   const std::vector<std::string>& madeFolders, const FolderChanges& changes);
