#pragma once

#include "platform/folder_walk.h"

#include <string>

// The installation folder, open, and what an installation does to the names in it. Every name is relative to the
// folder and reached one component at a time without following a link (platform/folder_walk.h): a name whose way
// leads through a link, or through something that is not a folder, is never touched. The last component itself may
// be a link; it is then renamed, linked or removed as itself. Failures leave errno telling why.
class FolderFiles
{
public:
    explicit FolderFiles(std::string folder);

    const std::string& path() const { return folder; }
    std::string path(const std::string& name) const { return folder + "/" + name; }
    bool isOpen() const { return descriptor.valid(); }
    int fd() const { return descriptor.get(); }

    // The file type (S_IFMT bits) of the name, a link counted as itself; 0 when missing or barred.
    unsigned type(const std::string& name) const;
    bool exists(const std::string& name) const { return type(name) != 0; }
    // Both names are of one file.
    bool sameFile(const std::string& one, const std::string& other) const;

    // Replaces whatever has the name `to`.
    bool rename(const std::string& from, const std::string& to) const;
    // Never replaces anything: fails with EEXIST when `to` is taken. Where the file system has no rename that never
    // replaces, by a hard link and the removal of `from`.
    bool renameAside(const std::string& from, const std::string& to) const;
    // Gives the file `from` the second name `to`.
    bool link(const std::string& from, const std::string& to) const;
    bool remove(const std::string& name) const;
    bool removeFolder(const std::string& name) const;
    // The folder holding the name has its entries on the disk.
    bool syncParentOf(const std::string& name) const;

    // Opens the name with `flags` (never following a last link), or -1.
    int open(const std::string& name, int flags, unsigned mode = 0) const;

    // What bars the way to the name: the part of it that is a link, or something other than a folder, inside the
    // folder; empty when the way is open, or a folder on it is missing.
    std::string barredAt(const std::string& name) const;

private:
    std::string folder;
    platform::FileDescriptor descriptor;
};

// Errors by which a file system refuses a hard link, or a rename that never replaces, rather than the file: FAT and
// FUSE file systems have neither.
bool refusedByTheFileSystem(int error);
