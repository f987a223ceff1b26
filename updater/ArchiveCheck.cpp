#include "updater/ArchiveCheck.h"

#include "updater/EntryName.h"

#include <sys/stat.h>

namespace {

// The first part of the entry's path that is a symbolic link in the folder now: the entry's folders, and for a
// folder entry the folder itself. Empty when there is none.
std::string linkOnTheWay(const std::string& folder, const UnzipEntryInfo& info)
{
    const std::string& name = info.name;
    for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        const std::string part = name.substr(0, slash);
        struct stat status;
        if (lstat((folder + part).c_str(), &status) == 0 && S_ISLNK(status.st_mode))
            return part;
    }
    return {};
}

std::optional<ArchiveRefusal> checkEntry(CUnzipper& archive, const UnzipEntryInfo& info)
{
    const std::string entry = printableEntryName(info);
    const std::string problem = entryProblem(info, archive.OutputFolder());
    if (!problem.empty())
        return ArchiveRefusal{entry, problem};
    const std::string link = linkOnTheWay(archive.OutputFolder(), info);
    if (!link.empty())
        return ArchiveRefusal{entry, "lies below the symbolic link \"" + link + "\" in the installation folder"};
    if (!archive.VerifyCurrentEntry())
        return ArchiveRefusal{entry, "is damaged: it cannot be read completely or its CRC does not match"};
    return std::nullopt;
}

} // namespace

std::optional<ArchiveRefusal> checkArchive(CUnzipper& archive)
{
    if (!archive.GoToFirstEntry())
        return ArchiveRefusal{"", "the archive holds no entry that can be read"};
    std::optional<ArchiveRefusal> refusal;
    std::string last;
    int number = 0;
    do {
        ++number;
        UnzipEntryInfo info;
        if (!archive.GetEntryInfo(info)) {
            refusal = ArchiveRefusal{"number " + std::to_string(number), "cannot be read"};
            break;
        }
        refusal = checkEntry(archive, info);
        last = printableEntryName(info);
    } while (!refusal && archive.GoToNextEntry());
    if (!refusal && !archive.ReachedEnd())
        refusal = ArchiveRefusal{last, "is followed by a damaged archive directory"};
    archive.GoToFirstEntry();
    return refusal;
}
