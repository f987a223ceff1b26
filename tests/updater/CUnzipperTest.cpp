/*
 * Builds small archives in temporary folders, some of them damaged or hostile, and checks what
 * CUnzipper reads from them and leaves on disk. A test writes the archive, prepares the folder,
 * opens the archive, moves to the first entry and then extracts entry by entry, since extraction
 * acts on the current entry. Results are judged by the folder's contents, file modes and times,
 * and by the number of reads made on the archive. Umask and time zone belong to the whole process,
 * so tests that change them set them back.
 */
#include "updater/CUnzipper.h"

#include "ZipBuilder.h"
#include "updater/ArchiveCheck.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// What a folder holds: each file with its content, each folder as "<folder>".
using Contents = std::map<std::string, std::string>;
// Stands in for content in the map, so a test file must not hold this very text, or it would look
// like a folder.
const std::string isFolder = "<folder>";

// Keys are paths relative to the folder, and the map sorts them, so the order in which the file
// system lists entries does not matter. skip is compared with the whole relative path.
Contents contentsOf(const std::string& folder, const std::string& skip)
{
    Contents contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        if (relative != skip)
            contents[relative] = entry.is_directory() ? isFolder : readFile(entry.path().string());
    }
    return contents;
}

// With archiveExists false no archive is written and entries is ignored; prepare may still put
// some other file under the archive's name, as not_an_archive does.
struct EdgeCase
{
    const char* name;
    bool archiveExists;
    std::vector<ZipBuilder::Entry> entries;
    std::function<void(const TempFolder&)> prepare; // before extraction; may damage the archive
    std::vector<bool> extracted;                    // per entry
    Contents after;                                 // the folder after extraction, the archive left out
};

class ExtractionEdgeTest : public testing::TestWithParam<EdgeCase>
{
};

// Every entry extracted in archive order, as the Updater does, and the folder compared as a whole afterwards: no
// temporary file stays behind and a failed entry leaves its target as it was.
TEST_P(ExtractionEdgeTest, ExtractsEntriesAsTheyAreStored)
{
    const EdgeCase& edge = GetParam();
    TempFolder folder;
    const std::string archivePath = folder / "Update.zip";
    if (edge.archiveExists) {
        ASSERT_TRUE(ZipBuilder::write(archivePath, edge.entries));
    }
    // Runs after the archive is written, so that it can damage it, and before CUnzipper is given
    // the path. An empty function means nothing to prepare.
    if (edge.prepare)
        edge.prepare(folder);

    CUnzipper archive(archivePath);
    // minizip opens no archive without entries; either way there is no first entry.
    const bool opens = edge.archiveExists && !edge.entries.empty();
    // The output folder is the archive's own folder with a trailing slash, and an empty string
    // when nothing was opened.
    EXPECT_EQ(archive.OutputFolder(), opens ? folder.path + "/" : "");
    std::vector<bool> extracted;
    if (archive.GoToFirstEntry()) {
        do {
            // A failed entry does not end the walk: file_where_a_folder_is_needed expects false
            // for a/b.txt and then true for c.txt.
            extracted.push_back(archive.ExtractCurrentEntry());
        } while (archive.GoToNextEntry());
        // GoToNextEntry returned false; this confirms that it did so at the end of the archive.
        EXPECT_TRUE(archive.ReachedEnd());
    }
    // Comparing the vectors also compares their lengths, so an entry skipped or visited twice
    // fails here.
    EXPECT_EQ(extracted, edge.extracted);
    EXPECT_EQ(contentsOf(folder.path, "Update.zip"), edge.after);
}

// Defined above the table because objects at namespace scope in one source file are initialized
// from top to bottom.
const std::string bigContent = ZipBuilder::noisyText(100000);

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractionEdgeTest,
    testing::Values(
        EdgeCase{"missing_archive", false, {}, {}, {}, {}}, EdgeCase{"archive_without_entries", true, {}, {}, {}, {}},
        EdgeCase{
            "not_an_archive", false, {}, [](const TempFolder& f) { writeFile(f / "Update.zip", "<html>"); }, {}, {}},
        EdgeCase{"nested_file_creates_its_folders",
                 true,
                 {ZipBuilder::file("a/b/c.txt", "deep")},
                 {},
                 {true},
                 {{"a", isFolder}, {"a/b", isFolder}, {"a/b/c.txt", "deep"}}},
        EdgeCase{"backslash_reads_as_slash",
                 true,
                 {ZipBuilder::file("a\\b.txt", "x")},
                 {},
                 {true},
                 {{"a", isFolder}, {"a/b.txt", "x"}}},
        EdgeCase{"folder_entry_writes_no_file",
                 true,
                 {ZipBuilder::folder("a/b/")},
                 {},
                 {true},
                 {{"a", isFolder}, {"a/b", isFolder}}},
        EdgeCase{"existing_folder_entry",
                 true,
                 {ZipBuilder::folder("a/")},
                 [](const TempFolder& f) { fs::create_directory(f / "a"); },
                 {true},
                 {{"a", isFolder}}},
        EdgeCase{"existing_file_replaced",
                 true,
                 {ZipBuilder::file("x.txt", "new")},
                 [](const TempFolder& f) { writeFile(f / "x.txt", "old"); },
                 {true},
                 {{"x.txt", "new"}}},
        EdgeCase{"file_where_a_folder_is_needed",
                 true,
                 {ZipBuilder::file("a/b.txt", "x"), ZipBuilder::file("c.txt", "y")},
                 [](const TempFolder& f) { writeFile(f / "a", "file"); },
                 {false, true},
                 {{"a", "file"}, {"c.txt", "y"}}},
        EdgeCase{"damaged_compressed_data",
                 true,
                 {ZipBuilder::file("big.bin", bigContent)},
                 [](const TempFolder& f) {
                     // The old file is there to show that a failed extraction keeps it: the target
                     // may be replaced only once the new content has proved good.
                     writeFile(f / "big.bin", "old");
                     ZipBuilder::damageFirstEntryData(f / "Update.zip");
                 },
                 {false},
                 {{"big.bin", "old"}}},
        EdgeCase{"crc_mismatch",
                 true,
                 {ZipBuilder::storedFile("x.txt", "payload to check")},
                 [](const TempFolder& f) {
                     writeFile(f / "x.txt", "old");
                     // A stored entry keeps its bytes uncompressed, so the text can be found in
                     // the archive. The replacement has the same length, so sizes and offsets
                     // still fit and just the checksum disagrees.
                     ZipBuilder::patch(f / "Update.zip", "payload to check", "payload to chexk");
                 },
                 {false},
                 {{"x.txt", "old"}}}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(CUnzipperTest, EntryInfoCarriesTheStoredNumbers)
{
    TempFolder folder;
    ASSERT_TRUE(ZipBuilder::write(folder / "Update.zip",
                                  {ZipBuilder::file("bin\\tool", "abc", S_IFREG | 0755), ZipBuilder::folder("lib")}));
    CUnzipper archive(folder / "Update.zip");
    ASSERT_TRUE(archive.GoToFirstEntry());
    UnzipEntryInfo info;
    ASSERT_TRUE(archive.GetEntryInfo(info));
    EXPECT_EQ(info.name, "bin/tool");
    // The length counts the name as stored: 3 for bin, 1 for the backslash and 4 for tool. Turning
    // the backslash into a slash leaves it at 8.
    EXPECT_EQ(info.storedNameLength, 8u);
    EXPECT_EQ(info.versionMadeBy, 0x0314u);
    EXPECT_EQ(info.dosDateTime, ZipBuilder::defaultDosDateTime);
    EXPECT_EQ(info.crc, 0x352441C2u); // CRC-32 of "abc"
    EXPECT_EQ(info.uncompressedSize, 3u);
    EXPECT_EQ(info.compressionMethod, 8u);
    // The Unix mode sits in the upper 16 bits: 0100755 is 0x81ED, giving 0x81ED0000. The u suffix
    // matters, since that value does not fit a signed 32-bit int.
    EXPECT_EQ(info.externalAttributes, (S_IFREG | 0755u) << 16);
    EXPECT_EQ(info.unixMode(), S_IFREG | 0755u);
    EXPECT_FALSE(info.isFolder);
    ASSERT_TRUE(archive.GoToNextEntry());
    ASSERT_TRUE(archive.GetEntryInfo(info));
    EXPECT_TRUE(info.isFolder) << "the MS-DOS folder attribute";
    // The builder was given "lib" without a slash, yet the name reported for a folder ends in one.
    EXPECT_EQ(info.name, "lib/");
    EXPECT_EQ(info.unixMode(), 0u);
    EXPECT_FALSE(archive.GoToNextEntry());
    EXPECT_TRUE(archive.ReachedEnd());

    // A closed archive must refuse each of these calls, and info must not keep the values of
    // "lib/" from the read before.
    archive.CloseArchive();
    EXPECT_FALSE(archive.GoToFirstEntry());
    EXPECT_FALSE(archive.GetEntryInfo(info));
    EXPECT_EQ(info.name, "") << "cleared";
    EXPECT_FALSE(archive.ExtractCurrentEntry());
}

// The mode comes from the first source that has one: the entry, then replacedMode, then the file
// in place, then 0644. 0 and -1 mark an absent entry mode and an absent file; 0 would not do for
// the file, because it is a valid mode.
struct ModeCase
{
    const char* name;
    std::uint32_t entryMode;                   // the entry's stored Unix mode, 0 for none
    int existingMode;                          // the file there before, -1 for none
    std::optional<std::uint32_t> replacedMode; // what the caller saw before setting the old file aside
    std::uint32_t expected;
};

class ExtractionModeTest : public testing::TestWithParam<ModeCase>
{
};

TEST_P(ExtractionModeTest, ModesAreMaskedAndProgramsStayExecutable)
{
    const ModeCase& mode = GetParam();
    TempFolder folder;
    ASSERT_TRUE(ZipBuilder::write(folder / "Update.zip", {ZipBuilder::file("bin/tool", "#!", mode.entryMode)}));
    fs::create_directory(folder / "bin");
    if (mode.existingMode >= 0) {
        writeFile(folder / "bin/tool", "old");
        // Set with chmod because the mode of a newly created file is narrowed by the umask.
        chmod((folder / "bin/tool").c_str(), static_cast<mode_t>(mode.existingMode));
    }
    // The creator's umask does not narrow what the modes say.
    const mode_t previousMask = umask(077);
    CUnzipper archive(folder / "Update.zip");
    ASSERT_TRUE(archive.GoToFirstEntry());
    const bool extracted = archive.ExtractCurrentEntry(mode.replacedMode);
    // Put back before the result is asserted, since a failing ASSERT leaves the function at once
    // and later tests would inherit the mask.
    umask(previousMask);
    ASSERT_TRUE(extracted);
    struct stat status;
    ASSERT_EQ(stat((folder / "bin/tool").c_str(), &status), 0);
    // 07777 keeps the setuid, setgid and sticky bits in the comparison; with 0777 a setuid bit
    // that survived would go unnoticed.
    EXPECT_EQ(status.st_mode & 07777, mode.expected);
}

// What is taken from a mode fits within 0755: 04777 loses setuid and the write bits of group and
// others and becomes 0755, 03644 loses setgid and sticky and becomes 0644, and 0640 passes
// unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ExtractionModeTest,
                         testing::Values(ModeCase{"entry_mode", S_IFREG | 0755, -1, std::nullopt, 0755},
                                         ModeCase{"entry_mode_without_type", 0640, -1, std::nullopt, 0640},
                                         ModeCase{"setuid_and_group_write_dropped", S_IFREG | 04777, -1, std::nullopt,
                                                  0755},
                                         ModeCase{"sticky_and_setgid_dropped", S_IFREG | 03644, -1, std::nullopt, 0644},
                                         ModeCase{"entry_mode_over_replaced", S_IFREG | 0644, 0755, 0755, 0644},
                                         ModeCase{"replaced_mode_given", 0, -1, 0750, 0750},
                                         ModeCase{"replaced_mode_masked", 0, -1, 04775, 0755},
                                         ModeCase{"mode_of_the_file_in_place", 0, 0711, std::nullopt, 0711},
                                         ModeCase{"default", 0, -1, std::nullopt, 0644}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(CUnzipperTest, CreatedFoldersGetMode0755WhateverTheUmask)
{
    TempFolder folder;
    // a and a/b have no entries of their own and are made on the way to the file, while d has an
    // entry; both ways must give the same mode.
    ASSERT_TRUE(ZipBuilder::write(folder / "Update.zip", {ZipBuilder::file("a/b/c", "x"), ZipBuilder::folder("d/")}));
    const mode_t previousMask = umask(077);
    CUnzipper archive(folder / "Update.zip");
    ASSERT_TRUE(archive.GoToFirstEntry());
    const bool first = archive.ExtractCurrentEntry();
    const bool second = archive.GoToNextEntry() && archive.ExtractCurrentEntry();
    umask(previousMask);
    ASSERT_TRUE(first && second);
    for (const char* created : {"a", "a/b", "d"}) {
        struct stat status;
        ASSERT_EQ(stat((folder / created).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0755u) << created;
    }
}

// The stored time is local time: under a zone two hours east of UTC, 05:06:08 local is 03:06:08 UTC.
TEST(CUnzipperTest, EntryTimeIsTheStoredLocalTimeAndTheAccessTimeIsKept)
{
    const char* previousZone = std::getenv("TZ");
    // Copied because the setenv calls below may invalidate the pointer from getenv. The pointer is
    // still used at the end to tell an unset variable from an empty one.
    const std::string restore = previousZone ? previousZone : "";
    // POSIX zone strings count hours west of UTC, so -2 means two hours east. The same stored
    // local time is then 7200 seconds earlier in UTC. MS-DOS times count in steps of two seconds,
    // which the 8 seconds fit exactly.
    for (const auto& [zone, expected] : {std::pair<const char*, std::time_t>{"UTC0", 1614834368},
                                         std::pair<const char*, std::time_t>{"<+02>-2", 1614834368 - 7200}}) {
        setenv("TZ", zone, 1);
        tzset();
        TempFolder folder;
        const std::string file = folder / "x";
        writeFile(file, "x");
        // The first element is the access time, the second the modification time, which is left
        // alone here. A far older access time makes it visible if ApplyEntryTime were to set it as
        // well.
        const timespec accessed[2] = {{1000000000, 0}, {0, UTIME_OMIT}};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), accessed, 0), 0);
        ASSERT_TRUE(CUnzipper::ApplyEntryTime(file, ZipBuilder::defaultDosDateTime)) << zone;
        struct stat status;
        ASSERT_EQ(stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_mtim.tv_sec, expected) << zone;
        EXPECT_EQ(status.st_atim.tv_sec, 1000000000) << zone;
    }
    if (previousZone)
        setenv("TZ", restore.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(CUnzipperTest, ExtractedFilesCarryTheEntryTime)
{
    // Fixes the zone so that the expected number does not depend on the machine running the test.
    setenv("TZ", "UTC0", 1);
    tzset();
    TempFolder folder;
    ASSERT_TRUE(ZipBuilder::write(folder / "Update.zip", {ZipBuilder::file("x", "x")}));
    CUnzipper archive(folder / "Update.zip");
    ASSERT_TRUE(archive.GoToFirstEntry() && archive.ExtractCurrentEntry());
    struct stat status;
    ASSERT_EQ(stat((folder / "x").c_str(), &status), 0);
    EXPECT_EQ(status.st_mtim.tv_sec, 1614834368);
    unsetenv("TZ");
    tzset();
}

TEST(CUnzipperTest, InvalidTimesAndMissingFilesSetNothing)
{
    TempFolder folder;
    writeFile(folder / "x", "x");
    // Packs an MS-DOS date into the upper 16 bits and the time into the lower: years since 1980
    // from bit 9, month from bit 5, day from bit 0; hour from bit 11, minute from bit 5, seconds
    // 0. Month 13, day 30, hour 24 and minute 60 all fit their fields, so the bad values arrive
    // undistorted.
    const auto dos = [](unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute) {
        return ((year - 1980) << 9 | month << 5 | day) << 16 | (hour << 11 | minute << 5);
    };
    EXPECT_FALSE(CUnzipper::ApplyEntryTime(folder / "x", dos(2021, 13, 1, 0, 0)));
    EXPECT_FALSE(CUnzipper::ApplyEntryTime(folder / "x", dos(2021, 0, 1, 0, 0)));
    // The day has to be checked against its month and year: mktime would quietly turn 30 February
    // 2021 into 2 March.
    EXPECT_FALSE(CUnzipper::ApplyEntryTime(folder / "x", dos(2021, 2, 30, 0, 0)));
    EXPECT_FALSE(CUnzipper::ApplyEntryTime(folder / "x", dos(2021, 2, 0, 0, 0)));
    EXPECT_FALSE(CUnzipper::ApplyEntryTime(folder / "x", dos(2021, 2, 1, 24, 0)));
    EXPECT_FALSE(CUnzipper::ApplyEntryTime(folder / "x", dos(2021, 2, 1, 23, 60)));
    // The time is valid here, so the failure comes from the missing file.
    EXPECT_FALSE(CUnzipper::ApplyEntryTime(folder / "missing", dos(2021, 2, 1, 0, 0)));
    // The counterpart to the refusals: a leap day and the last minute of a day are accepted.
    EXPECT_TRUE(CUnzipper::ApplyEntryTime(folder / "x", dos(2020, 2, 29, 23, 59)));
}

TEST(CUnzipperTest, EnsureFolderCreatesFromTheTopDown)
{
    TempFolder folder;
    EXPECT_FALSE(CUnzipper::EnsureFolder(""));
    EXPECT_TRUE(CUnzipper::EnsureFolder(folder / "a/b/c"));
    EXPECT_TRUE(fs::is_directory(folder / "a/b/c"));
    EXPECT_TRUE(CUnzipper::EnsureFolder(folder / "d/e/")) << "a trailing slash: created as its own parent";
    EXPECT_TRUE(fs::is_directory(folder / "d/e"));
    // Creates the folders up to the last slash and leaves the last part, the file, to the caller.
    EXPECT_TRUE(CUnzipper::EnsureParentFolder(folder / "f/g/file"));
    EXPECT_TRUE(fs::is_directory(folder / "f/g"));
    EXPECT_FALSE(fs::exists(folder / "f/g/file"));
    EXPECT_FALSE(CUnzipper::EnsureParentFolder("file")) << "no folder in the path";
    writeFile(folder / "taken", "x");
    // An existing file does not pass for a folder, neither as the target itself nor as a parent.
    EXPECT_FALSE(CUnzipper::EnsureFolder(folder / "taken"));
    EXPECT_FALSE(CUnzipper::EnsureFolder(folder / "taken/below"));
}

// A link planted in the folder after the check: the extraction itself still writes nothing outside.
TEST(CUnzipperTest, ExtractionNeverWritesOutsideTheFolder)
{
    // install and outside lie side by side under one temporary root, so whatever escapes from
    // install lands where the test can see it and is removed with the root.
    TempFolder root;
    fs::create_directories(root / "install");
    fs::create_directories(root / "outside");
    ASSERT_TRUE(ZipBuilder::write(root / "install/Update.zip",
                                  {ZipBuilder::file("plugins/evil.so", "evil"), ZipBuilder::folder("plugins/more/"),
                                   ZipBuilder::file("../escape", "evil")}));
    // Every path below plugins now leads into outside. The first two entries, a file and a folder,
    // try to go through the link; the third climbs out with "..", which would give root/escape.
    fs::create_directory_symlink(root / "outside", root / "install/plugins");
    CUnzipper archive(root / "install/Update.zip");
    ASSERT_TRUE(archive.GoToFirstEntry());
    EXPECT_FALSE(archive.ExtractCurrentEntry());
    ASSERT_TRUE(archive.GoToNextEntry());
    EXPECT_FALSE(archive.ExtractCurrentEntry());
    ASSERT_TRUE(archive.GoToNextEntry());
    EXPECT_FALSE(archive.ExtractCurrentEntry());
    // Empty means that no folder and no temporary file was left there either.
    EXPECT_TRUE(fs::is_empty(root / "outside"));
    EXPECT_FALSE(fs::exists(root / "escape"));
}

// minizip walks an extra field a few bytes at a time and seeks past each part: 100 tiny files whose extra fields hold
// 64 KiB of empty parts each. Checked and extracted, they cost a few reads of the archive per entry, not one per part.
TEST(CUnzipperTest, ExtraFieldsAreReadInOnePiece)
{
    constexpr int entries = 100;
    // 16383 * 4 = 65532 bytes; one part more would make 65536, beyond the 16-bit length of the
    // field.
    constexpr int partsPerField = 16383; // 4 bytes each: id 0xCAFE, length 0; the largest field a header can hold
    std::string extraField;
    for (int part = 0; part < partsPerField; ++part)
        extraField += std::string("\xfe\xca\x00\x00", 4);
    std::vector<ZipBuilder::Entry> files;
    for (int i = 0; i < entries; ++i) {
        files.push_back(ZipBuilder::file("tiny/" + std::to_string(i) + ".txt", std::to_string(i)));
        files.back().extraField = extraField;
    }
    TempFolder folder;
    ASSERT_TRUE(ZipBuilder::write(folder / "Update.zip", files));

    CUnzipper archive(folder / "Update.zip");
    // No problem is reported, and the archive must then stand at its first entry: the loop below
    // extracts without going there, and the count of 100 depends on it.
    EXPECT_FALSE(checkArchive(archive));
    int extracted = 0;
    do {
        extracted += archive.ExtractCurrentEntry() ? 1 : 0;
    } while (archive.GoToNextEntry());
    EXPECT_EQ(extracted, entries);
    EXPECT_EQ(readFile(folder / "tiny/99.txt"), "99");
    // The budget covers the check and the extraction together: 1000 reads for 100 entries, against
    // more than 1.6 million parts.
    EXPECT_LE(archive.FileReads(), std::uint64_t(entries * 10));
}

// A few hundred bytes whose last entry claims a 64 KiB extra field running past the end: minizip walks it a few bytes
// at a time (hundreds of thousands of reads), and every read past the end answers without touching the file.
TEST(CUnzipperTest, ExtraFieldPastTheEndCostsNoReads)
{
    TempFolder folder;
    const std::string path = folder / "Update.zip";
    ASSERT_TRUE(ZipBuilder::write(path, {ZipBuilder::file("a.txt", "a"), ZipBuilder::file("b.txt", "b")}));
    std::string bytes = ZipBuilder::readBytes(path);
    // Searching from the end finds the central directory header of the last entry, b.txt.
    const std::size_t lastCentralHeader = bytes.rfind("PK\x01\x02");
    ASSERT_NE(lastCentralHeader, std::string::npos);
    // Bytes 30 and 31 of a central header hold the extra field length, low byte first, so the
    // entry now claims 65535 bytes.
    bytes[lastCentralHeader + 30] = '\xff';
    bytes[lastCentralHeader + 31] = '\xff';
    ZipBuilder::writeBytes(path, bytes);
    // Proves that the claimed field reaches far past the end of the file.
    ASSERT_LT(bytes.size(), 400u);

    CUnzipper archive(path);
    // The verdict is not looked at; what counts here is how many reads it took to reach it.
    checkArchive(archive);
    EXPECT_LE(archive.FileReads(), 10u);
}

} // namespace
