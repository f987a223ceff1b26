#include "board_equity/river_showdowns.h"
#include "every_class.h"
#include "expect_counts.h"
#include "slow_equity.h"

#include "tallyforge/Tallyforge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<std::string>& tokens)
{
    std::string text;
    for (const std::string& t : tokens)
        text += (text.empty() ? "" : ",") + t;
    return text;
}

struct RiverWalk
{
    const char* board;
    const char* dead;
    unsigned seed;
};

std::ostream& operator<<(std::ostream& out, const RiverWalk& w)
{
    return out << w.board << " dead " << w.dead << " seed " << w.seed;
}

class RiverEditWalk : public ::testing::TestWithParam<RiverWalk>
{
};

// A player edits both ranges on a river: classes and single combinations (some holding a board or dead card, some
// listed twice) put in and taken out, now and then a side replaced by every class or by a single combination, and
// the river left for another and come back to. Every answer is the plain loop's.
TEST_P(RiverEditWalk, EveryStepIsThePlainLoops)
{
    const RiverWalk& walk = GetParam();
    std::mt19937 random(walk.seed);
    const std::vector<std::string> classes = [] {
        std::vector<std::string> all;
        const std::string text = everyClass();
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t comma = std::min(text.find(',', start), text.size());
            all.push_back(text.substr(start, comma - start));
            start = comma + 1;
        }
        return all;
    }();
    const std::string ranks = "AKQJT98765432";
    const std::string suits = "dhsc";
    auto randomToken = [&] {
        if (random() % 4 != 0)
            return classes[random() % classes.size()];
        return std::string{ranks[random() % 13], suits[random() % 4], ranks[random() % 13], suits[random() % 4]};
    };
    std::vector<std::string> ranges[2] = {{"AA", "KQs"}, {"QQ", "AhKd"}};
    for (int step = 0; step < 40; ++step) {
        const unsigned choice = random() % 12;
        std::vector<std::string>& side = ranges[random() % 2];
        const char* board = walk.board;
        if (choice == 0) {
            side.assign(classes.begin(), classes.end());
        } else if (choice == 1) {
            side.assign(1, randomToken());
        } else if (choice == 2) {
            volatile bool stop = false;
            getEquity(joined(ranges[0]), joined(ranges[1]), "2c3c4c5d6h", "", stop); // another river between
        } else if (!side.empty() && random() % 2 == 0) {
            side.erase(side.begin() + static_cast<std::ptrdiff_t>(random() % side.size()));
        } else {
            side.push_back(random() % 8 == 0 && !side.empty() ? side.front() : randomToken());
        }
        const std::string range1 = joined(ranges[0]);
        const std::string range2 = joined(ranges[1]);
        volatile bool stop = false;
        const LongedEvaluation fast = getEquity(range1, range2, board, walk.dead, stop);
        SCOPED_TRACE("step " + std::to_string(step) + ": " + range1 + " vs " + range2);
        expectSameCounts(fast, slow::boardEquityValuedOnce(range1, range2, board, walk.dead));
        EXPECT_LE(tallyforge::keptRiverCount(), tallyforge::kKeptRivers);
    }
}

// Rivers of every kind: no flush possible, a flush and a straight flush on the board, paired and trips, a board
// straight that every hand plays; with dead cards of the board's suit and of range ranks.
INSTANTIATE_TEST_SUITE_P(Rivers, RiverEditWalk,
                         ::testing::Values(RiverWalk{"Ks7d2c5h9s", "", 1}, RiverWalk{"Kh9h4h2s7h", "Ac", 2},
                                           RiverWalk{"5h6h7h8h9h", "", 3}, RiverWalk{"QcQdQs4h4d", "Ah2c", 4},
                                           RiverWalk{"Td9c8s7h6d", "", 5}, RiverWalk{"Ad2d9dJd3s", "Kd", 6}));

// More rivers than are kept: each comes back counted afresh to the same numbers.
TEST(RiverShowdowns, RiversBeyondTheBudgetCountAfresh)
{
    const std::string ranks = "23456789TJQKA";
    for (int round = 0; round < 2; ++round) {
        for (std::size_t r = 0; r < tallyforge::kKeptRivers + 4; ++r) {
            const std::string board = std::string{ranks[r % 13],       'h', ranks[(r + 3) % 13], 'd',
                                                  ranks[(r + 6) % 13], 'c', ranks[(r + 9) % 13], 's'} +
                                      (r < 13 ? "Ah" : "Kd");
            if (__builtin_popcountll(getBoardFromNonSeperatedString(board)) != 5)
                continue;
            volatile bool stop = false;
            const std::string range2 = r % 2 == 0 ? "22,33,T9s,AK" : "QQ,JTs,KQ";
            SCOPED_TRACE(board);
            expectSameCounts(getEquity("AA,KK,72o", range2, board, "", stop),
                             slow::boardEquity("AA,KK,72o", range2, board, ""));
            EXPECT_LE(tallyforge::keptRiverCount(), tallyforge::kKeptRivers);
        }
    }
}

} // namespace
