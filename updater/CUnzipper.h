#pragma once

#include "updater/ArchiveFile.h"

#include <unzip.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The current entry of an archive as the archive stores it.
struct UnzipEntryInfo
{
    // Longer stored names do not fit and are never used cut short.
    static constexpr std::size_t nameBufferSize = 260;

    // The stored name, every "\" read as "/"; a folder's name ends with "/". Holds every stored byte (a NUL among
    // them) up to the buffer's size.
    std::string name;
    std::uint32_t storedNameLength = 0;

    std::uint32_t versionMadeBy = 0;
    std::uint32_t versionNeeded = 0;
    std::uint32_t flags = 0;
    std::uint32_t compressionMethod = 0;
    std::uint32_t dosDateTime = 0; // MS-DOS local time: date in the high 16 bits, time in the low 16 bits
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint32_t internalAttributes = 0;
    std::uint32_t externalAttributes = 0;

    bool isFolder = false; // the MS-DOS folder attribute, or a name ending with "/"

    // The Unix file type and mode bits when the archive was made on Unix and stores them, else 0.
    std::uint32_t unixMode() const;
    bool isSymbolicLink() const;
    bool isEncrypted() const { return (flags & 1) != 0; }
};

// Reads a ZIP archive entry by entry and writes entries below the archive's own folder. Every operation reports
// failure by returning false and shows nothing.
class CUnzipper
{
public:
    explicit CUnzipper(const std::string& archivePath);
    // The archive read from a copy of the open file `descriptor`, which `archivePath` names: its folder is the output
    // folder, but what has that name now is never read.
    CUnzipper(const std::string& archivePath, int descriptor);
    virtual ~CUnzipper();
    CUnzipper(const CUnzipper&) = delete;
    CUnzipper& operator=(const CUnzipper&) = delete;

    bool OpenArchive(const std::string& archivePath);
    void CloseArchive();

    bool GoToFirstEntry();
    bool GoToNextEntry();
    // After GoToNextEntry returned false: whether it stopped at the end of a sound directory, not at a damaged one.
    bool ReachedEnd() const { return reachedEnd; }

    bool GetEntryInfo(UnzipEntryInfo& info);

    // Reads the current entry to its end and checks its length and CRC; writes nothing.
    bool VerifyCurrentEntry();

    // Writes the current entry below the output folder, keeping its relative path. A file goes into a temporary file
    // beside its target and takes the target's name only once read completely with a matching CRC, so a failed
    // attempt leaves the target as it was. Its mode: the entry's Unix mode, else `replacedMode` (the mode of the
    // file it replaces), else the target's current mode, else 0644; always masked with 0755. The entry's name must be
    // acceptable (EntryName.h) and no link may be on its way inside the output folder.
    bool ExtractCurrentEntry(std::optional<std::uint32_t> replacedMode = std::nullopt);

    // An entry written out but not yet in place: a file's temporary copy beside its target (read completely, CRC
    // checked, mode and time set), or for a folder entry its folder and no temporary.
    struct StagedEntry
    {
        std::string target;
        std::string temporary;
    };
    // The first half of ExtractCurrentEntry: everything but the final rename. Every folder on the way is opened, or
    // made, one at a time without following a link. Folders it had to create are appended to `createdFolders`, top
    // down, so that they can be removed again; a failure leaves no temporary behind. Where the file system keeps no
    // permission bits, the mode it gives stands.
    bool StageCurrentEntry(StagedEntry& staged, std::vector<std::string>& createdFolders,
                           std::optional<std::uint32_t> replacedMode = std::nullopt);

    // Every write of extracted data goes through `writer` (all of `length` bytes to the open `file`, false on
    // failure); an empty one restores the plain write.
    using Writer = std::function<bool(int file, const char* data, std::size_t length)>;
    void SetWriter(Writer writer);
    // Every change of a written file's permission bits goes through `change` (false on failure, errno telling
    // why); an empty one restores the plain fchmod.
    using ModeChange = std::function<bool(int file, std::uint32_t mode)>;
    void SetModeChange(ModeChange change);

    // Why the last StageCurrentEntry failed, in the system's words; empty when it did not, or the reason is not the
    // system's (a damaged entry, a name refused).
    const std::string& LastError() const { return lastError; }
    // The same as errno; 0 with an empty reason.
    int LastErrorCode() const { return lastErrorCode; }

    // How many reads of the archive file everything so far has cost.
    std::uint64_t FileReads() const { return file.fileReads(); }

    // The folder of the archive, ending with "/"; empty while no archive is open.
    const std::string& OutputFolder() const { return outputFolder; }

    // Creates a folder and the folders above it that are missing, from the top down, each with mode 0755. False when
    // a file takes a needed place.
    static bool EnsureFolder(const std::string& path, std::vector<std::string>* created = nullptr);
    static bool EnsureParentFolder(const std::string& filePath);
    // Sets the file's modification time to the MS-DOS local time; its access time is kept.
    static bool ApplyEntryTime(const std::string& filePath, std::uint32_t dosDateTime);

private:
    template <typename Sink> bool readCurrentEntry(const UnzipEntryInfo& info, Sink&& sink);
    bool stageFile(const UnzipEntryInfo& info, int parent, StagedEntry& staged,
                   std::optional<std::uint32_t> replacedMode);
    void failedWith(int error);

    ArchiveFile file;
    Writer writer;
    ModeChange changeMode;
    std::string lastError;
    int lastErrorCode = 0;
    unzFile archive = nullptr;
    std::string outputFolder;
    bool reachedEnd = false;
};
