#pragma once

#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

// Update archives for the tests, written with minizip's own writer; what the writer refuses to write (a NUL in a
// name, a wrong CRC) is made by patching the bytes of a built archive.
namespace ZipBuilder {

// 2021-03-04 05:06:08, local time, in MS-DOS form.
constexpr std::uint32_t defaultDosDateTime = ((41u << 9 | 3u << 5 | 4u) << 16) | (5u << 11 | 6u << 5 | 4u);

struct Entry
{
    std::string name;
    std::string content;
    // File type and mode bits as Unix stores them (S_IFREG | 0755, S_IFLNK | 0777); 0: an entry without a Unix mode.
    std::uint32_t unixMode = 0;
    bool folder = false;
    bool stored = false; // not compressed: the content stands as it is among the archive's bytes
    std::string password;
    std::uint32_t dosDateTime = defaultDosDateTime;
    std::string extraField; // the same in the local and the central header
};

inline Entry file(const std::string& name, const std::string& content, std::uint32_t unixMode = 0)
{
    Entry entry;
    entry.name = name;
    entry.content = content;
    entry.unixMode = unixMode;
    return entry;
}

inline Entry folder(const std::string& name)
{
    Entry entry = file(name, "");
    entry.folder = true;
    return entry;
}

inline Entry storedFile(const std::string& name, const std::string& content)
{
    Entry entry = file(name, content);
    entry.stored = true;
    return entry;
}

inline Entry symbolicLink(const std::string& name, const std::string& target)
{
    return file(name, target, S_IFLNK | 0777);
}

inline Entry encryptedFile(const std::string& name, const std::string& content, const std::string& password)
{
    Entry entry = file(name, content);
    entry.password = password;
    return entry;
}

// Writes the archive; false when the writer refused something.
inline bool write(const std::string& path, const std::vector<Entry>& entries)
{
    zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!archive)
        return false;
    bool written = true;
    for (const Entry& entry : entries) {
        zip_fileinfo info{};
        info.dosDate = entry.dosDateTime;
        info.external_fa = (entry.unixMode << 16) | (entry.folder ? 0x10u : 0u);
        // Version made by: host 3 (Unix) when a mode is stored, else MS-DOS; version 2.0.
        const uLong versionMadeBy = entry.unixMode ? (3u << 8 | 20u) : 20u;
        const uLong crc =
            crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()), static_cast<uInt>(entry.content.size()));
        written =
            written && zipOpenNewFileInZip4(
                           archive, entry.name.c_str(), &info, entry.extraField.data(),
                           static_cast<uInt>(entry.extraField.size()), entry.extraField.data(),
                           static_cast<uInt>(entry.extraField.size()), nullptr, entry.stored ? 0 : Z_DEFLATED,
                           entry.stored ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                           entry.password.empty() ? nullptr : entry.password.c_str(), crc, versionMadeBy, 0) == ZIP_OK;
        written = written && zipWriteInFileInZip(archive, entry.content.data(),
                                                 static_cast<unsigned>(entry.content.size())) == ZIP_OK;
        written = written && zipCloseFileInZip(archive) == ZIP_OK;
    }
    return zipClose(archive, nullptr) == ZIP_OK && written;
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Replaces every occurrence of `from` by `to` (of the same length) in the file; how many there were.
inline int patch(const std::string& path, const std::string& from, const std::string& to)
{
    std::string bytes = readBytes(path);
    int count = 0;
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + from.size())) {
        bytes.replace(at, from.size(), to);
        ++count;
    }
    writeBytes(path, bytes);
    return count;
}

// Overwrites the middle of the first entry's compressed data.
inline void damageFirstEntryData(const std::string& path)
{
    std::string bytes = readBytes(path);
    const auto field = [&bytes](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    const std::size_t compressedSize = field(18) | field(20) << 16;
    const std::size_t dataStart = 30 + field(26) + field(28);
    for (std::size_t i = 0; i < 64 && i < compressedSize / 2; ++i)
        bytes[dataStart + compressedSize / 4 + i] = static_cast<char>(0xff);
    writeBytes(path, bytes);
}

// Text that deflate cannot squeeze into a few bytes.
inline std::string noisyText(std::size_t length)
{
    std::string text;
    std::uint32_t state = 12345;
    while (text.size() < length) {
        state = state * 1103515245u + 12345u;
        text += static_cast<char>('a' + (state >> 16) % 26);
    }
    return text;
}

} // namespace ZipBuilder
