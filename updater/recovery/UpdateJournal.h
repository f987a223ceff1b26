#pragma once

#include "updater/recovery/FolderChanges.h"
#include "updater/recovery/UpdateFiles.h"

#include <string>
#include <vector>

// The journal that makes an installation recoverable, ".vq-update-journal" in the installation folder. Written before
// the first change to the folder, it names the folders the staging is to create; before the first rename the whole
// list of renames is added to it, closed by a checksum, and synced. A run that is killed leaves it behind, and the next
// start finishes or undoes the installation from it and from what is on disk. Names are relative to the folder.
// It is kept twice (UpdateFiles::journalCopy), each copy written and synced after the journal at every step, so a copy
// that a kill cut short or a disk damaged leaves the other; the one that has come furthest is acted on. Once both hold
// the renames a marker is made (UpdateFiles::renamesBegun): where neither copy reads then, nothing is touched.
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
    std::string text;     // the whole lines of the copy that reads

    // A journal that is not what an installation writes: nothing it says may be acted on.
    enum class Problem {
        none,
        damaged, // not a regular file, too large, or a line that does not read
        refused, // a name it holds is not one the installation made: outside the folder, or of another shape
        // The folder is not as the installation left it: a name it holds leads through a link or below a file now, a
        // folder it made is no folder, or a new copy no regular file. Kept for a later start, which acts on it once
        // the folder is whole again.
        notYet,
        // Neither copy reads, and files may have been renamed already: what is old and what is new is known nowhere
        // else, so nothing is touched and both copies are kept. The installation needs repair.
        needsRepair,
    };
    Problem problem = Problem::none;
    std::string reason; // for a problem: the end of a sentence about the journal, "it is not a regular file"
    std::vector<std::string> unread; // the copies that do not read, for a problem other than notYet
};

// Each write below takes `changes`' step between its changes to the folder (the caller takes the one before the first).
// Creates both copies of the journal with the folders to be made (replacing older ones), synced with the folder's
// entries of them. Each copy is a file of the Updater's own (platform/own_file.h): written only as a regular file with
// no other name.
bool begin(const std::string& folder, const std::vector<std::string>& folders, const FolderChanges& changes = {});
// Adds the complete list of renames to both copies, syncs them and then makes the marker. False (EFBIG in errno) when
// the journal would grow past what a start reads.
bool recordRenames(const std::string& folder, const std::vector<Entry>& entries, const FolderChanges& changes = {});
// Notes in both copies that the renames are being undone and syncs them.
bool recordUndo(const std::string& folder, const FolderChanges& changes = {});
// Removes both copies and then the marker; the installation is over.
bool remove(const std::string& folder, const FolderChanges& changes = {});
// Either copy is there (a folder in its place is none).
bool anyLeft(const FolderFiles& files);
// Writes each copy that does not hold the text of the copy `read` chose anew with it, so that both can be told what
// comes next. Best effort: the copy that reads is acted on either way.
void restoreCopies(const FolderFiles& files, const Contents& read);
// Where a journal with a problem has been renamed aside to, to be kept to be looked at but never acted on again:
// UpdateFiles::setAsideJournal, or where that is taken (by an earlier one, or a folder, or anything else) that name
// and the first free number; nothing is written over.
struct SetAside
{
    struct Taken
    {
        std::string name;
        unsigned type; // S_IFMT bits
    };
    std::string name;         // empty when it could not be set aside, errno telling why
    std::vector<Taken> taken; // the names tried before it
};
// `name` is the copy's.
SetAside setAside(const FolderFiles& files, const std::string& name = UpdateFiles::journal,
                  const FolderChanges& changes = {});

// What the journal says, read without waiting (a FIFO in its place is not read) and only up to a size well above any
// real one: the copy that has come furthest of those that read. A list of renames that a kill cut short counts as not
// recorded; one that does not match its checksum does not read. Something that is not a journal, names what the
// installation never made, or cannot be acted on yet has a problem (above; the first two before the last); a folder in
// its place is no journal at all. Where no copy reads, the marker (or a whole line of a copy that closes a list of
// renames) tells a journal that needs repair from a damaged one whose renames never began.
Contents read(const FolderFiles& files);
Contents read(const std::string& folder);

} // namespace UpdateJournal
