#pragma once

#include "platform/folder_walk.h"

#include <sys/stat.h>

#include <cstddef>
#include <string>

// Files of the program's own directly in a folder it owns (its log, its lists, its download, its lock): reached from
// the folder's descriptor, never through a link, never waiting on a FIFO, and regular files only. A file it writes to
// is its own alone: one that has another name too (a hard link, perhaps to a file elsewhere) is never written into,
// its name is given to a fresh copy first, and the other name keeps the file as it was.
namespace platform {

// Temporary files the program makes in a folder it owns are named this and six letters or digits, beside the name
// they are for; a start removes those a killed run left.
constexpr const char* temporaryPrefix = ".vq-update-";

// Makes a new regular file in the open folder `folder` (never through a link, never over anything) under a temporary
// name, `prefix` and six letters or digits, which goes to `name`, with `mode` (the umask may take bits off); opened for
// reading and writing.
FileDescriptor createTemporaryFile(int folder, std::string& name, unsigned mode,
                                   const std::string& prefix = temporaryPrefix);

enum class OwnFileUse {
    read,    // read as it is
    lock,    // only locked: opened for reading, made when missing; another name does no harm
    append,  // written at its end; made when missing
    replace, // emptied; made when missing
    create,  // made new for reading and writing; fails when the name is taken (the caller removes a leftover first)
};

struct OwnFile
{
    FileDescriptor descriptor;
    // Why it was not opened, as the end of a sentence about the file: "it is a symbolic link", "it is a folder",
    // "it exists already", or the system's words.
    std::string problem;
};

// Opens `name` (one component) in the open folder `folder`, made with `mode` where it is made.
OwnFile openOwnFile(int folder, const std::string& name, OwnFileUse use, unsigned mode = 0644);

// Writes all of `data` to an open file, again where a signal cut a write short; false on a failure, errno telling why.
bool writeAll(int file, const char* data, std::size_t length);

// Whether two looks (stat) are at the same file.
bool sameFile(const struct stat& one, const struct stat& other);

// Whether `name` in the open folder `folder` is, as a name, the file looked at as `file` (no link, nothing else).
bool nameHolds(int folder, const std::string& name, const struct stat& file);

// Copies the whole of the open file `from`, from its start, to where `to` stands; false on a failure, errno telling
// why.
bool copyContent(int from, int to);

// A file type (S_IFMT bits) as a noun with its article: "a folder", "a symbolic link", "a FIFO".
std::string fileKind(unsigned type);

} // namespace platform
