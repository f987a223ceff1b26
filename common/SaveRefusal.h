#pragma once

#include <QString>

#include <sys/types.h>

// Why a save was refused, told in the user's words: what stands at the name or in the way, and what to do about it,
// with the system's reason after it. Every save of a user's file builds its message here, so each names the file.
enum class SaveProblem {
    None,
    Folder,         // a folder at the name
    Fifo,           // a FIFO (named pipe) at the name
    Socket,         // a socket at the name
    Device,         // a device at the name
    LinkToNonFile,  // a link at the name that ends at one of the above
    MissingFolder,  // the folder the name is in is not there
    ReadOnlyFolder, // the folder cannot be written to
    ReadOnlyFile,   // the file at the name is kept read-only
    DiskFull,       // no room left on the disk (or in the user's quota)
    Changed,        // something else changed the name or the new file while it was saved
    Other,          // anything else: the system's reason says it
};

struct SaveRefusal
{
    SaveProblem problem = SaveProblem::None;
    int code = 0;     // the system's error, 0 where the program itself found the problem
    QString keptCopy; // where a failed write in place left the old contents beside the file; empty for nowhere

    bool refused() const { return problem != SaveProblem::None; }
};

// Whose name the save is made under: one the user chose (in a save dialog), who can choose another; or one of the
// program's own (the settings), where what stands there must go instead.
enum class SaveName { Chosen, Fixed };

// What a file of this kind (st_mode) at the name is, as a save problem; None for a regular file. `throughLink`: it was
// reached through a link at the name.
SaveProblem problemOfKind(mode_t mode, bool throughLink = false);

// A failed make, write or rename in the folder (errno `code`) as a save problem.
SaveRefusal refusalOfError(int code);

// "“/home/me/a.vqa” is a folder, not a file: choose another name. (Is a directory)"; empty when nothing was refused.
QString saveRefusalText(const QString& path, const SaveRefusal& refusal, SaveName name = SaveName::Chosen);
