// Equity: wall time, threads and showdowns per second of the exact enumeration, and how long a cancel
// takes to end a running calculation.

#include "board_equity/showdown_enumeration.h"

#include "tallyforge/Tallyforge.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// The order, high to low, matters: the builders below turn a rank into its index here and walk
// towards lower cards.
const std::string kRanks = "AKQJT98765432";

// An empty side adds no comma, so the builders can start from an empty text and append in a loop.
std::string join(const std::string& a, const std::string& b)
{
    return a.empty() ? b : b.empty() ? a : a + "," + b;
}

// Expanded text of the usual shorthands.
std::string pairsFrom(char lowest)
{
    // The lowest rank is included: 'J' has index 3, which gives AA,KK,QQ,JJ.
    std::string text;
    for (std::size_t i = 0; i <= kRanks.find(lowest); ++i)
        text = join(text, std::string(2, kRanks[i]));
    return text;
}

// High card with every kicker from `lowest` up to one below it; suffix "s", "o" or "" (both).
std::string kickersFrom(char high, char lowest, const std::string& suffix)
{
    // Starting one past the high card leaves out the pair. For 'K', '9' and "s" the indices run
    // from 2 to 5: KQs,KJs,KTs,K9s.
    std::string text;
    for (std::size_t i = kRanks.find(high) + 1; i <= kRanks.find(lowest); ++i)
        text = join(text, std::string{high, kRanks[i]} + suffix);
    return text;
}

// Equal indices give a pair, the others a class without suffix, which means suited and offsuit
// together.
std::string allHands()
{
    std::string text;
    for (std::size_t i = 0; i < kRanks.size(); ++i)
        for (std::size_t j = i; j < kRanks.size(); ++j)
            text = join(text, std::string{kRanks[i], kRanks[j]});
    return text;
}

// "JJ+,AKs,AKo"
std::string premium()
{
    return join(pairsFrom('J'), "AKs,AKo");
}

// "22+,A2s+,K9s+,QTs+,JTs,ATo+,KJo+"
std::string wide()
{
    std::string text = join(pairsFrom('2'), kickersFrom('A', '2', "s"));
    text = join(text, kickersFrom('K', '9', "s"));
    text = join(text, kickersFrom('Q', 'T', "s"));
    text = join(text, "JTs");
    text = join(text, kickersFrom('A', 'T', "o"));
    return join(text, kickersFrom('K', 'J', "o"));
}

// "22+,AT+,KT+,QT+,JT"
std::string broadways()
{
    std::string text = join(pairsFrom('2'), kickersFrom('A', 'T', ""));
    text = join(text, kickersFrom('K', 'T', ""));
    text = join(text, kickersFrom('Q', 'T', ""));
    return join(text, "JT");
}

// Takes the showdowns of a single call. The counter kind multiplies them by the number of
// iterations before dividing by the time, so callers must not add them up over the loop.
void report(benchmark::State& state, unsigned long long showdowns)
{
    state.counters["threads"] = tallyforge::equityThreadCount();
    state.counters["showdowns_per_second"] =
        benchmark::Counter(static_cast<double>(showdowns), benchmark::Counter::kIsIterationInvariantRate);
}

// The stop flag is required by the call and stays false throughout. Each pass repeats the same
// request, so the total of the last one stands for all.
void preflopEquity(benchmark::State& state, const std::string& range1, const std::string& range2,
                   const std::string& dead)
{
    volatile bool stop = false;
    getEquity(range1, range2, dead, stop); // the list of all boards is built once, outside the timing
    unsigned long long showdowns = 0;
    for (auto _ : state)
        showdowns = getEquity(range1, range2, dead, stop).total;
    report(state, showdowns);
}

// Uses the overload with a board, which takes the dead cards as a separate argument, empty here.
// Unlike preflopEquity it makes no call before the timed loop.
void boardEquity(benchmark::State& state, const std::string& range1, const std::string& range2,
                 const std::string& board)
{
    volatile bool stop = false;
    unsigned long long showdowns = 0;
    for (auto _ : state)
        showdowns = getEquity(range1, range2, board, "", stop).total;
    report(state, showdowns);
}

// Milliseconds from setting the stop flag to the call's TerminationOccured, the calculation having run
// for `runFor` first.
template <typename Call> void cancelLatency(benchmark::State& state, Call call, std::chrono::milliseconds runFor)
{
    // Each pass runs the calculation on its own thread, while this one sleeps, sets the flag and
    // waits. The flag and both results are locals of the pass, captured by reference, so the
    // worker must be joined before the pass ends.
    for (auto _ : state) {
        volatile bool stop = false;
        bool cancelled = false;
        std::chrono::steady_clock::time_point endedAt;
        std::thread worker([&] {
            // An exception leaving the thread's function would end the whole program, so the
            // expected one is caught here and turned into a flag.
            try {
                call(stop);
            } catch (const TerminationOccured&) {
                cancelled = true;
            }
            endedAt = std::chrono::steady_clock::now();
        });
        std::this_thread::sleep_for(runFor);
        // Read before the store, so the latency covers the whole way from the request to the
        // worker's end. If the flag is set at 100 ms and the call ends at 103 ms, 3 ms are
        // reported.
        const auto setAt = std::chrono::steady_clock::now();
        // The flag is a volatile bool and no std::atomic, hence the builtin for an atomic store
        // from this thread.
        __atomic_store_n(&stop, true, __ATOMIC_RELEASE);
        // The join also makes the worker's plain writes to cancelled and endedAt visible here;
        // neither may be read before it.
        worker.join();
        // A calculation that finished by itself has no latency to measure. If this occurs, the
        // case needs a shorter runFor or more work.
        if (!cancelled) {
            state.SkipWithError("the calculation ended before the stop");
            break;
        }
        // Given in seconds; it counts only because the cases are registered with UseManualTime.
        state.SetIterationTime(std::chrono::duration<double>(endedAt - setAt).count());
    }
    state.counters["threads"] = tallyforge::equityThreadCount();
}

} // namespace

// UseRealTime matters for every equity case: by default the library goes by the processor time of
// the main thread, which leaves out work done on other threads, and the showdown rate would be
// based on that.
BENCHMARK_CAPTURE(preflopEquity, table_all_vs_broadways, allHands(), broadways(), "")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// 55,221,804 showdowns: the class-pair table less the dead-card table.
BENCHMARK_CAPTURE(preflopEquity, AA_vs_KK_dead_2c, "AA", "KK", "2c")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(preflopEquity, premium_vs_wide_dead_2c, premium(), wide(), "2c")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// A fixed count keeps the library from choosing the number of repetitions itself, which bounds the
// running time of the case.
BENCHMARK_CAPTURE(preflopEquity, all_vs_broadways_dead_2c, allHands(), broadways(), "2c")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(preflopEquity, premium_vs_wide_dead_2c3d, premium(), wide(), "2c3d")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(preflopEquity, all_vs_broadways_dead_2c3d, allHands(), broadways(), "2c3d")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
// Two suited aces-kings named one by one, as a partly selected class is handed over.
BENCHMARK_CAPTURE(preflopEquity, all_and_combinations_vs_broadways_dead_2c, join(allHands(), "AhKh,AsKs"), broadways(),
                  "2c")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
// The same ranges as in the case before, without the dead card.
BENCHMARK_CAPTURE(preflopEquity, all_and_combinations_vs_broadways, join(allHands(), "AhKh,AsKs"), broadways(), "")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// This and the next two cases keep the ranges and extend one board: two cards are still to come on
// the flop, one on the turn and none on the river.
BENCHMARK_CAPTURE(boardEquity, flop_all_vs_all_Kd7c2h, allHands(), allHands(), "Kd7c2h")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(boardEquity, turn_all_vs_all_Kd7c2h5s, allHands(), allHands(), "Kd7c2h5s")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(boardEquity, river_all_vs_all_Kd7c2h5s9d, allHands(), allHands(), "Kd7c2h5s9d")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The range texts are built inside the call, so that work and the thread's start fall within the
// 100 ms before the stop.
BENCHMARK_CAPTURE(
    cancelLatency, board_no_cards_all_vs_all,
    [](volatile bool& stop) { getEquity(allHands(), allHands(), "", "2c3d", stop); }, std::chrono::milliseconds(100))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
// Classes alone with one dead card come from the tables; two combinations named one by one are played.
BENCHMARK_CAPTURE(
    cancelLatency, preflop_one_dead_card_all_and_combinations_vs_all,
    [](volatile bool& stop) { getEquity(join(allHands(), "AhKh,AsKs"), allHands(), "2c", stop); },
    std::chrono::milliseconds(20))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
// Goes through the form without a board, with four dead cards.
BENCHMARK_CAPTURE(
    cancelLatency, preflop_four_dead_cards_all_vs_all,
    [](volatile bool& stop) { getEquity(allHands(), allHands(), "2c3d4h5s", stop); }, std::chrono::milliseconds(100))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

BENCHMARK_MAIN();
