// Hit and win evaluations: the two-player hit evaluation of two full ranges (it runs on the GUI thread), and the
// win evaluations behind the equity table, equity graph and win-evaluation tab, next to equity on the same input.

#include "tallyforge/Tallyforge.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <string>

namespace {

// Times hit evaluations, win evaluations and plain equity on fixed boards or preflop ranges. Each
// case prepares its range text before the timed loop; thin benchmark functions choose the board or
// the ranges, and shared helpers run the loop where several cases differ only in those. The
// helpers that count showdowns keep the total of the last iteration and turn it into a rate after
// the loop. The hit cases report processor time alone, the others wall-clock time and a thread
// count.
const std::string kRanks = "AKQJT98765432";

std::string fullRange()
{
    std::string text;
    // Starting j at i gives each pair of ranks once, higher rank first: 13 pairs and 78 unpaired
    // tokens without a suit mark, 91 in all. The braces matter, as std::string(a, b) with two
    // chars would mean a repeat count and a character.
    for (std::size_t i = 0; i < kRanks.size(); ++i)
        for (std::size_t j = i; j < kRanks.size(); ++j)
            text += (text.empty() ? "" : ",") + std::string{kRanks[i], kRanks[j]};
    return text;
}

// "JJ+,AKs,AKo" and "22+,A2s+,K9s+,QTs+,JTs,ATo+,KJo+" in the expanded form.
const std::string kPremium = "AA,KK,QQ,JJ,AKs,AKo";
// 13 pairs of 6 combinations, 19 suited classes of 4 and 6 offsuit classes of 12: 78 + 76 + 72 =
// 226 of the 1,326 starting hands.
const std::string kWide = "AA,KK,QQ,JJ,TT,99,88,77,66,55,44,33,22,AKs,AQs,AJs,ATs,A9s,A8s,A7s,A6s,A5s,A4s,A3s,A2s,"
                          "KQs,KJs,KTs,K9s,QJs,QTs,JTs,AKo,AQo,AJo,ATo,KQo,KJo";

// Every single-bit key the library sets, and its negation: about a hundred categories, like a large schema.
DetailHandEvaluations categories()
{
    DetailHandEvaluations evaluations;
    // 57 bits less the 8 skipped leave 49, and each adds a key and its negation, so 98 categories.
    for (unsigned bit = 0; bit <= 56; ++bit) {
        if (bit == 25 || (bit >= 40 && bit <= 45) || bit == 50)
            continue;
        evaluations.categories.emplace_back(HandStrengthKey(handStrengthFlag(bit), 0));
        evaluations.categories.emplace_back(HandStrengthKey(0, handStrengthFlag(bit)));
    }
    return evaluations;
}

void reportThreads(benchmark::State& state)
{
    // Worked out from the OpenMP limit, not measured: 8 gives 7, and a limit of 1 still gives 1.
    state.counters["threads"] = std::max(1, omp_get_max_threads() - 1);
}

// Expects the showdowns of one iteration, since the counter multiplies by the iteration count
// itself: 1,000 showdowns over 50 iterations in 2 seconds show as 25,000 per second. A sum over
// all iterations would inflate the rate.
void showdownRate(benchmark::State& state, unsigned long long showdowns)
{
    state.counters["showdowns_per_second"] =
        benchmark::Counter(static_cast<double>(showdowns), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_HitEvaluationClassicalFullRangesFlop(benchmark::State& state)
{
    const std::string range = fullRange();
    for (auto _ : state) {
        // Made anew each time because the results are written into it; building the 98 entries is
        // therefore part of the timing.
        DetailHandEvaluations evaluations = categories();
        getHitEvaluationClassical(range, range, "Kd7c2h", "", evaluations);
        benchmark::DoNotOptimize(evaluations.total);
    }
}
BENCHMARK(BM_HitEvaluationClassicalFullRangesFlop)->Unit(benchmark::kMillisecond);

void BM_HitEvaluationOnePlayerUsingOrFullRangeTurn(benchmark::State& state)
{
    const std::string range = fullRange();
    for (auto _ : state) {
        DetailHandEvaluations evaluations = categories();
        getHitEvaluationForOnePlayerUsingOr(range, "Kd7c2h5s", "", evaluations);
        benchmark::DoNotOptimize(evaluations.total);
    }
}
BENCHMARK(BM_HitEvaluationOnePlayerUsingOrFullRangeTurn)->Unit(benchmark::kMillisecond);

void boardWinByHand(benchmark::State& state, const std::string& board)
{
    const std::string range = fullRange();
    volatile bool stop = false;
    unsigned long long showdowns = 0;
    for (auto _ : state) {
        const auto records = getWinEvaluationByHand(range, range, board, "", stop);
        // Reset so that the sum over the records covers this iteration alone, as showdownRate
        // expects.
        showdowns = 0;
        for (const auto& r : records)
            showdowns += r.total;
    }
    reportThreads(state);
    showdownRate(state, showdowns);
}

void boardEquity(benchmark::State& state, const std::string& board)
{
    const std::string range = fullRange();
    volatile bool stop = false;
    unsigned long long showdowns = 0;
    for (auto _ : state)
        showdowns = getEquity(range, range, board, "", stop).total;
    reportThreads(state);
    showdownRate(state, showdowns);
}

void BM_WinEvaluationByHandFullRangesFlop(benchmark::State& state)
{
    boardWinByHand(state, "Kd7c2h");
}
// Wall-clock time, because processor time is by default that of the main thread and would miss
// work done on other OpenMP threads.
BENCHMARK(BM_WinEvaluationByHandFullRangesFlop)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EquityFullRangesFlop(benchmark::State& state)
{
    boardEquity(state, "Kd7c2h");
}
BENCHMARK(BM_EquityFullRangesFlop)->Unit(benchmark::kMillisecond)->UseRealTime();

// Same ranks as the other flop but all diamonds, so a difference in time comes from the suits.
void BM_WinEvaluationByHandFullRangesMonotoneFlop(benchmark::State& state)
{
    boardWinByHand(state, "Kd7d2d");
}
BENCHMARK(BM_WinEvaluationByHandFullRangesMonotoneFlop)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two hands and a turn board leave 44 river cards, where a flop leaves 45 cards and so 990
// run-outs for each pair of hands.
void BM_WinEvaluationByHandFullRangesTurn(benchmark::State& state)
{
    boardWinByHand(state, "Kd7c2h5s");
}
BENCHMARK(BM_WinEvaluationByHandFullRangesTurn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EquityFullRangesTurn(benchmark::State& state)
{
    boardEquity(state, "Kd7c2h5s");
}
BENCHMARK(BM_EquityFullRangesTurn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DetailWinEvaluationFullRangesFlop(benchmark::State& state)
{
    const std::string range = fullRange();
    volatile bool stop = false;
    std::vector<DetailWinEvaluation> records;
    for (const auto& detail : categories().categories)
        records.emplace_back(detail.key);
    for (auto _ : state) {
        // Counting happens in place, so each iteration starts from a copy of the untouched
        // records; the copy is timed too.
        std::vector<DetailWinEvaluation> counted = records;
        getDetailWinEvaluation(range, range, "Kd7c2h", "", counted, stop);
        benchmark::DoNotOptimize(counted.front().wins);
    }
    reportThreads(state);
}
BENCHMARK(BM_DetailWinEvaluationFullRangesFlop)->Unit(benchmark::kMillisecond)->UseRealTime();

void preflopWinByHand(benchmark::State& state, const std::string& range1, const std::string& range2,
                      const std::string& dead)
{
    volatile bool stop = false;
    unsigned long long showdowns = 0;
    for (auto _ : state) {
        // This overload has no board: its third argument is the dead cards, where the
        // five-argument call takes the board.
        const auto records = getWinEvaluationByHand(range1, range2, dead, stop);
        showdowns = 0;
        for (const auto& r : records)
            showdowns += r.total;
    }
    reportThreads(state);
    showdownRate(state, showdowns);
}

void BM_WinEvaluationByHandPreflopClasses(benchmark::State& state)
{
    preflopWinByHand(state, fullRange(), kWide, "");
}
BENCHMARK(BM_WinEvaluationByHandPreflopClasses)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WinEvaluationByHandPreflopDeadCard(benchmark::State& state)
{
    // The dead 2c touches only 22 (6 to 3 combinations) and A2s (4 to 3) in kWide, leaving 222,
    // and nothing in kPremium.
    preflopWinByHand(state, kPremium, kWide, "2c");
}
BENCHMARK(BM_WinEvaluationByHandPreflopDeadCard)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
