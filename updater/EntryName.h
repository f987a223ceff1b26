#pragma once

#include "updater/CUnzipper.h"

#include <string>
#include <vector>

// What makes an entry unfit to be installed, as the end of a sentence naming it ("has an absolute name"); empty when
// the entry may be written below the installation folder `folder` (ending with "/"). Judges the name and the kind of
// the entry, not the folder's contents.
std::string entryProblem(const UnzipEntryInfo& info, const std::string& folder);

// The entry's name as it can be shown: control characters and bytes outside ASCII as \xNN, "..." after a name that
// did not fit.
std::string printableEntryName(const UnzipEntryInfo& info);

// The entry's name without the "/" that ends a folder's.
std::string bareName(const UnzipEntryInfo& info);

// The folders an entry's name passes through, from the top down: "a", "a/b" for "a/b/c" and for "a/b/c/".
std::vector<std::string> foldersOnTheWay(const UnzipEntryInfo& info);

// The folders the entry needs in place, from the top down: those on its way and, for a folder entry, its own.
std::vector<std::string> foldersMadeFor(const UnzipEntryInfo& info);
