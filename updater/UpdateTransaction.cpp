#include "updater/UpdateTransaction.h"

#include "updater/SetAside.h"

#include <cstdio>
#include <unistd.h>
#include <utility>

UpdateTransaction::UpdateTransaction(std::string folder, UpdateLog& log, Rename rename)
    : folder(std::move(folder)), log(log), rename(std::move(rename))
{
}

UpdateTransaction::~UpdateTransaction()
{
    discard();
}

bool UpdateTransaction::stage(CUnzipper& archive, const std::string& name)
{
    Staged entry{name, {}};
    if (!archive.StageCurrentEntry(entry.entry, createdFolders))
        return false;
    if (!entry.entry.temporary.empty())
        staged.push_back(std::move(entry));
    return true;
}

UpdateTransaction::Outcome UpdateTransaction::commit()
{
    Outcome outcome;
    std::vector<Placed> placed;
    for (Staged& entry : staged) {
        log.write("Installing " + entry.name + "...\n");
        const SetAsideResult aside = setAside(folder, entry.name, log);
        if (aside.existed && !aside.renamed) {
            outcome.failedEntry = entry.name;
            break;
        }
        placed.push_back({entry.name, entry.entry.target, aside.renamed ? folder + "/" + aside.aside : std::string()});
        placed.back().inPlace = renameFile(entry.entry.temporary, entry.entry.target);
        log.write("\t" + entry.name + " could " + notUnless(placed.back().inPlace) + "be put in place.\n");
        if (!placed.back().inPlace) {
            outcome.failedEntry = entry.name;
            break;
        }
        entry.entry.temporary.clear();
    }
    if (!outcome.failedEntry.empty()) {
        outcome.putBack = putBack(placed);
        discard();
        return outcome;
    }
    for (const Placed& entry : placed)
        if (!entry.aside.empty())
            markForDeletion(folder, entry.aside.substr(folder.size() + 1), log);
    staged.clear();
    createdFolders.clear();
    outcome.installed = true;
    return outcome;
}

bool UpdateTransaction::putBack(const std::vector<Placed>& placed)
{
    bool all = true;
    for (auto entry = placed.rbegin(); entry != placed.rend(); ++entry) {
        bool restored = true;
        if (!entry->aside.empty())
            restored = renameFile(entry->aside, entry->target);
        else if (entry->inPlace)
            restored = unlink(entry->target.c_str()) == 0;
        else
            continue;
        log.write("\t" + entry->name + " could " + notUnless(restored) + "be put back.\n");
        all = all && restored;
    }
    return all;
}

bool UpdateTransaction::renameFile(const std::string& from, const std::string& to) const
{
    return rename ? rename(from, to) : std::rename(from.c_str(), to.c_str()) == 0;
}

void UpdateTransaction::discard()
{
    for (const Staged& entry : staged)
        if (!entry.entry.temporary.empty())
            unlink(entry.entry.temporary.c_str());
    staged.clear();
    // Deepest first; one that holds something else now stays.
    for (auto created = createdFolders.rbegin(); created != createdFolders.rend(); ++created)
        rmdir(created->c_str());
    createdFolders.clear();
}
