/*
 * Walks a ZIP archive through minizip and writes its entries below the archive's own folder.
 * Opening sets the archive handle and the output folder; the GoTo calls choose the current entry,
 * on which reading, verifying and extracting then work. Extraction reads the entry's record, has
 * entryProblem judge it, reaches the parent folder as a descriptor and streams the data into a
 * temporary file there. The rename to the target comes last, in ExtractCurrentEntry or left to the
 * caller of StageCurrentEntry. Verifying and extracting share readCurrentEntry, so both apply the
 * same length and CRC checks.
 */
#include "updater/CUnzipper.h"

#include "platform/folder_walk.h"
#include "platform/own_file.h"
#include "updater/EntryName.h"
#include "updater/recovery/UpdateFiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::uint32_t msDosFolderAttribute = 0x10;
constexpr std::uint32_t unixHost = 3; // the "version made by" host of archives made on Unix
constexpr int copyBufferSize = 2048;
constexpr std::uint32_t defaultFileMode = 0644;
// Never setuid, setgid or sticky, never writable by group or others.
constexpr std::uint32_t permittedModeBits = 0755;

// "/opt/app/docs/" becomes "/opt/app/docs"; the root "/" stays as it is, because the last
// character is never removed.
std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// 0 stands for "no mode known": nothing there, or something other than a regular file. A link is
// not followed, so the mode of what it points to is not taken over.
std::uint32_t currentMode(int parent, const std::string& name)
{
    struct stat status;
    if (fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    return 0;
}

// The MS-DOS local time as the system's time; false when it is no valid time.
bool entryTime(std::uint32_t dosDateTime, timespec& time)
{
    // 0x586F6DAF splits into date 0x586F (year 44, month 3, day 15) and clock 0x6DAF (13 h, 45
    // min, 15 two-second steps): 2024-03-15 13:45:30.
    const std::uint32_t date = dosDateTime >> 16;
    const std::uint32_t clock = dosDateTime & 0xffff;
    const int day = static_cast<int>(date & 0x1f);
    const int month = static_cast<int>((date >> 5) & 0x0f);
    const int hour = static_cast<int>(clock >> 11);
    const int minute = static_cast<int>((clock >> 5) & 0x3f);
    const int twoSeconds = static_cast<int>(clock & 0x1f);
    if (day < 1 || month < 1 || month > 12 || hour > 23 || minute > 59 || twoSeconds > 29)
        return false;
    std::tm local{};
    // The stored year counts from 1980 and tm_year from 1900, so 44 becomes 124.
    local.tm_year = static_cast<int>(date >> 9) + 80;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = twoSeconds * 2;
    // Leaves it to mktime to find out whether daylight saving time applied on that date.
    local.tm_isdst = -1;
    const std::time_t utc = std::mktime(&local);
    // mktime turns a day the month does not have into one of the next month: 31 April comes back
    // as 1 May, and the changed day gives it away.
    if (utc == static_cast<std::time_t>(-1) || local.tm_mday != day)
        return false;
    time = {utc, 0};
    return true;
}

} // namespace

std::uint32_t UnzipEntryInfo::unixMode() const
{
    // The high byte of the version names the host, the low byte the version itself: 0x031E is host
    // 3. The mode then sits in the upper half of the attributes: 0x81A40000 gives 0x81A4, a
    // regular file with mode 0644.
    return (versionMadeBy >> 8) == unixHost ? externalAttributes >> 16 : 0;
}

bool UnzipEntryInfo::isSymbolicLink() const
{
    return (unixMode() & S_IFMT) == S_IFLNK;
}

// A failed opening is not reported here: the handle stays null, and the calls that need an archive
// return false.
CUnzipper::CUnzipper(const std::string& archivePath)
{
    OpenArchive(archivePath);
}

CUnzipper::CUnzipper(const std::string& archivePath, int descriptor)
{
    // Must come before OpenArchive: the source is looked up at the moment minizip opens the file.
    // It also stays in force for later OpenArchive calls on this object.
    file.readFrom(descriptor);
    OpenArchive(archivePath);
}

CUnzipper::~CUnzipper()
{
    CloseArchive();
}

bool CUnzipper::OpenArchive(const std::string& archivePath)
{
    // Closing first means that a failed opening leaves no archive and an empty output folder, not
    // those of the archive before.
    CloseArchive();
    if (archivePath.empty())
        return false;
    std::error_code error;
    // Made absolute so that the output folder keeps its meaning if the working directory changes
    // later.
    const std::filesystem::path full = std::filesystem::absolute(archivePath, error);
    if (error || full.native().size() >= PATH_MAX)
        return false;
    archive = unzOpen2_64(full.c_str(), file.functions());
    if (!archive)
        return false;
    outputFolder = full.parent_path().string();
    if (outputFolder.empty() || outputFolder.back() != '/')
        outputFolder += '/';
    return true;
}

void CUnzipper::CloseArchive()
{
    // With the handle set to null afterwards, closing twice does no harm; the destructor and
    // OpenArchive rely on that.
    if (archive) {
        unzCloseCurrentFile(archive);
        unzClose(archive);
    }
    archive = nullptr;
    outputFolder.clear();
    reachedEnd = false;
}

bool CUnzipper::GoToFirstEntry()
{
    reachedEnd = false;
    return archive && unzGoToFirstFile(archive) == UNZ_OK;
}

bool CUnzipper::GoToNextEntry()
{
    if (!archive)
        return false;
    const int result = unzGoToNextFile(archive);
    reachedEnd = result == UNZ_END_OF_LIST_OF_FILE;
    return result == UNZ_OK;
}

bool CUnzipper::GetEntryInfo(UnzipEntryInfo& info)
{
    info = UnzipEntryInfo();
    if (!archive)
        return false;
    unz_file_info stored{};
    char name[UnzipEntryInfo::nameBufferSize];
    char comment[255];
    if (unzGetCurrentFileInfo(archive, &stored, name, sizeof name, nullptr, 0, comment, sizeof comment) != UNZ_OK)
        return false;
    info.storedNameLength = static_cast<std::uint32_t>(stored.size_filename);
    // minizip reports the full stored length even when the buffer took less. A name of 300 bytes
    // gives 260 bytes here and a storedNameLength of 300, by which entryProblem refuses it.
    // Copying by length instead of up to a NUL keeps an embedded NUL visible to that check.
    info.name.assign(name, std::min<std::size_t>(stored.size_filename, sizeof name));
    // Has to precede the test for a final slash, so that "docs\" counts as a folder too.
    std::replace(info.name.begin(), info.name.end(), '\\', '/');
    info.versionMadeBy = static_cast<std::uint32_t>(stored.version);
    info.versionNeeded = static_cast<std::uint32_t>(stored.version_needed);
    info.flags = static_cast<std::uint32_t>(stored.flag);
    info.compressionMethod = static_cast<std::uint32_t>(stored.compression_method);
    info.dosDateTime = static_cast<std::uint32_t>(stored.dosDate);
    info.crc = static_cast<std::uint32_t>(stored.crc);
    info.compressedSize = static_cast<std::uint32_t>(stored.compressed_size);
    info.uncompressedSize = static_cast<std::uint32_t>(stored.uncompressed_size);
    info.internalAttributes = static_cast<std::uint32_t>(stored.internal_fa);
    info.externalAttributes = static_cast<std::uint32_t>(stored.external_fa);
    const bool endsWithSlash = !info.name.empty() && info.name.back() == '/';
    info.isFolder = (info.externalAttributes & msDosFolderAttribute) != 0 || endsWithSlash;
    // "docs" with the folder attribute becomes "docs/". Code that strips a folder's last character
    // depends on this; an empty name stays empty and is refused by entryProblem.
    if (info.isFolder && !info.name.empty() && !endsWithSlash)
        info.name += '/';
    return true;
}

// Hands the entry's data to `sink` in order, in pieces of at most copyBufferSize bytes; a sink
// returning false ends the reading, and the entry counts as failed. The entry is closed again on
// either way out of the loop.
template <typename Sink> bool CUnzipper::readCurrentEntry(const UnzipEntryInfo& info, Sink&& sink)
{
    if (!archive || unzOpenCurrentFile(archive) != UNZ_OK)
        return false;
    char buffer[copyBufferSize];
    std::uint64_t total = 0;
    bool complete = false;
    for (;;) {
        const int count = unzReadCurrentFile(archive, buffer, sizeof buffer);
        if (count == 0) {
            complete = true;
            break;
        }
        if (count < 0 || !sink(buffer, static_cast<std::size_t>(count)))
            break;
        total += static_cast<std::uint64_t>(count);
    }
    // The CRC is compared only once everything has been read; a stream that ends early is caught by its length.
    const bool crcMatches = unzCloseCurrentFile(archive) == UNZ_OK;
    return complete && crcMatches && total == info.uncompressedSize;
}

bool CUnzipper::VerifyCurrentEntry()
{
    UnzipEntryInfo info;
    // The sink accepts and drops every piece, so the entry is fully decompressed just for its
    // checks.
    return GetEntryInfo(info) && readCurrentEntry(info, [](const char*, std::size_t) { return true; });
}

void CUnzipper::SetWriter(Writer replacement)
{
    writer = std::move(replacement);
}

void CUnzipper::SetModeChange(ModeChange replacement)
{
    changeMode = std::move(replacement);
}

bool CUnzipper::ExtractCurrentEntry(std::optional<std::uint32_t> replacedMode)
{
    StagedEntry staged;
    std::vector<std::string> createdFolders;
    if (!StageCurrentEntry(staged, createdFolders, replacedMode))
        return false;
    // A folder entry has no temporary and is already in place. If the rename fails, the temporary
    // goes but folders made on the way stay.
    if (staged.temporary.empty() || rename(staged.temporary.c_str(), staged.target.c_str()) == 0)
        return true;
    unlink(staged.temporary.c_str());
    return false;
}

void CUnzipper::failedWith(int error)
{
    lastErrorCode = error;
    lastError = std::strerror(error);
}

bool CUnzipper::StageCurrentEntry(StagedEntry& staged, std::vector<std::string>& createdFolders,
                                  std::optional<std::uint32_t> replacedMode)
{
    staged = StagedEntry();
    // Cleared before the first possible failure, so that a refusal without a system error does not
    // show the reason of an earlier call.
    lastError.clear();
    lastErrorCode = 0;
    if (!archive || !EnsureFolder(outputFolder))
        return false;
    UnzipEntryInfo info;
    // The name must pass here before it is joined to a path or used to make folders.
    if (!GetEntryInfo(info) || !entryProblem(info, outputFolder).empty())
        return false;
    staged.target = withoutTrailingSlash(outputFolder + info.name);
    const platform::FileDescriptor root(open(outputFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Every folder on the way opened, or made, without following a link: nothing is written outside the folder.
    std::vector<std::string> made;
    // A folder entry is made whole, under its name without the slash; for a file just the folders
    // above it are made, and the parent reached is where stageFile works.
    const platform::ReachedName reached = !root.valid()   ? platform::ReachedName()
                                          : info.isFolder ? platform::makeFolders(root.get(), bareName(info), made)
                                                          : platform::reachMakingFolders(root.get(), info.name, made);
    // Passed on before the outcome is checked, so that the caller can also remove folders made
    // ahead of a failure.
    for (const std::string& folder : made)
        createdFolders.push_back(outputFolder + folder);
    if (reached.way != platform::ReachedName::Way::open) {
        failedWith(errno);
        return false;
    }
    return info.isFolder || stageFile(info, reached.parent.get(), staged, replacedMode);
}

bool CUnzipper::stageFile(const UnzipEntryInfo& info, int parent, StagedEntry& staged,
                          std::optional<std::uint32_t> replacedMode)
{
    const std::size_t slash = staged.target.rfind('/');
    // 0 means "not known" at each step, so the next source is asked. The mask then applies to
    // whichever was found: 04775 becomes 0755, and 0666 becomes 0644.
    std::uint32_t mode = info.unixMode() & 07777;
    if (mode == 0)
        mode = replacedMode.value_or(0);
    if (mode == 0)
        mode = currentMode(parent, staged.target.substr(slash + 1));
    if (mode == 0)
        mode = defaultFileMode;
    mode &= permittedModeBits;

    // Beside the target, so that the final rename stays within one file system and replaces the name at once. Made
    // with its mode, which the umask of whoever started the Updater must not cut: where a change of the mode is
    // refused, the one it was made with stands.
    std::string temporary;
    const mode_t umaskBefore = umask(0);
    platform::FileDescriptor staging = platform::createTemporaryFile(parent, temporary, mode);
    // Kept across the umask call so that the reason reported is that of the creation.
    const int creationError = errno;
    umask(umaskBefore);
    errno = creationError;
    if (!staging.valid()) {
        failedWith(errno);
        return false;
    }
    const int output = staging.get();
    // If this is still 0 after a failure, as with a plain CRC mismatch, the system gave no reason
    // and none is recorded.
    errno = 0;
    bool written = readCurrentEntry(info, [this, output](const char* data, std::size_t length) {
        return writer ? writer(output, data, length) : platform::writeAll(output, data, length);
    });
    // Only to make it exact where the umask took bits off.
    if (written && !(changeMode ? changeMode(output, mode) : fchmod(output, mode) == 0))
        written = platform::modesNotKept(errno);
    // The data reaches the disk before the file can be renamed, so that a crash does not leave the
    // target's name on unwritten content.
    written = written && fsync(output) == 0;
    if (!written && errno != 0)
        failedWith(errno);
    // close stands first in the condition so that it runs after a failed write too; its own
    // failure also fails the entry.
    written = close(staging.release()) == 0 && written;
    if (!written) {
        unlinkat(parent, temporary.c_str(), 0);
        return false;
    }
    timespec modified;
    // Set after the last write, which would change the time again. An invalid time, or one that
    // cannot be set, does not fail the entry.
    if (entryTime(info.dosDateTime, modified)) {
        const timespec times[2] = {{0, UTIME_OMIT}, modified};
        utimensat(parent, temporary.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
    staged.temporary = staged.target.substr(0, slash + 1) + temporary;
    return true;
}

bool CUnzipper::EnsureFolder(const std::string& path, std::vector<std::string>* created)
{
    if (path.empty())
        return false;
    struct stat status;
    if (stat(path.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode);
    // Works by recursion: "/a/b/" first asks for "/a/b", which asks for "/a", and each is made on
    // the way back.
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !EnsureFolder(path.substr(0, slash), created))
        return false;
    // A path ending with "/" has been created as its own parent just now.
    if (path.back() == '/')
        return true;
    // Someone else may have made the folder since the first stat. That is accepted, but not listed
    // in `created`, as it is not ours to remove.
    if (mkdir(path.c_str(), 0755) != 0)
        return errno == EEXIST && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    if (created)
        created->push_back(path);
    // The creator's umask must not take the rights of the user who runs the program.
    return chmod(path.c_str(), 0755) == 0;
}

bool CUnzipper::EnsureParentFolder(const std::string& filePath)
{
    // "/tool" has the root as its parent; a bare "tool" names no parent and is refused.
    const std::size_t slash = filePath.rfind('/');
    if (slash == std::string::npos)
        return false;
    return EnsureFolder(slash == 0 ? std::string("/") : filePath.substr(0, slash));
}

bool CUnzipper::ApplyEntryTime(const std::string& filePath, std::uint32_t dosDateTime)
{
    timespec modified;
    if (!entryTime(dosDateTime, modified))
        return false;
    // Linux keeps no settable creation time; the access time stays as it is.
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    // Follows a link, unlike the time set on a staged file.
    return utimensat(AT_FDCWD, filePath.c_str(), times, 0) == 0;
}
