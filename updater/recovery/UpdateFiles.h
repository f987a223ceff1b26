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
// Its second copy, written after it at every step, so that one copy damaged later leaves the other.
constexpr const char* journalCopy = ".vq-update-journal.copy";
// Made once both copies hold the renames, before the first of them, and removed after both copies: where neither copy
// reads, it tells that files may have been renamed already.
constexpr const char* renamesBegun = ".vq-update-renaming";
// A journal that is not what an installation writes, kept under this name for whoever looks; never acted on. Where the
// name is taken, by an earlier one or anything else, it gets this name and "." and a number.
constexpr const char* setAsideJournal = ".vq-update-journal.refused";
// What the name of a copy of the journal that is set aside so ends in.
constexpr const char* setAsideJournalSuffix = ".refused";
// Held by the Updater that runs (UpdaterLock.h).
constexpr const char* updaterLock = ".vq-update-lock";
// The staging prefix begins the names of all the files above that begin with a dot: an archive never holds them.
} // namespace UpdateFiles
