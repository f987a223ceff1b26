#pragma once

#include "updater/CUnzipper.h"
#include "updater/UpdateLog.h"

#include <functional>
#include <string>
#include <vector>

// Installs an archive's entries as one whole. Each entry is first written under a temporary name beside its target;
// only when all are written are the old files set aside and the new ones renamed into place. Until then the
// installation is untouched, and whatever fails later is put back, each step logged.
class UpdateTransaction
{
public:
    // How a commit ended.
    struct Outcome
    {
        bool installed = false;
        std::string failedEntry; // the entry that could not be put in place
        bool putBack = true;     // everything set aside before the failure has its name again
    };

    // Renames a file into place or back, replacing what has the new name; false on failure.
    using Rename = std::function<bool(const std::string& from, const std::string& to)>;

    // `folder` is the installation folder, without a trailing "/". An empty `rename` is the plain rename.
    UpdateTransaction(std::string folder, UpdateLog& log, Rename rename = {});
    // Discards what has not been committed.
    ~UpdateTransaction();
    UpdateTransaction(const UpdateTransaction&) = delete;
    UpdateTransaction& operator=(const UpdateTransaction&) = delete;

    // Writes the archive's current entry out under its temporary name; a failure leaves nothing of that entry.
    bool stage(CUnzipper& archive, const std::string& name);

    // Sets the old files aside and renames the new ones into place, in archive order; on a failure, undoes the
    // renames already made. Copies set aside are listed for removal only once everything is in place.
    Outcome commit();

    // Removes the temporary files and the folders made for them.
    void discard();

private:
    struct Staged
    {
        std::string name;
        CUnzipper::StagedEntry entry;
    };
    struct Placed
    {
        std::string name;
        std::string target;
        std::string aside; // the old copy's path; empty when there was none
        bool inPlace = false;
    };

    bool putBack(const std::vector<Placed>& placed);
    bool renameFile(const std::string& from, const std::string& to) const;

    std::string folder;
    UpdateLog& log;
    Rename rename;
    std::vector<Staged> staged;
    std::vector<std::string> createdFolders;
};
