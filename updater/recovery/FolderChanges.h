#pragma once

#include "updater/recovery/FolderFiles.h"

#include <functional>
#include <string>

// How an installation changes its folder, with the seams tests replace.
struct FolderChanges
{
    // Renames a file into place or back, replacing what has the new name; false on failure. Given full paths.
    using Rename = std::function<bool(const std::string& from, const std::string& to)>;
    // Gives a file a second name; false on failure, with errno telling why. Given full paths.
    using Link = std::function<bool(const std::string& from, const std::string& to)>;
    // Renames a file to a free name, never replacing anything; false on failure, with errno telling why. Given full
    // paths.
    using RenameAside = std::function<bool(const std::string& from, const std::string& to)>;

    Rename rename;           // empty: the rename inside the folder (FolderFiles.h)
    Link link;               // empty: the hard link inside the folder
    RenameAside renameAside; // empty: the rename that never replaces, inside the folder
    // Called before each change to the folder; tests end the process there. Empty in the programs.
    std::function<void()> beforeChange;

    void step() const
    {
        if (beforeChange)
            beforeChange();
    }

    // `from` and `to` relative to the folder.
    bool renameFile(const FolderFiles& files, const std::string& from, const std::string& to) const
    {
        return rename ? rename(files.path(from), files.path(to)) : files.rename(from, to);
    }

    bool linkFile(const FolderFiles& files, const std::string& from, const std::string& to) const
    {
        return link ? link(files.path(from), files.path(to)) : files.link(from, to);
    }

    // Renames `from` to the free name `to`. Where the file system can only rename over a name (FAT, FUSE: no such
    // flag, no hard links), it is a plain rename once `to` is found free; what takes the name meanwhile is replaced, a
    // name inside the folder and nothing beyond it.
    bool renameToFreeName(const FolderFiles& files, const std::string& from, const std::string& to) const;
};
