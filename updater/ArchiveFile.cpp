#include "updater/ArchiveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t bufferSize = 128 * 1024;

} // namespace

// One open archive: the file, its size, where minizip stands in it, and the part of it the buffer holds.
struct ArchiveFile::Stream
{
    int file = -1;
    std::uint64_t size = 0; // the archive is complete before it is read: it does not grow
    std::uint64_t* reads = nullptr;
    std::uint64_t position = 0;
    std::uint64_t bufferStart = 0;
    std::unique_ptr<char[]> buffer{new char[bufferSize]};
    std::size_t buffered = 0; // bytes of `buffer` that hold the file from `bufferStart`
    bool failed = false;

    // Reads up to `length` bytes at `offset` into `out`, retrying what the system cuts short.
    long long readFile(char* out, std::size_t length, std::uint64_t offset)
    {
        std::size_t done = 0;
        while (done < length) {
            ++*reads;
            const ssize_t count = pread(file, out + done, length - done, static_cast<off_t>(offset + done));
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                failed = true;
                return -1;
            }
            if (count == 0)
                break;
            done += static_cast<std::size_t>(count);
        }
        return static_cast<long long>(done);
    }

    bool holds(std::uint64_t at) const { return at >= bufferStart && at < bufferStart + buffered; }

    unsigned long read(char* out, unsigned long wanted)
    {
        unsigned long copied = 0;
        // minizip walks a damaged header's fields past the end a few bytes at a time: each such read answers at once.
        while (copied < wanted && position < size) {
            if (!holds(position)) {
                const std::size_t rest = wanted - copied;
                if (rest >= bufferSize) {
                    // Large reads (the entries' data) go past the buffer.
                    const long long count = readFile(out + copied, rest, position);
                    if (count <= 0)
                        break;
                    position += static_cast<std::uint64_t>(count);
                    copied += static_cast<unsigned long>(count);
                    continue;
                }
                const long long count = readFile(buffer.get(), bufferSize, position);
                buffered = static_cast<std::size_t>(std::max(count, 0LL));
                bufferStart = position;
                if (count <= 0)
                    break;
            }
            const std::size_t offset = static_cast<std::size_t>(position - bufferStart);
            const std::size_t length = std::min<std::size_t>(wanted - copied, buffered - offset);
            std::memcpy(out + copied, buffer.get() + offset, length);
            position += length;
            copied += static_cast<unsigned long>(length);
        }
        return copied;
    }

    long seek(std::uint64_t offset, int origin)
    {
        std::uint64_t base = 0;
        if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
            base = position;
        } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
            base = size;
        } else if (origin != ZLIB_FILEFUNC_SEEK_SET) {
            return -1;
        }
        position = base + offset;
        return 0;
    }
};

namespace {

using Stream = ArchiveFile::Stream;

} // namespace

voidpf ZCALLBACK ArchiveFile::openFile(voidpf opaque, const void* name, int mode)
{
    auto* archive = static_cast<ArchiveFile*>(opaque);
    if (!name || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    // Never waiting on a FIFO, and only a regular file: its size is what the reads rely on.
    const int file = archive->source >= 0 ? fcntl(archive->source, F_DUPFD_CLOEXEC, 0)
                                          : open(static_cast<const char*>(name), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status;
    if (file < 0 || fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (file >= 0)
            close(file);
        return nullptr;
    }
    auto* stream = new Stream;
    stream->file = file;
    stream->size = static_cast<std::uint64_t>(status.st_size);
    stream->reads = &archive->reads;
    return stream;
}

namespace {

uLong ZCALLBACK readFile(voidpf, voidpf stream, void* buffer, uLong size)
{
    return static_cast<Stream*>(stream)->read(static_cast<char*>(buffer), size);
}

uLong ZCALLBACK writeFile(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK tellFile(voidpf, voidpf stream)
{
    return static_cast<Stream*>(stream)->position;
}

long ZCALLBACK seekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    return static_cast<Stream*>(stream)->seek(offset, origin);
}

int ZCALLBACK closeFile(voidpf, voidpf stream)
{
    auto* open = static_cast<Stream*>(stream);
    const int result = close(open->file);
    delete open;
    return result;
}

int ZCALLBACK fileError(voidpf, voidpf stream)
{
    return static_cast<Stream*>(stream)->failed ? 1 : 0;
}

} // namespace

ArchiveFile::ArchiveFile()
{
    table.zopen64_file = &ArchiveFile::openFile;
    table.zread_file = readFile;
    table.zwrite_file = writeFile;
    table.ztell64_file = tellFile;
    table.zseek64_file = seekFile;
    table.zclose_file = closeFile;
    table.zerror_file = fileError;
    table.opaque = this;
}

ArchiveFile::~ArchiveFile() = default;

bool archiveCutShort(int descriptor)
{
    struct stat status;
    if (fstat(descriptor, &status) != 0 || status.st_size < 4)
        return false;
    const std::string localHeader("PK\x03\x04", 4);
    char start[4];
    if (pread(descriptor, start, sizeof start, 0) != static_cast<ssize_t>(sizeof start) ||
        std::string(start, sizeof start) != localHeader)
        return false;
    // The end record is 22 bytes and a comment of at most 64 KiB, the last thing in the file.
    const off_t tail = std::min<off_t>(status.st_size, 22 + 0xffff);
    std::string end(static_cast<std::size_t>(tail), '\0');
    if (pread(descriptor, end.data(), end.size(), status.st_size - tail) != static_cast<ssize_t>(end.size()))
        return false;
    // Whole: an end record whose comment ends the file.
    if (end.size() < 22)
        return true;
    for (std::size_t at = end.size() - 22;; --at) {
        const auto comment = static_cast<std::size_t>(static_cast<unsigned char>(end[at + 20]) |
                                                      static_cast<unsigned char>(end[at + 21]) << 8);
        if (end.compare(at, 4, "PK\x05\x06", 4) == 0 && at + 22 + comment == end.size())
            return false;
        if (at == 0)
            break;
    }
    return true;
}
