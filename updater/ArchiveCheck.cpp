#include "updater/ArchiveCheck.h"

#include "updater/EntryName.h"
#include "updater/recovery/SetAside.h"

#include <map>
#include <set>
#include <vector>
#include <sys/stat.h>

namespace {

// What lies in the folder now at `part` of an entry's path, links not followed; 0 when nothing does.
mode_t typeInFolder(const std::string& folder, const std::string& part)
{
    struct stat status;
    return lstat((folder + part).c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// Every name the entry takes in the folder: the folders on its way and its own.
std::vector<std::string> namesUsed(const UnzipEntryInfo& info)
{
    std::vector<std::string> names = foldersOnTheWay(info);
    names.push_back(bareName(info));
    return names;
}

// Where the entry's path meets the installation folder as it is now: a link on the way, a file where a folder is
// needed, a folder where the file goes, or a file where the folder goes. Empty when nothing is in the way.
std::string obstacleInFolder(const std::string& folder, const UnzipEntryInfo& info)
{
    for (const std::string& part : foldersOnTheWay(info)) {
        const mode_t type = typeInFolder(folder, part);
        if (type == S_IFLNK)
            return "lies below the symbolic link \"" + part + "\" in the installation folder";
        if (type != 0 && type != S_IFDIR)
            return "lies below \"" + part + "\", which is a file in the installation folder";
    }
    const std::string bare = bareName(info);
    for (const std::string& name : namesUsed(info)) {
        const std::string replaced = setAsideFrom(name);
        const mode_t replacedType = replaced.empty() ? 0 : typeInFolder(folder, replaced);
        if (replacedType != 0 && replacedType != S_IFDIR)
            return "uses \"" + name + "\", the name \"" + replaced +
                   "\" in the installation folder is set aside under when it is replaced";
    }
    const mode_t type = typeInFolder(folder, bare);
    if (info.isFolder && type == S_IFLNK)
        return "lies below the symbolic link \"" + bare + "\" in the installation folder";
    if (info.isFolder && type != 0 && type != S_IFDIR)
        return "is a folder, but \"" + bare + "\" is a file in the installation folder";
    if (!info.isFolder && type == S_IFDIR)
        return "would replace the folder \"" + bare + "\" in the installation folder";
    return {};
}

// The names the archive has used so far, as files and as folders; a name may be only one of them, and a file only
// once, or the installation could not be done as one whole.
class NamesInArchive
{
public:
    std::string add(const UnzipEntryInfo& info)
    {
        for (const std::string& part : foldersOnTheWay(info)) {
            if (files.count(part))
                return "lies below \"" + part + "\", which the archive also holds as a file";
            folders.insert(part);
        }
        const std::string bare = bareName(info);
        if (info.isFolder) {
            if (files.count(bare))
                return "is a folder, but the archive also holds \"" + bare + "\" as a file";
            folders.insert(bare);
            return asideClash(info);
        }
        if (folders.count(bare))
            return "is a file, but the archive also holds \"" + bare + "\" as a folder";
        if (!files.insert(bare).second)
            return "appears twice in the archive";
        const auto aside = asideNamesUsed.find(bare);
        if (aside != asideNamesUsed.end())
            return "is set aside under \"" + aside->second + "\" when it is replaced, a name the archive also uses";
        return asideClash(info);
    }

private:
    // A name the entry uses that a file of the archive is set aside under while it is replaced: the two would meet,
    // and the put-back could not tell them apart.
    std::string asideClash(const UnzipEntryInfo& info)
    {
        for (const std::string& name : namesUsed(info)) {
            const std::string replaced = setAsideFrom(name);
            if (replaced.empty())
                continue;
            if (files.count(replaced))
                return "uses \"" + name + "\", the name \"" + replaced +
                       "\" is set aside under while the archive replaces it";
            asideNamesUsed.emplace(replaced, name);
        }
        return {};
    }

    std::set<std::string> files;
    std::set<std::string> folders;
    std::map<std::string, std::string> asideNamesUsed; // the file set aside → the name the archive uses for its copy
};

std::optional<ArchiveRefusal> checkEntry(CUnzipper& archive, const UnzipEntryInfo& info, NamesInArchive& names)
{
    const std::string entry = printableEntryName(info);
    std::string problem = entryProblem(info, archive.OutputFolder());
    if (problem.empty())
        problem = names.add(info);
    if (problem.empty())
        problem = obstacleInFolder(archive.OutputFolder(), info);
    if (!problem.empty())
        return ArchiveRefusal{entry, problem};
    if (!archive.VerifyCurrentEntry())
        return ArchiveRefusal{entry, "is damaged: it cannot be read completely or its CRC does not match"};
    return std::nullopt;
}

} // namespace

std::optional<ArchiveRefusal> checkArchive(CUnzipper& archive, const std::function<bool()>& goOn)
{
    if (!archive.GoToFirstEntry())
        return ArchiveRefusal{"", "the archive holds no entry that can be read"};
    std::optional<ArchiveRefusal> refusal;
    NamesInArchive names;
    std::string last;
    int number = 0;
    do {
        ++number;
        UnzipEntryInfo info;
        if (!archive.GetEntryInfo(info)) {
            refusal = ArchiveRefusal{"number " + std::to_string(number), "cannot be read"};
            break;
        }
        refusal = checkEntry(archive, info, names);
        last = printableEntryName(info);
        if (!refusal && goOn && !goOn())
            refusal = ArchiveRefusal{"after \"" + last + "\"", "was not checked: the installation was cancelled"};
    } while (!refusal && archive.GoToNextEntry());
    if (!refusal && !archive.ReachedEnd())
        refusal = ArchiveRefusal{last, "is followed by a damaged archive directory"};
    archive.GoToFirstEntry();
    return refusal;
}
