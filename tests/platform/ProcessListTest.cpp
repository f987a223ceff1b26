/*
 * Starts processes under chosen names and checks which names the process lookup finds, both while
 * they run and after they end. A RenamedProcess started from a temporary folder stands in for the
 * program being looked for.
 */
#include "platform/process_list.h"

#include "TempFolder.h"
#include "support/RenamedProcess.h"
#include "support/TestName.h"

#include <gtest/gtest.h>

namespace {

// For the running name of 20 characters, its first 15 must not match: a cut command name alone
// does not tell which program runs.
struct ProcessCase
{
    std::string description;
    std::string running;
    std::string asked;
    bool found;
};

class ProcessNameTest : public testing::TestWithParam<ProcessCase>
{
};

TEST_P(ProcessNameTest, MatchesTheWholeNameExactly)
{
    TempFolder folder;
    RenamedProcess process(folder.path, GetParam().running);
    // Without this, the cases that expect no match would pass even if nothing had started.
    ASSERT_TRUE(process.running());
    EXPECT_EQ(platform::isProcessRunning(GetParam().asked), GetParam().found);
}

// Command names are cut to 15 characters by the kernel; a longer name is found through the executable's file name.
INSTANTIATE_TEST_SUITE_P(
    Names, ProcessNameTest,
    testing::Values(ProcessCase{"same name", "PokerStars.exe", "PokerStars.exe", true},
                    ProcessCase{"other letter case", "PokerStars.exe", "pokerstars.exe", false},
                    ProcessCase{"running name is longer", "PokerStars.exe2", "PokerStars.exe", false},
                    ProcessCase{"asked name is longer", "PokerStars.exe", "PokerStars.exe2", false},
                    ProcessCase{"asked name is a prefix", "PokerStars.exe", "PokerStars", false},
                    ProcessCase{"name over fifteen characters", "PokerStarsClient.exe", "PokerStarsClient.exe", true},
                    ProcessCase{"cut command name", "PokerStarsClient.exe", "PokerStarsClien", false},
                    ProcessCase{"empty name", "PokerStars.exe", "", false}),
    [](const testing::TestParamInfo<ProcessCase>& info) { return testName(info.param.description); });

TEST(ProcessListTest, EndedAndZombieProcessesDoNotCount)
{
    TempFolder folder;
    RenamedProcess process(folder.path, "PokerStars.exe");
    ASSERT_TRUE(platform::isProcessRunning("PokerStars.exe"));
    // Until its parent collects it, an ended process stays in the process table as a zombie, so
    // the lookup is checked before and after that.
    process.end(true);
    EXPECT_FALSE(platform::isProcessRunning("PokerStars.exe"));
    process.reapZombie();
    EXPECT_FALSE(platform::isProcessRunning("PokerStars.exe"));
}

} // namespace
