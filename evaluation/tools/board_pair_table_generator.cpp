// Generates evaluation/tables/board_pair_table.cpp: every hand against all hands over the boards holding each pair
// of cards up to a renaming of suits (board_pair_table.h). Run once after a change of the evaluator:
//   board_pair_table_generator evaluation/tables/board_pair_table.cpp
//
// One board at a time, every hand valued once against all others (every_hand_sweep.h).

#include "against_every_hand/board_pair_table.h"
#include "against_every_hand/every_hand_sweep.h"
#include "boards_in_parallel.h"
#include "table_file.h"

#include <array>
#include <iostream>
#include <vector>

using namespace tallyforge;

namespace {

using Counts = HandCounts;

Counts countPlace(int place)
{
    const std::array<int, 2> cards = boardPairCards(place);
    const BoardType held = BoardType{1} << cards[0] | BoardType{1} << cards[1];
    std::vector<BoardType> boards;
    for (int a = 0; a < kDeckSize; ++a)
        for (int b = a + 1; b < kDeckSize; ++b)
            for (int c = b + 1; c < kDeckSize; ++c) {
                const BoardType rest = BoardType{1} << a | BoardType{1} << b | BoardType{1} << c;
                if ((rest & held) == 0)
                    boards.push_back(held | rest);
            }
    const std::vector<Counts> perThread = playBoardsInParallel<Counts>(boards, EveryHandSweep(0));
    Counts sum;
    for (const Counts& counts : perThread) {
        for (int h = 0; h < kHandCount; ++h) {
            sum.wins[h] += counts.wins[h];
            sum.notLost[h] += counts.notLost[h];
            sum.total[h] += counts.total[h];
        }
    }
    return sum;
}

// Every showdown won by one hand is lost by the other: the wins of all hands are their losses.
// And each hand meets as many as the table says.
bool consistent(int place, const Counts& counts)
{
    const std::array<int, 2> cards = boardPairCards(place);
    const BoardType held = BoardType{1} << cards[0] | BoardType{1} << cards[1];
    std::uint64_t wins = 0;
    std::uint64_t losses = 0;
    for (int h = 0; h < kHandCount; ++h) {
        if (handCards(h).mask & held)
            continue;
        if (counts.total[h] != kBoardPairShowdownsPerHand)
            return false;
        wins += counts.wins[h];
        losses += counts.total[h] - counts.notLost[h];
    }
    return wins == losses;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: board_pair_table_generator board_pair_table.cpp\n";
        return 2;
    }
    const bool written = writeTableFile(
        argv[1], "board_pair_table_generator",
        "// Exact preflop showdowns of every hand against all hands over the boards holding each pair of cards up to\n"
        "// a renaming of suits: by pair and hand, wins of the hand, ties.\n",
        "against_every_hand/board_pair_table.h", "boardPairTable[kBoardPairTableSize]", [](std::ostream& out) {
            for (int place = 0; place < kBoardPairCount; ++place) {
                const Counts counts = countPlace(place);
                if (!consistent(place, counts)) {
                    std::cerr << "inconsistent counts for board pair " << place << "\n";
                    return false;
                }
                for (int h = 0; h < kHandCount; ++h)
                    out << counts.wins[h] << "," << counts.notLost[h] - counts.wins[h] << (h % 8 == 7 ? ",\n" : ",");
                out << "\n";
                std::cerr << "board pair " << place << " done\n";
            }
            return true;
        });
    return written ? 0 : 1;
}
