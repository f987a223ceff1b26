// Parsing pasted text: a real hand, and a clipboard that holds thousands of seat lines.

#include "handhistory/HandHistoryParser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times the parser on one made-up hand whose seat block grows while the rest keeps its size. A
// fixed header with two seats, the generated seat lines and this constant tail are joined once per
// benchmark size, before the timed loop, so building the text is not in the figures.
const std::string handAfterSeats = "Mirelle: posts small blind $0.50\n"
                                   "Quandor: posts big blind $1\n"
                                   "*** HOLE CARDS ***\n"
                                   "Dealt to Mirelle [7c Ah]\n"
                                   "Mirelle: raises $2 to $3\n"
                                   "Quandor: calls $2\n"
                                   "*** FLOP *** [Kd 8s 2h]\n"
                                   "Quandor: checks\n"
                                   "Mirelle: bets $4\n"
                                   "Quandor: folds\n"
                                   "Mirelle collected $10 from pot\n"
                                   "*** SUMMARY ***\n";

std::string handWithSeatLines(int seats)
{
    std::string text = "Hand #20261214001: Hold'em No Limit ($0.50/$1.00 USD) - 2026/12/14 9:15:00 UTC\n"
                       "Table 'Ostrava II' 6-max Seat #1 is the button\n"
                       "Seat 1: Mirelle ($100 in chips)\n"
                       "Seat 2: Quandor ($85.50 in chips)\n";
    // Starts at 3 because the header already holds seats 1 and 2; a count of 6 adds four lines,
    // the first "Seat 3: player 3 ($3 in chips)".
    for (int seat = 3; seat <= seats; ++seat) {
        text += "Seat " + std::to_string(seat) + ": player " + std::to_string(seat) + " ($" + std::to_string(seat) +
                " in chips)\n";
    }
    return text + handAfterSeats;
}

void BM_ParseSeatLines(benchmark::State& state)
{
    const std::string text = handWithSeatLines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A ParseError ends one iteration, not the run: a size the parser refuses is still timed,
        // with the throw and the catch in its figure.
        try {
            benchmark::DoNotOptimize(HandHistoryParser().parse(text));
        } catch (const HandHistoryParser::ParseError&) {
        }
    }
}
BENCHMARK(BM_ParseSeatLines)->Arg(6)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
