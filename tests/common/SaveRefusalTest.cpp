// The message a refused save gives: what stands at the name or in the way, what to do, the system's reason after it,
// and always the file's name. One row for each thing a save can find, for a name the user chose and for one of the
// program's own.

#include "common/SaveRefusal.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

struct RefusalCase
{
    const char* found;
    SaveRefusal refusal;
    SaveName name;
    std::string told; // with %1 for the file and %2 for the system's reason
};

void PrintTo(const RefusalCase& refusal, std::ostream* out)
{
    *out << refusal.found;
}

std::string reason(int code)
{
    return std::strerror(code);
}

const RefusalCase refusalCases[] = {
    {"folder",
     {SaveProblem::Folder, EISDIR, {}},
     SaveName::Chosen,
     "\"%1\" is a folder, not a file: choose another name. (%2)"},
    {"FIFO",
     {SaveProblem::Fifo, 0, {}},
     SaveName::Chosen,
     "\"%1\" is a FIFO (a named pipe), not a file: choose another name."},
    {"socket", {SaveProblem::Socket, 0, {}}, SaveName::Chosen, "\"%1\" is a socket, not a file: choose another name."},
    {"device", {SaveProblem::Device, 0, {}}, SaveName::Chosen, "\"%1\" is a device, not a file: choose another name."},
    {"link to a non-regular file",
     {SaveProblem::LinkToNonFile, 0, {}},
     SaveName::Chosen,
     "\"%1\" is a link to something that is not a file: choose another name."},
    {"missing folder",
     {SaveProblem::MissingFolder, ENOENT, {}},
     SaveName::Chosen,
     "The folder for \"%1\" is not there: choose a folder that exists. (%2)"},
    {"read-only folder",
     {SaveProblem::ReadOnlyFolder, EACCES, {}},
     SaveName::Chosen,
     "The folder of \"%1\" cannot be written to: choose another folder. (%2)"},
    {"read-only file",
     {SaveProblem::ReadOnlyFile, EACCES, {}},
     SaveName::Chosen,
     "\"%1\" is read-only: choose another name, or make the file writable first. (%2)"},
    {"full disk",
     {SaveProblem::DiskFull, ENOSPC, {}},
     SaveName::Chosen,
     "There is not enough space on the disk for \"%1\": make room, then try again. (%2)"},
    {"changed meanwhile",
     {SaveProblem::Changed, 0, {}},
     SaveName::Chosen,
     "\"%1\" was changed by something else while it was saved: try again."},
    {"other", {SaveProblem::Other, EIO, {}}, SaveName::Chosen, "\"%1\" could not be written. (%2)"},
    {"a copy kept",
     {SaveProblem::Other, EIO, "a.vqa.old-Ab12Cd"},
     SaveName::Chosen,
     "\"%1\" could not be written. Its old contents are kept beside it, in \"a.vqa.old-Ab12Cd\". (%2)"},
    {"folder at the settings",
     {SaveProblem::Folder, EISDIR, {}},
     SaveName::Fixed,
     "\"%1\" is a folder, not a file: move it out of the way, then try again. (%2)"},
    {"settings' folder missing",
     {SaveProblem::MissingFolder, ENOENT, {}},
     SaveName::Fixed,
     "The folder for \"%1\" is not there: make the folder, then try again. (%2)"},
    {"settings' folder read-only",
     {SaveProblem::ReadOnlyFolder, EROFS, {}},
     SaveName::Fixed,
     "The folder of \"%1\" cannot be written to: allow writing there, then try again. (%2)"},
    {"settings read-only",
     {SaveProblem::ReadOnlyFile, EACCES, {}},
     SaveName::Fixed,
     "\"%1\" is read-only: make the file writable, then try again. (%2)"},
};

class SaveRefusalText : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(SaveRefusalText, NamesTheFileWhatStandsThereWhatToDoAndTheReason)
{
    const RefusalCase& refusal = GetParam();
    const QString path = "/home/me/analyses/a.vqa";
    const QString expected = QString::fromStdString(refusal.told)
                                 .replace("%1", path)
                                 .replace("%2", QString::fromStdString(reason(refusal.refusal.code)));
    EXPECT_EQ(saveRefusalText(path, refusal.refusal, refusal.name).toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Found, SaveRefusalText, testing::ValuesIn(refusalCases),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.found))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(SaveRefusal, NothingRefusedSaysNothing)
{
    EXPECT_TRUE(saveRefusalText("/home/me/a.vqa", SaveRefusal()).isEmpty());
}

// What the system answers, and what stands at the name, as the problem a user is told of.
TEST(SaveRefusal, WhatWasFoundIsTheProblem)
{
    EXPECT_EQ(problemOfKind(S_IFREG), SaveProblem::None);
    EXPECT_EQ(problemOfKind(S_IFDIR), SaveProblem::Folder);
    EXPECT_EQ(problemOfKind(S_IFIFO), SaveProblem::Fifo);
    EXPECT_EQ(problemOfKind(S_IFSOCK), SaveProblem::Socket);
    EXPECT_EQ(problemOfKind(S_IFCHR), SaveProblem::Device);
    EXPECT_EQ(problemOfKind(S_IFBLK), SaveProblem::Device);
    EXPECT_EQ(problemOfKind(S_IFDIR, true), SaveProblem::LinkToNonFile);
    EXPECT_EQ(problemOfKind(S_IFREG, true), SaveProblem::None);
    EXPECT_EQ(refusalOfError(ENOSPC).problem, SaveProblem::DiskFull);
    EXPECT_EQ(refusalOfError(EDQUOT).problem, SaveProblem::DiskFull);
    EXPECT_EQ(refusalOfError(EACCES).problem, SaveProblem::ReadOnlyFolder);
    EXPECT_EQ(refusalOfError(EROFS).problem, SaveProblem::ReadOnlyFolder);
    EXPECT_EQ(refusalOfError(ENOENT).problem, SaveProblem::MissingFolder);
    EXPECT_EQ(refusalOfError(EISDIR).problem, SaveProblem::Folder);
    EXPECT_EQ(refusalOfError(EINVAL).problem, SaveProblem::Other);
    EXPECT_EQ(refusalOfError(EINVAL).code, EINVAL);
}

} // namespace
