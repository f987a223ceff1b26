#pragma once

#include "updater/CUnzipper.h"

#include <string>

// What makes an entry unfit to be installed, as the end of a sentence naming it ("has an absolute name"); empty when
// the entry may be written below the installation folder `folder` (ending with "/"). Judges the name and the kind of
// the entry, not the folder's contents.
std::string entryProblem(const UnzipEntryInfo& info, const std::string& folder);

// The entry's name as it can be shown: control characters and bytes outside ASCII as \xNN, "..." after a name that
// did not fit.
std::string printableEntryName(const UnzipEntryInfo& info);
