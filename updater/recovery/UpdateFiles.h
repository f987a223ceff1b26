#pragma once

#include "platform/own_file.h"

// The names the Updater works with in the installation folder.
namespace UpdateFiles {
constexpr const char* archive = "Update.zip";
constexpr const char* log = "updateLog.txt";
constexpr const char* mainProgram = "Velmarquint";
// The Windows form's name of the Updater, which it renamed aside at start; our installation never holds it.
constexpr const char* formerUpdater = "Updater";
constexpr const char* asideSuffix = "_tmp";
constexpr const char* formerUpdaterAsideSuffix = "_oldTmp";
// An entry is written to this followed by six letters or digits, beside its target, until it is put in place.
constexpr const char* stagingPrefix = platform::temporaryPrefix;
// What an installation is about to do, from before its first change to the folder until its last (UpdateJournal.h).
constexpr const char* journal = ".vq-update-journal";
// A journal that is not what an installation writes, kept under this name for whoever looks; never acted on. Where the
// name is taken, by an earlier one or anything else, it gets this name and "." and a number.
constexpr const char* setAsideJournal = ".vq-update-journal.refused";
// Held by the Updater that runs (UpdaterLock.h).
constexpr const char* updaterLock = ".vq-update-lock";
// The staging prefix begins the names of all the files above that begin with a dot: an archive never holds them.
} // namespace UpdateFiles
