#pragma once

#include "updater/CUnzipper.h"
#include "updater/recovery/FolderChanges.h"
#include "updater/recovery/FolderLock.h"
#include "updater/recovery/InstallRenames.h"
#include "updater/recovery/UpdateLog.h"

#include <memory>
#include <string>
#include <vector>

// Installs an archive's entries as one whole. A journal names the folders the entries need before any is made; each
// entry is then written under a temporary name beside its target; only when all are written is the list of renames
// added to the journal, and the old files set aside and the new ones renamed into place. Until then the installation
// is untouched; whatever fails later is put back, and a run killed at any moment is finished or undone by the next
// start (InstallRecovery.h). Each step logged.
class UpdateTransaction
{
public:
    using Outcome = RenamesOutcome;
    using Rename = FolderChanges::Rename;

    // `folder` is the installation folder, absolute, without a trailing "/".
    UpdateTransaction(std::string folder, UpdateLog& log, FolderChanges changes = {});
    // Discards what has not been committed.
    ~UpdateTransaction();
    UpdateTransaction(const UpdateTransaction&) = delete;
    UpdateTransaction& operator=(const UpdateTransaction&) = delete;

    // Takes the folder's lock, finishes or undoes what an interrupted run left there, and writes the journal with the
    // folders the archive's entries need that are missing. Leaves the archive on its first entry. False when the
    // journal cannot be written, or when a journal an unfinished undo left, or one that cannot be acted on yet, is
    // still there: nothing may be staged then. `beginError` then tells why (errno), 0 where the system gave no reason;
    // `earlierUnfinished` whether it was such a journal.
    bool begin(CUnzipper& archive);
    int beginError() const { return failure; }
    bool earlierUnfinished() const { return unfinished; }

    // Writes the archive's current entry out under its temporary name; a failure leaves nothing of that entry.
    bool stage(CUnzipper& archive);

    // Records the renames, then sets the old files aside and renames the new ones into place, in archive order; on
    // a failure, puts back what was replaced. Copies set aside are listed for removal only once everything is in
    // place.
    Outcome commit();

    // Removes the temporary files, the folders made for them and the journal.
    void discard();

private:
    std::string relative(const std::string& path) const;

    std::string folder;
    FolderFiles files;
    UpdateLog& log;
    FolderChanges changes;
    std::unique_ptr<FolderLock> lock;
    bool journalWritten = false;
    int failure = 0;
    bool unfinished = false;
    std::vector<std::string> madeFolders;
    std::vector<UpdateJournal::Entry> staged; // targets and staged copies; set-aside names are found at the commit
};
