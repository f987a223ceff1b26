// Many callers at once on a library nothing has used yet: the first requests of a process start the helper
// team, build the list of all boards and fill the caches while each other's calls run. Each round is a fresh
// process (this test started again, alone, with the child's variable set).

#include "every_class.h"

#include "tallyforge/Tallyforge.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kChildVariable = "VQ_COLD_LIBRARY_CHILD";

struct ColdRequest
{
    const char* range1;
    const char* range2; // nullptr: every class once
    const char* board; // nullptr: preflop
    const char* dead;
    unsigned long long total, wins1, wins2, ties; // from the plain loop of slow_equity.h, or (against every class)
                                                   // from the counting by pairs of tokens, itself held to that loop
};

// Two dead cards with class pairs the requests share (and keep for each other, also against other side-2
// classes, wider or narrower), one dead card, and a flop. Single combinations with dead cards of their ranks, hands
// holding different dead cards on both sides, and flop and turn requests differing by a token (each may mend
// another's total).
const ColdRequest kRequests[] = {
    {"AKs", "JJ,QQ", nullptr, "2c3d", 65796192ULL, 30615120ULL, 34893396ULL, 287676ULL},
    {"AKs,KQs", "JJ,QQ", nullptr, "2c3d", 115143336ULL, 51981933ULL, 62518017ULL, 643386ULL},
    {"KQs", "QQ,JJ", nullptr, "2c3d", 49347144ULL, 21366813ULL, 27624621ULL, 355710ULL},
    {"AKs", "JJ", nullptr, "2c3d", 32898096ULL, 15290976ULL, 17466402ULL, 140718ULL},
    {"AKs", "JJ,QQ,TT", nullptr, "2c3d", 98694288ULL, 45897228ULL, 52374906ULL, 422154ULL},
    {"AA", "KK", nullptr, "2c", 55221804ULL, 44940429ULL, 10013922ULL, 267453ULL},
    {"AA,KK", "QQ,AKs", "Ks7d2c", "", 65340ULL, 61218ULL, 4122ULL, 0ULL},
    {"QsTh", "7h9c", nullptr, "Qd", 1533939ULL, 960246ULL, 559670ULL, 14023ULL},
    {"QsTh,AhKd", "7h9c,KK", nullptr, "Kc9d", 8224524ULL, 2832481ULL, 5342377ULL, 49666ULL},
    {"AA,QhJh", "KK,Kc2c", nullptr, "AhKd2s", 19548144ULL, 14118209ULL, 5323841ULL, 106094ULL},
    {"AA,KK,AKs", "QQ,AKs,KQs", "Ks7d2c", "", 115830ULL, 99666ULL, 10512ULL, 5652ULL},
    {"AA,KK", "QQ,AKs,KQs", "Ks7d2c", "", 86130ULL, 78180ULL, 7950ULL, 0ULL},
    {"AA,KK", "QQ,AKs", "Ks7d2c5h", "Ah", 1720ULL, 1680ULL, 40ULL, 0ULL},
    // Against every hand, whose counts per side-1 token are kept for each set of dead cards.
    {"AKs,QQ", nullptr, nullptr, "2c3d", 15462105120ULL, 11476086309ULL, 3820336425ULL, 165682386ULL},
    {"KQs,7h2c", nullptr, nullptr, "AhKd2s", 5282885916ULL, 2810898436ULL, 2328352403ULL, 143635077ULL},
    {"JJ,A5s", nullptr, nullptr, "QcTh5h", 11886493311ULL, 8438664438ULL, 3244584103ULL, 203244770ULL},
    {"T9s", nullptr, nullptr, "Kh9h4h2h", 3372054840ULL, 1754134281ULL, 1511372445ULL, 106548114ULL},
};
constexpr int kRequestKinds = sizeof kRequests / sizeof kRequests[0];
constexpr int kCallers = 2 * kRequestKinds; // each kind twice at once
constexpr int kProcesses = 4;

// The child: every caller waits for the others, then all ask at once; a wrong count fails the process.
void callAllAtOnce()
{
    std::atomic<int> ready{0};
    std::atomic<int> wrong{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < kCallers; ++i) {
        callers.emplace_back([&, i] {
            const ColdRequest& r = kRequests[i % kRequestKinds];
            ready.fetch_add(1);
            while (ready.load() < kCallers)
                std::this_thread::yield();
            volatile bool stop = false;
            const std::string range2 = r.range2 ? r.range2 : everyClass();
            const auto got = r.board ? getEquity(r.range1, range2, r.board, r.dead, stop)
                                     : getEquity(r.range1, range2, r.dead, stop);
            if (got.total != r.total || got.wins1 != r.wins1 || got.wins2 != r.wins2 || got.ties != r.ties)
                wrong.fetch_add(1);
        });
    }
    for (std::thread& t : callers)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace

TEST(ColdLibrary, ManyCallersAtOnceInFreshProcesses)
{
    if (std::getenv(kChildVariable)) {
        callAllAtOnce();
        return;
    }
    const std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=ColdLibrary.ManyCallersAtOnceInFreshProcesses";
    std::vector<std::string> environment = {std::string(kChildVariable) + "=1"};
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(self.c_str()), filter.data(), nullptr};
    for (int round = 0; round < kProcesses; ++round) {
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ", status " << status;
    }
}
