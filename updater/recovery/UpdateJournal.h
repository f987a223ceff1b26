#pragma once

#include <string>
#include <vector>

// The journal that makes an installation recoverable, ".vq-update-journal" in the installation folder. Written before
// the first change to the folder, it names the folders the staging is to create; before the first rename the whole
// list of renames is added to it, closed by a checksum, and synced. A run that is killed leaves it behind, and the next
// start finishes or undoes the installation from it and from what is on disk. Names are relative to the folder.
namespace UpdateJournal {

// One file to be put in place.
struct Entry
{
    std::string target;
    std::string staged; // its new copy, beside it under a staging name
    std::string aside;  // the name the file it replaces is set aside under; empty when the target was new
};

struct Contents
{
    bool found = false;
    std::vector<std::string> folders; // made for the staging, from the top down
    bool renamesRecorded = false;     // the list of renames is complete: the installation may have begun them
    std::vector<Entry> entries;
    bool undoing = false; // the renames are being undone: never finish them
};

// Creates the journal with the folders to be made (replacing an older one), synced with the folder's entry of it.
bool begin(const std::string& folder, const std::vector<std::string>& folders);
// Adds the complete list of renames and syncs it.
bool recordRenames(const std::string& folder, const std::vector<Entry>& entries);
// Notes that the renames are being undone and syncs it.
bool recordUndo(const std::string& folder);
// Removes the journal; the installation is over.
bool remove(const std::string& folder);

// What the journal says. A list of renames that is cut short or names anything but a staged copy beside its target
// and the target's "_tmp" name counts as not recorded; so do names that leave the folder.
Contents read(const std::string& folder);

} // namespace UpdateJournal
