#pragma once

#include <string>
#include <vector>

// Files that cannot be removed while they are in use (a replaced program file, the running Updater) are renamed aside
// and removed at the next start of either program. Both programs process the installation folder's list first.
namespace platform {

// The list of leftovers, one name a line, in the installation folder; a file of the program's own (own_file.h).
extern const char* const pendingDeleteListName;

// A name that stays inside the folder it is relative to: "/" between folders, no empty, "." or ".." component, no
// control character.
bool isPlainRelativeName(const std::string& name);

// A name the list takes: a plain relative name (above) ending in "_tmp" or "_oldTmp" (the only names renamed aside).
bool isLeftoverName(const std::string& name);

// Adds `name` to the folder's list; false when the name is refused or the list cannot be written.
bool deleteAtNextStart(const std::string& folder, const std::string& name);
// Adds every name the list takes in one write; false when the list cannot be written.
bool deleteAtNextStart(const std::string& folder, const std::vector<std::string>& names);

// Removes every file, link and folder the folder's list names (a folder with everything in it), then the list itself.
// A link is removed itself, never what it points to, and no name is followed through a linked folder, at any depth.
// Names the list may not hold are skipped.
void processPendingDeletes(const std::string& folder);

// Removes `name` (a plain relative name) below the open folder `folder` as itself: a file, link or FIFO by its name, a
// folder with everything in it; a link is never followed, on the way or inside. The file type (S_IFMT bits) of what
// was removed; 0 when nothing was, or not all of it.
unsigned removeAsItself(int folder, const std::string& name);

// Renames `from` to `to` but never replaces an existing `to` (fails with EEXIST in errno); false on failure.
bool renameAside(const std::string& from, const std::string& to);

} // namespace platform
