#pragma once

#include <string>

// An exclusive lock on the installation folder, held while an installation stages and renames and while a start
// recovers an interrupted one, so that neither touches the other's files. The system drops it when its holder ends,
// killed or not.
class FolderLock
{
public:
    enum class Wait { no, yes };

    FolderLock(const std::string& folder, Wait wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return isHeld; }

private:
    int fd = -1;
    bool isHeld = false;
};
