#include "platform/own_file.h"
#include "platform/pending_delete.h"

#include "TempFolder.h"
#include "support/TestName.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::OwnFileUse;

namespace {

// Every name below `folder` with its kind and content (a link with its target), to show that nothing changed.
std::string treeOf(const std::string& folder)
{
    std::set<std::string> lines;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string line = entry.path().lexically_relative(folder).string();
        if (entry.is_symlink())
            line += " -> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            line += ": " + readFile(entry.path());
        lines.insert(line);
    }
    std::string tree;
    for (const std::string& line : lines)
        tree += line + "\n";
    return tree;
}

// The folder the program owns, and a file beside it that must never change.
struct Beside
{
    Beside()
    {
        fs::create_directories(folder);
        fs::create_directories(outside);
        writeFile(outside + "/victim", "outside\n");
    }

    TempFolder root;
    const std::string folder = root / "install";
    const std::string outside = root / "outside";
};

struct InTheWay
{
    const char* name;
    std::function<void(const Beside&, const std::string& own)> prepare;
    // For each use (read, append, replace, create): the file's content afterwards, "new\n" written to what was
    // opened, or "!" and why it was not opened.
    std::vector<std::string> outcomes;
};

const OwnFileUse uses[] = {OwnFileUse::read, OwnFileUse::append, OwnFileUse::replace, OwnFileUse::create};
const char* const useNames[] = {"read", "append", "replace", "create"};

const InTheWay inTheWay[] = {
    {"nothing", [](const Beside&, const std::string&) {}, {"!No such file or directory", "new\n", "new\n", "new\n"}},
    {"an earlier copy",
     [](const Beside&, const std::string& own) { writeFile(own, "old\n"); },
     {"old\n", "old\nnew\n", "new\n", "!it exists already"}},
    // Never written into: the name goes to a fresh copy, the file outside stays as it was.
    {"a hard link to a file outside",
     [](const Beside& tree, const std::string& own) { fs::create_hard_link(tree.outside + "/victim", own); },
     {"outside\n", "outside\nnew\n", "new\n", "!it exists already"}},
    {"a link to a file outside",
     [](const Beside& tree, const std::string& own) { fs::create_symlink(tree.outside + "/victim", own); },
     {"!it is a symbolic link", "!it is a symbolic link", "!it is a symbolic link", "!it is a symbolic link"}},
    {"a link to a name outside that is not there",
     [](const Beside& tree, const std::string& own) { fs::create_symlink(tree.outside + "/made", own); },
     {"!it is a symbolic link", "!it is a symbolic link", "!it is a symbolic link", "!it is a symbolic link"}},
    // Opened, it would hold a reader or a writer for good.
    {"a FIFO",
     [](const Beside&, const std::string& own) { ASSERT_EQ(mkfifo(own.c_str(), 0644), 0); },
     {"!it is a FIFO", "!it is a FIFO", "!it is a FIFO", "!it is a FIFO"}},
    {"a folder",
     [](const Beside&, const std::string& own) { fs::create_directory(own); },
     {"!it is a folder", "!it is a folder", "!it is a folder", "!it is a folder"}},
};

class OwnFileTest : public testing::TestWithParam<InTheWay>
{
};

TEST_P(OwnFileTest, IsOnlyEverARegularFileOfItsOwn)
{
    for (std::size_t use = 0; use < std::size(uses); ++use) {
        SCOPED_TRACE(useNames[use]);
        const Beside tree;
        const std::string own = tree.folder + "/own.txt";
        GetParam().prepare(tree, own);
        const std::string outside = treeOf(tree.outside);
        const platform::FileDescriptor folder(open(tree.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

        platform::OwnFile file = platform::openOwnFile(folder.get(), "own.txt", uses[use]);
        const std::string& expected = GetParam().outcomes[use];
        if (expected[0] == '!') {
            EXPECT_FALSE(file.descriptor.valid());
            EXPECT_EQ("!" + file.problem, expected);
        } else {
            ASSERT_TRUE(file.descriptor.valid()) << file.problem;
            if (uses[use] != OwnFileUse::read) {
                ASSERT_TRUE(platform::writeAll(file.descriptor.get(), "new\n", 4));
                EXPECT_EQ(fs::hard_link_count(own), 1u);
            }
            file.descriptor = platform::FileDescriptor();
            EXPECT_EQ(readFile(own), expected);
        }
        EXPECT_EQ(treeOf(tree.outside), outside);
        // No temporary copy is left beside it.
        for (const fs::directory_entry& entry : fs::directory_iterator(tree.folder))
            EXPECT_EQ(entry.path().filename().string().rfind(platform::temporaryPrefix, 0), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnFileTest, testing::ValuesIn(inTheWay),
                         [](const testing::TestParamInfo<InTheWay>& info) { return testName(info.param.name); });

// The list of leftovers, a hard link to a file outside: the names go to a copy of its own.
TEST(OwnFileTest, ThePendingDeleteListIsNeverWrittenThroughASecondName)
{
    const Beside tree;
    fs::create_hard_link(tree.outside + "/victim", tree.folder + "/" + platform::pendingDeleteListName);
    const std::string outside = treeOf(tree.outside);
    ASSERT_TRUE(platform::deleteAtNextStart(tree.folder, "a_tmp"));
    EXPECT_EQ(treeOf(tree.outside), outside);
    EXPECT_EQ(readFile(tree.folder + "/" + platform::pendingDeleteListName), "outside\na_tmp\n");
}

} // namespace
