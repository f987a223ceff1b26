#include "updater/recovery/UpdateJournal.h"

#include "platform/pending_delete.h"
#include "updater/recovery/FolderSync.h"
#include "updater/recovery/PosixFiles.h"
#include "updater/recovery/StagingLeftovers.h"
#include "updater/recovery/UpdateFiles.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UpdateJournal {

namespace {

// A journal longer than this was not written by us.
constexpr std::size_t maximumSize = 64 << 20;

std::string journalPath(const std::string& folder)
{
    return folder + "/" + UpdateFiles::journal;
}

bool writeSynced(const std::string& folder, const std::string& text, int flags)
{
    const int file = open(journalPath(folder).c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | flags, 0644);
    if (file < 0)
        return false;
    bool written = writeAll(file, text.data(), text.size()) && fsync(file) == 0;
    written = close(file) == 0 && written;
    return written;
}

std::string readAll(const std::string& folder, bool& found)
{
    std::string text;
    const int file = open(journalPath(folder).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status;
    found = file >= 0 && fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    if (found) {
        char buffer[16384];
        ssize_t length;
        while (text.size() < maximumSize && (length = ::read(file, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(length));
    }
    if (file >= 0)
        close(file);
    return text;
}

std::string checksum(const std::string& text, std::size_t length)
{
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(length));
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lx", crc & 0xffffffffUL);
    return hex;
}

std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> parts(1);
    for (const char c : line) {
        if (c == '\t')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string parentOf(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// What our own installation writes: the staged copy beside the target, the target's set-aside name, nothing outside.
bool isSound(const Entry& entry)
{
    const std::string parent = parentOf(entry.target);
    return platform::isPlainRelativeName(entry.target) && entry.staged.compare(0, parent.size(), parent) == 0 &&
           isStagingName(entry.staged.c_str() + parent.size()) &&
           (entry.aside.empty() || entry.aside == entry.target + UpdateFiles::asideSuffix);
}

} // namespace

bool begin(const std::string& folder, const std::vector<std::string>& folders)
{
    std::string text;
    for (const std::string& made : folders)
        text += "folder\t" + made + "\n";
    return writeSynced(folder, text, O_CREAT | O_TRUNC) && syncFolder(folder);
}

bool recordRenames(const std::string& folder, const std::vector<Entry>& entries)
{
    bool found = false;
    std::string text = readAll(folder, found);
    if (!found)
        return false;
    const std::size_t start = text.size();
    for (const Entry& entry : entries)
        text += "entry\t" + entry.target + "\t" + entry.staged + "\t" + entry.aside + "\n";
    text += "renames\t" + checksum(text, text.size()) + "\n";
    return writeSynced(folder, text.substr(start), O_APPEND);
}

bool recordUndo(const std::string& folder)
{
    return writeSynced(folder, "undo\n", O_APPEND);
}

bool remove(const std::string& folder)
{
    return unlink(journalPath(folder).c_str()) == 0 && syncFolder(folder);
}

Contents read(const std::string& folder)
{
    Contents contents;
    const std::string text = readAll(folder, contents.found);
    std::vector<Entry> listed;
    bool sound = true;
    // Only whole lines count: one cut short by a kill was never synced.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::vector<std::string> parts = fields(text.substr(start, end - start));
        if (parts[0] == "folder" && parts.size() == 2 && platform::isPlainRelativeName(parts[1])) {
            contents.folders.push_back(parts[1]);
        } else if (parts[0] == "entry" && parts.size() == 4) {
            listed.push_back({parts[1], parts[2], parts[3]});
            sound = sound && isSound(listed.back());
        } else if (parts[0] == "renames" && parts.size() == 2 && !contents.renamesRecorded) {
            contents.renamesRecorded = sound && parts[1] == checksum(text, start);
            if (contents.renamesRecorded)
                contents.entries = listed;
        } else if (parts[0] == "undo" && parts.size() == 1) {
            contents.undoing = contents.renamesRecorded;
        }
    }
    return contents;
}

} // namespace UpdateJournal
