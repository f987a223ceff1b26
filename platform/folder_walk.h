#pragma once

#include <string>
#include <vector>

// Names inside a folder the program owns, reached from the folder's descriptor one component at a time without
// following a link, so that a link placed in the folder cannot carry a change outside it.
namespace platform {

// An open descriptor, closed with its owner.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd(other.fd) { other.fd = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;

    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    // The descriptor, no longer closed with its owner.
    int release()
    {
        const int released = fd;
        fd = -1;
        return released;
    }

private:
    int fd;
};

// A name below a folder as far as the walk came.
struct ReachedName
{
    enum class Way {
        open,    // every folder on the way is there: `parent` holds the last component
        missing, // a folder on the way is missing, so the name is too
        barred,  // a link or something other than a folder is on the way, or the name is not a plain relative one
    };
    Way way = Way::barred;
    FileDescriptor parent;
    std::string last;
    std::string barredAt; // for a barred way: the part of the name that bars it (empty when the name itself does)
    bool barredByLink = false;
};

// Walks to `relative` (a plain relative name: "/" between components, none empty, "." or "..") below the open
// folder `folder`, opening each folder on the way without following a link.
ReachedName reachName(int folder, const std::string& relative);

// The same, making each missing folder on the way (mode 0755 whatever the umask, where the file system keeps modes);
// `made` gets the names of those it made, relative to `folder`, from the top down.
ReachedName reachMakingFolders(int folder, const std::string& relative, std::vector<std::string>& made);
// The same for a folder: `relative` and every folder on its way made where missing; `parent` holds the folder itself.
ReachedName makeFolders(int folder, const std::string& relative, std::vector<std::string>& made);
// The folder `relative` itself, made nowhere: `parent` holds it.
ReachedName reachFolder(int folder, const std::string& relative);

// The file type (S_IFMT bits) of `relative` below `folder`, a link counted as itself; 0 when the name is missing or
// its way is barred.
unsigned typeBelow(int folder, const std::string& relative);

// Whether a failed change of permission bits (errno `error`) means only that the file system keeps none (FAT through
// FUSE answers ENOSYS, a FAT mount EPERM): the mode it gives stands.
bool modesNotKept(int error);

} // namespace platform
