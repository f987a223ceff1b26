#pragma once

#include <ioapi.h>

#include <cstdint>

// The archive file as minizip reads it: read-only, through one buffer. minizip reads the headers a few bytes at a
// time and seeks past each part of an extra field; served from the buffer, an entry's extra field of 64 KiB costs one
// read of the file instead of thousands.
class ArchiveFile
{
public:
    ArchiveFile();
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    // The functions to hand to unzOpen2_64; they stay valid as long as this object.
    zlib_filefunc64_def* functions() { return &table; }

    // How many reads of the file minizip's reads have cost so far.
    std::uint64_t fileReads() const { return reads; }

    // From now on the archive is read from a copy of the open file `descriptor`, whatever name minizip opens; -1 opens
    // the name again.
    void readFrom(int descriptor) { source = descriptor; }

    struct Stream;

private:
    static voidpf ZCALLBACK openFile(voidpf opaque, const void* name, int mode);

    zlib_filefunc64_def table{};
    std::uint64_t reads = 0;
    int source = -1;
};

// Whether the open file `descriptor` begins as a zip archive does (a local entry's header) but ends before the record
// that closes every archive: a download cut short. Anything else (a whole archive, an error page) is not.
bool archiveCutShort(int descriptor);
