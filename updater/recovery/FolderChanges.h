#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>

// How an installation changes its folder, with the seams tests replace.
struct FolderChanges
{
    // Renames a file into place or back, replacing what has the new name; false on failure.
    using Rename = std::function<bool(const std::string& from, const std::string& to)>;
    // Gives a file a second name; false on failure, with errno telling why.
    using Link = std::function<bool(const std::string& from, const std::string& to)>;

    Rename rename; // empty: the plain rename
    Link link;     // empty: the plain hard link
    // Called before each change to the folder; tests end the process there. Empty in the programs.
    std::function<void()> beforeChange;

    void step() const
    {
        if (beforeChange)
            beforeChange();
    }

    bool renameFile(const std::string& from, const std::string& to) const
    {
        return rename ? rename(from, to) : std::rename(from.c_str(), to.c_str()) == 0;
    }

    bool linkFile(const std::string& from, const std::string& to) const
    {
        return link ? link(from, to) : ::link(from.c_str(), to.c_str()) == 0;
    }
};
