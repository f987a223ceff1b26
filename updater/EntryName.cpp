/*
 * Judges whether an archive entry may be installed and derives from its name the folders it needs.
 * entryProblem checks the whole name first, then each component, then the kind of entry, and
 * returns the first problem found. bareName and the folder lists do no checks of their own: they
 * count on a non-empty name and on the "/" that GetEntryInfo puts at the end of a folder's.
 */
#include "updater/EntryName.h"

#include "platform/pending_delete.h"
#include "updater/recovery/PrintableName.h"
#include "updater/recovery/UpdateFiles.h"

#include <climits>
#include <string_view>

namespace {

// Compares the path from the installation folder on, so the same file name inside a subfolder is
// not reserved. The prefix also covers whatever lies below a folder whose name starts with it.
bool isReservedName(std::string_view name)
{
    return name == UpdateFiles::archive || name == UpdateFiles::log || name == platform::pendingDeleteListName ||
           name.substr(0, std::char_traits<char>::length(UpdateFiles::stagingPrefix)) == UpdateFiles::stagingPrefix;
}

std::string componentProblem(std::string_view component)
{
    if (component.empty())
        return "has an empty component in its name";
    if (component == "..")
        return "has a \"..\" component in its name";
    if (component == ".")
        return "has a \".\" component in its name";
    if (component.size() > NAME_MAX)
        return "has a name component longer than " + std::to_string(NAME_MAX) + " characters";
    return {};
}

} // namespace

std::string entryProblem(const UnzipEntryInfo& info, const std::string& folder)
{
    const std::string& name = info.name;
    // A name of exactly 260 bytes is refused as well; 259 is the longest accepted.
    if (info.storedNameLength >= UnzipEntryInfo::nameBufferSize)
        return "has a name longer than " + std::to_string(UnzipEntryInfo::nameBufferSize - 1) + " characters";
    if (name.find('\0') != std::string::npos)
        return "has a NUL character in its name";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return "has a control character in its name";
        if (byte >= 0x80)
            return "has a character outside ASCII in its name";
    }
    if (name.empty())
        return "has an empty name";
    if (name.front() == '/')
        return "has an absolute name";
    // Catches "C:/x" as well as "c:x"; "1:x" passes.
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return "has a name with a drive letter";

    std::string_view bare(name);
    // Safe on length because the empty name was refused above. One slash goes, so "docs//" leaves
    // "docs/" and fails on its empty last component.
    if (info.isFolder)
        bare.remove_suffix(1);
    std::string_view rest = bare;
    for (;;) {
        const std::size_t slash = rest.find('/');
        // With no slash left, npos as the length takes the whole rest, so the last component is
        // judged before the loop ends.
        const std::string problem = componentProblem(rest.substr(0, slash));
        if (!problem.empty())
            return problem;
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    // Room for the name set aside beside it.
    if (folder.size() + name.size() + std::char_traits<char>::length(UpdateFiles::asideSuffix) >= PATH_MAX)
        return "has a name too long for the installation folder";
    if (isReservedName(bare))
        return "has a name the Updater keeps for its own files";
    if (info.isSymbolicLink())
        return "is a symbolic link";
    if (info.isEncrypted())
        return "is encrypted";
    return {};
}

std::string printableEntryName(const UnzipEntryInfo& info)
{
    // Needs no accepted name, so it can also name an entry that entryProblem refused.
    std::string printable = printableName(info.name);
    if (info.storedNameLength > info.name.size())
        printable += "...";
    return printable;
}

std::string bareName(const UnzipEntryInfo& info)
{
    return info.isFolder ? info.name.substr(0, info.name.size() - 1) : info.name;
}

std::vector<std::string> foldersOnTheWay(const UnzipEntryInfo& info)
{
    std::vector<std::string> folders;
    const std::string& name = info.name;
    // For a folder the end lies on its final slash, which keeps the folder itself out of the list:
    // "a/b/" gives just "a".
    const std::size_t end = info.isFolder ? name.size() - 1 : name.size();
    for (std::size_t slash = name.find('/'); slash != std::string::npos && slash < end;
         slash = name.find('/', slash + 1))
        folders.push_back(name.substr(0, slash));
    return folders;
}

std::vector<std::string> foldersMadeFor(const UnzipEntryInfo& info)
{
    std::vector<std::string> folders = foldersOnTheWay(info);
    // Added last, after the folders above it, so that "a/b/" gives "a", "a/b" and the list can be
    // created in order.
    if (info.isFolder)
        folders.push_back(bareName(info));
    return folders;
}
