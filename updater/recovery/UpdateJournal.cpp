#include "updater/recovery/UpdateJournal.h"

#include "platform/own_file.h"
#include "platform/pending_delete.h"
#include "updater/recovery/FolderSync.h"
#include "updater/recovery/PrintableName.h"
#include "updater/recovery/StagingLeftovers.h"
#include "updater/recovery/UpdateFiles.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace UpdateJournal {

namespace {

using Problem = Contents::Problem;

// Far above the journal of any archive we would accept (hundreds of bytes for each of its entries); a larger one was
// not written by us and is not read at all.
constexpr std::size_t maximumSize = 16 << 20;
constexpr const char* maximumSizeText = "16 MiB";
// Set-aside journals are numbered up to this: far more than any folder has.
constexpr int maximumSetAsideNumber = 100;

// The two copies, in the order they are written.
constexpr const char* copies[] = {UpdateFiles::journal, UpdateFiles::journalCopy};

// Writes `text` to the copy `name`, made new or added to its end as `use` says, and syncs it.
bool writeSynced(int directory, const char* name, const std::string& text, platform::OwnFileUse use)
{
    platform::OwnFile journal = platform::openOwnFile(directory, name, use);
    if (!journal.descriptor.valid())
        return false;
    const int file = journal.descriptor.get();
    bool written = platform::writeAll(file, text.data(), text.size()) && fsync(file) == 0;
    written = close(journal.descriptor.release()) == 0 && written;
    return written;
}

// Writes `text` to both copies in turn, each synced before the next is touched (the caller's step comes before the
// first). Where either fails, both are cut back to their `keep` first bytes where given: neither may say that a step
// was taken when the caller goes on as if it was not.
bool writeBoth(const std::string& folder, const std::string& text, platform::OwnFileUse use,
               const FolderChanges& changes, off_t keep = -1)
{
    const platform::FileDescriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid())
        return false;
    if (writeSynced(directory.get(), copies[0], text, use)) {
        changes.step();
        if (writeSynced(directory.get(), copies[1], text, use))
            return true;
    }
    const int error = errno;
    for (const char* name : copies) {
        if (keep < 0)
            break;
        // Only the file written above: a regular file with no other name, never one made now.
        const platform::FileDescriptor copy(
            openat(directory.get(), name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status;
        if (copy.valid() && fstat(copy.get(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1 &&
            status.st_size > keep && ftruncate(copy.get(), keep) == 0)
            fsync(copy.get());
    }
    errno = error;
    return false;
}

// The text of the copy `name`; `problem` says why there is none to read.
std::string readText(const FolderFiles& files, const char* name, bool& found, Problem& problem, std::string& reason)
{
    found = false;
    const unsigned type = files.type(name);
    if (type == 0 || type == S_IFDIR)
        return {};
    found = true;
    problem = Problem::damaged;
    if (type != S_IFREG) {
        reason = "is not a regular file";
        return {};
    }
    const platform::OwnFile opened = platform::openOwnFile(files.fd(), name, platform::OwnFileUse::read);
    const platform::FileDescriptor& file = opened.descriptor;
    struct stat status;
    if (!file.valid() || fstat(file.get(), &status) != 0) {
        reason = "cannot be read as a regular file";
        return {};
    }
    if (static_cast<std::uint64_t>(status.st_size) > maximumSize) {
        reason = std::string("is larger than ") + maximumSizeText;
        return {};
    }
    std::string text;
    char buffer[16384];
    ssize_t length;
    while (text.size() <= maximumSize && (length = ::read(file.get(), buffer, sizeof buffer)) != 0) {
        if (length < 0 && errno == EINTR)
            continue;
        if (length < 0) {
            reason = "cannot be read";
            return {};
        }
        text.append(buffer, static_cast<std::size_t>(length));
    }
    if (text.size() > maximumSize) {
        reason = std::string("is larger than ") + maximumSizeText;
        return {};
    }
    problem = Problem::none;
    return text;
}

std::string checksum(std::string_view text)
{
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lx", crc & 0xffffffffUL);
    return hex;
}

std::vector<std::string> fields(std::string_view line)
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

std::string quoted(const std::string& name)
{
    return "\"" + printableName(name) + "\"";
}

// Why a name of the journal cannot be acted on, and whether never (refused) or not yet; none when it can.
struct NameProblem
{
    Problem kind = Problem::none;
    std::string reason;
};

// Why `name` cannot be one the installation made inside the folder, or cannot be reached there now.
NameProblem wayProblem(const FolderFiles& files, const std::string& name)
{
    if (!platform::isPlainRelativeName(name))
        return {Problem::refused, "names " + quoted(name) + ", which is not a name inside the installation folder"};
    const platform::ReachedName reached = platform::reachName(files.fd(), name);
    if (reached.way != platform::ReachedName::Way::barred)
        return {};
    if (reached.barredByLink)
        return {Problem::notYet,
                "names " + quoted(name) + ", which leads through the symbolic link " + quoted(reached.barredAt)};
    return {Problem::notYet,
            "names " + quoted(name) + ", which lies below " + quoted(reached.barredAt) + ", which is not a folder"};
}

NameProblem folderProblem(const FolderFiles& files, const std::string& name)
{
    const NameProblem problem = wayProblem(files, name);
    const unsigned type = problem.kind == Problem::none ? files.type(name) : 0;
    if (type != 0 && type != S_IFDIR)
        return {Problem::notYet, "names the folder " + quoted(name) + ", which is not a folder"};
    return problem;
}

std::string parentOf(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// What our own installation writes: the staged copy, a regular file, beside the target, the target's set-aside name,
// nothing outside the folder and nothing through a link.
NameProblem entryProblem(const FolderFiles& files, const Entry& entry)
{
    if (!platform::isPlainRelativeName(entry.target))
        return wayProblem(files, entry.target);
    const std::string parent = parentOf(entry.target);
    if (entry.staged.compare(0, parent.size(), parent) != 0 || !isStagingName(entry.staged.c_str() + parent.size()))
        return {Problem::refused, "names " + quoted(entry.staged) + " as the new copy of " + quoted(entry.target) +
                                      ", a name the installation never gives it"};
    if (!entry.aside.empty() && entry.aside != entry.target + UpdateFiles::asideSuffix)
        return {Problem::refused, "names " + quoted(entry.aside) + " as the set-aside copy of " + quoted(entry.target) +
                                      ", a name the installation never gives it"};
    const NameProblem way = wayProblem(files, entry.target);
    if (way.kind != Problem::none)
        return way;
    const unsigned staged = files.type(entry.staged);
    if (staged != 0 && staged != S_IFREG)
        return {Problem::notYet, "names the new copy " + quoted(entry.staged) + ", which is not a regular file"};
    return {};
}

bool startsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

// The end of a journal cut short by a kill, after its whole lines `before`: the start of a line a kill could have cut,
// a line of names, or the very line that closes them, or the undo. Anything else was changed after it was written.
bool isCutLine(std::string_view before, std::string_view rest)
{
    for (const std::string_view start : {"folder\t", "entry\t"})
        if (startsWith(rest, start.substr(0, rest.size())) || startsWith(rest, start))
            return true;
    const std::string closing = "renames\t" + checksum(before) + "\n";
    return startsWith(closing, rest) || startsWith("undo\n", rest);
}

// The first problem, but one that refuses the journal for good before one that only waits.
void setProblem(Contents& contents, const NameProblem& problem)
{
    if (problem.kind == Problem::none ||
        (contents.problem != Problem::none && (contents.problem != Problem::notYet || problem.kind == Problem::notYet)))
        return;
    contents.problem = problem.kind;
    contents.reason = problem.reason;
}

} // namespace

bool begin(const std::string& folder, const std::vector<std::string>& folders, const FolderChanges& changes)
{
    // Left by an installation that was over but for it: it would make this one's journal look like one whose renames
    // have begun.
    const std::string marker = folder + "/" + UpdateFiles::renamesBegun;
    if (unlink(marker.c_str()) != 0 && errno != ENOENT)
        return false;
    std::string text;
    for (const std::string& made : folders)
        text += "folder\t" + made + "\n";
    return writeBoth(folder, text, platform::OwnFileUse::replace, changes) && syncFolder(folder);
}

bool recordRenames(const std::string& folder, const std::vector<Entry>& entries, const FolderChanges& changes)
{
    const FolderFiles files(folder);
    bool found = false;
    Problem problem = Problem::none;
    std::string reason;
    std::string text = readText(files, UpdateFiles::journal, found, problem, reason);
    if (!found || problem != Problem::none)
        return false;
    const std::size_t start = text.size();
    for (const Entry& entry : entries)
        text += "entry\t" + entry.target + "\t" + entry.staged + "\t" + entry.aside + "\n";
    text += "renames\t" + checksum(text) + "\n";
    if (text.size() > maximumSize) {
        errno = EFBIG;
        return false;
    }
    if (!writeBoth(folder, text.substr(start), platform::OwnFileUse::append, changes, static_cast<off_t>(start)))
        return false;
    changes.step();
    const platform::FileDescriptor marker(
        open((folder + "/" + UpdateFiles::renamesBegun).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
    return marker.valid() && syncFolder(folder);
}

bool recordUndo(const std::string& folder, const FolderChanges& changes)
{
    return writeBoth(folder, "undo\n", platform::OwnFileUse::append, changes);
}

bool remove(const std::string& folder, const FolderChanges& changes)
{
    // The marker last: a start that finds it alone knows the installation is over.
    bool removed = true;
    bool first = true;
    for (const char* name : {UpdateFiles::journalCopy, UpdateFiles::journal, UpdateFiles::renamesBegun}) {
        const std::string path = folder + "/" + name;
        struct stat status;
        if (lstat(path.c_str(), &status) != 0)
            continue;
        if (!first)
            changes.step();
        first = false;
        removed = unlink(path.c_str()) == 0 && removed;
    }
    return syncFolder(folder) && removed;
}

bool anyLeft(const FolderFiles& files)
{
    for (const char* name : copies) {
        const unsigned type = files.type(name);
        if (type != 0 && type != S_IFDIR)
            return true;
    }
    return false;
}

SetAside setAside(const FolderFiles& files, const std::string& copy, const FolderChanges& changes)
{
    SetAside result;
    const std::string base = copy == UpdateFiles::journal ? std::string(UpdateFiles::setAsideJournal)
                                                          : copy + UpdateFiles::setAsideJournalSuffix;
    for (int number = 0; number < maximumSetAsideNumber; ++number) {
        const std::string name = base + (number == 0 ? std::string() : "." + std::to_string(number));
        if (changes.renameToFreeName(files, copy, name)) {
            result.name = name;
            // Best effort: the name has changed either way.
            fsync(files.fd());
            return result;
        }
        if (errno != EEXIST)
            return result;
        result.taken.push_back({name, files.type(name)});
    }
    errno = EEXIST;
    return result;
}

namespace {

// One copy as it reads alone, and how far it has come: 0 the staging, 1 the renames recorded, 2 the undo.
struct Copy
{
    const char* name;
    Contents contents;
    int reached = 0;
    bool namesRenames = false; // a whole line of it closes a list of renames, whether or not that list reads
};

bool reads(const Copy& copy)
{
    return copy.contents.found && (copy.contents.problem == Problem::none || copy.contents.problem == Problem::notYet);
}

Copy readCopy(const FolderFiles& files, const char* name)
{
    Copy copy{name, {}, 0};
    Contents& contents = copy.contents;
    const std::string text = readText(files, name, contents.found, contents.problem, contents.reason);
    const std::string_view all(text);
    // Only a whole line: one a kill cut short was never synced.
    for (std::size_t at = startsWith(all, "renames\t") ? 0 : all.find("\nrenames\t"); at != std::string_view::npos;
         at = all.find("\nrenames\t", at + 1))
        copy.namesRenames = copy.namesRenames || all.find('\n', at + 1) != std::string_view::npos;
    std::vector<Entry> listed;
    // In the order they are written: the folders, the entries, the checksum, the undo.
    enum class Section { folders, entries, recorded } section = Section::folders;
    int number = 0;
    std::size_t start = 0;
    // Only whole lines count: one cut short by a kill was never synced.
    for (std::size_t end; (end = all.find('\n', start)) != std::string_view::npos; start = end + 1) {
        ++number;
        const std::vector<std::string> parts = fields(all.substr(start, end - start));
        if (parts[0] == "folder" && parts.size() == 2 && section == Section::folders) {
            contents.folders.push_back(parts[1]);
            setProblem(contents, folderProblem(files, parts[1]));
        } else if (parts[0] == "entry" && parts.size() == 4 && section != Section::recorded) {
            section = Section::entries;
            listed.push_back({parts[1], parts[2], parts[3]});
            setProblem(contents, entryProblem(files, listed.back()));
        } else if (parts[0] == "renames" && parts.size() == 2 && section != Section::recorded &&
                   parts[1] == checksum(all.substr(0, start))) {
            section = Section::recorded;
            contents.renamesRecorded = true;
            contents.entries = listed;
        } else if (parts[0] == "undo" && parts.size() == 1 && section == Section::recorded && !contents.undoing) {
            contents.undoing = true;
        } else {
            // A damaged line makes every other one doubtful.
            contents.problem = Problem::damaged;
            contents.reason = "has a line that does not read (line " + std::to_string(number) + ")";
            break;
        }
    }
    if ((contents.problem == Problem::none || contents.problem == Problem::notYet) &&
        !isCutLine(all.substr(0, start), all.substr(start))) {
        contents.problem = Problem::damaged;
        contents.reason = "ends in a line that does not read (line " + std::to_string(number + 1) + ")";
    }
    copy.reached = contents.undoing ? 2 : contents.renamesRecorded ? 1 : 0;
    if (contents.problem != Problem::none) {
        contents.folders.clear();
        contents.entries.clear();
        contents.renamesRecorded = contents.undoing = false;
    } else {
        contents.text = text.substr(0, start);
    }
    return copy;
}

} // namespace

Contents read(const FolderFiles& files)
{
    const Copy both[] = {readCopy(files, copies[0]), readCopy(files, copies[1])};
    // The marker says so; where it was lost, a copy that closes a list of renames says so too.
    const bool renamesMayHaveBegun = files.exists(UpdateFiles::renamesBegun) ||
                                     std::any_of(std::begin(both), std::end(both),
                                                 [](const Copy& copy) { return !reads(copy) && copy.namesRenames; });
    const Copy* chosen = nullptr;
    for (const Copy& copy : both)
        if (reads(copy) && (!chosen || copy.reached > chosen->reached))
            chosen = &copy;
    // Both copies held the renames before the marker was made: one that reads without them was cut short since.
    if (chosen && (chosen->reached > 0 || !renamesMayHaveBegun))
        return chosen->contents;

    Contents contents;
    for (const Copy& copy : both) {
        if (!copy.contents.found)
            continue;
        const std::string reason = reads(copy) ? "does not hold the renames, which had begun" : copy.contents.reason;
        if (!contents.found) {
            contents.problem = copy.contents.problem;
            contents.reason = reason;
        } else if (reason == contents.reason) {
            contents.reason += " (both copies)";
        } else {
            contents.reason += "; its copy " + std::string(copy.name) + " " + reason;
        }
        contents.found = true;
        contents.unread.push_back(copy.name);
    }
    if (contents.found && renamesMayHaveBegun)
        contents.problem = Problem::needsRepair;
    return contents;
}

void restoreCopies(const FolderFiles& files, const Contents& read)
{
    if (read.problem != Problem::none)
        return;
    for (const char* name : copies) {
        const Copy copy = readCopy(files, name);
        if (reads(copy) && copy.contents.text == read.text)
            continue;
        // Whatever is not a regular file at the name goes as itself: a link, a FIFO. A folder is no copy at all.
        const unsigned type = files.type(name);
        if (type == S_IFDIR || (type != 0 && type != S_IFREG && unlinkat(files.fd(), name, 0) != 0))
            continue;
        writeSynced(files.fd(), name, read.text, platform::OwnFileUse::replace);
    }
    fsync(files.fd());
}

Contents read(const std::string& folder)
{
    return read(FolderFiles(folder));
}

} // namespace UpdateJournal
