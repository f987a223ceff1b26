// Every recorded change serialises the whole analysis on the GUI thread, and every undo reads one back: an analysis
// of 20 scenarios with 10 lines of 3 variants each (targets: 30 ms to write, 80 ms to read). The undo history keeps
// its steps compressed: what 200 changes of an analysis of about 1.25 MB hold (target: under 100 MB above the
// analysis itself).

#include "app/model/AnalysisFile.h"
#include "app/model/AnalysisHistory.h"

#include "evfe/Line.h"
#include "evfe/LineTemplates.h"

#include "Range/tree/Tree.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace {

// filledScenario uses its line index on this array without a modulo, so there must be at least as
// many kinds as lines per scenario, which is ten.
const char* const lineKinds[] = {"Bet/Fold",    "Bet/Call",   "Bet/Ship",   "Check/Fold", "Check/Call",
                                 "Check/Raise", "Raise/Fold", "Raise/Call", "3-Bet/Call", "4-Bet/Ship"};
const char* const actionRanges[] = {"AA,KK", "QQ-99,AKs", "AQs-ATs,KQs", "88-55", "AKo,AQo", "T9s,98s,87s"};

// Expects a tree without a full range: it adds one, then appends three groups under that node's id
// in the order of the array. Each group's name is also the text its range is parsed from.
void fillPlayerTree(Range::Tree& tree, const std::string& fullRange)
{
    Range::TreeRangeNode& full = addFullRange(tree);
    full.GetRange().FromString(fullRange);
    const char* const groups[] = {"QQ+,AKs", "JJ-88,AQs", "T9s,98s,87s"};
    for (const char* group : groups) {
        tree.AddExclusiveRange(full.GetId(), group, Range::insertModeBlock, true, RangeColor(), Range::appendPosition)
            ->GetRange()
            .FromString(group);
    }
}

// Both trees are locals that end with this function. That works because the scenario keeps
// snapshots of them and no pointers. The number only goes into the name, so all scenarios have the
// same content otherwise.
Scenario filledScenario(int number)
{
    const std::string player1Range = "22+,A2s+,K9s+,QTs+,JTs,ATo+,KJo+";
    const std::string player2Range = "55+,A8s+,KTs+,QJs,AJo+,KQo";
    Range::Tree player1;
    fillPlayerTree(player1, player1Range);
    Range::Tree player2;
    fillPlayerTree(player2, player2Range);
    Scenario scenario("Scenario " + std::to_string(number), &player1, &player2, "AhKd2c", "");
    for (int lineIndex = 0; lineIndex < 10; ++lineIndex) {
        std::vector<LineVariant> variants;
        for (int variantIndex = 0; variantIndex < 3; ++variantIndex) {
            // The middle variant of each line lets Player2 act first, so both orders occur in the
            // data.
            const std::string firstActor = variantIndex == 1 ? "Player2" : "Player1";
            LineVariant variant =
                makeLineVariantForKind(lineKinds[lineIndex], firstActor, "Variant " + std::to_string(variantIndex));
            // The flag true selects the range of whoever acts first. In variant 1 that is Player2,
            // so true receives player2Range and false player1Range.
            variant.getTopRange(true).FromString(firstActor == "Player1" ? player1Range : player2Range);
            variant.getTopRange(false).FromString(firstActor == "Player1" ? player2Range : player1Range);
            for (std::size_t action = 0; action < variant.LineActions.size(); ++action) {
                LineAction& lineAction = variant.LineActions[action];
                lineAction.range->GetRange().FromString(actionRanges[(action + lineIndex) % std::size(actionRanges)]);
                // The two equities add up to 1: action 2 gets 0.42 and 0.58.
                lineAction.equityP1 = 0.4f + 0.01f * static_cast<float>(action);
                lineAction.equityP2 = 1 - lineAction.equityP1;
                lineAction.EV_P1 = 3.14159f * static_cast<float>(action);
                lineAction.size = 6.5f;
                lineAction.rangePercentage = 0.0316742f;
            }
            variants.push_back(std::move(variant));
        }
        // Refers into variants, so the vector must stay unchanged until the line has been built.
        const LineVariant& shape = variants.front();
        scenario.lines.emplace_back(lineKinds[lineIndex], Street::Flop, shape.actionSequence, &variants);
    }
    return scenario;
}

// The default gives 20 * 10 * 3 = 600 variants. Scenarios can't be copied; each one is moved into
// the vector.
std::vector<Scenario> largeAnalysis(int scenarioCount = 20)
{
    std::vector<Scenario> scenarios;
    for (int number = 0; number < scenarioCount; ++number)
        scenarios.push_back(filledScenario(number));
    return scenarios;
}

// The resident memory of this process, from the kernel's own count.
double residentBytes()
{
    // The first field, the total size, is read only to get past it; the second is the resident
    // pages. If the file can't be read, both stay 0 and so does the result.
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    // The file counts pages, and the factor holds for pages of 4096 bytes.
    return resident * 4096;
}

// The state is constructed from XML text, so a small tab is written first and then handed over as
// a string. Callers do this before their timed loops.
EV_FE_TabState tabState()
{
    std::ostringstream text;
    writeEvFeTabXml(text, 5, 3, Street::Flop, 0, 2, 1);
    return EV_FE_TabState(text.str());
}

void BM_SnapshotAnalysis(benchmark::State& state)
{
    // Built before the loop, so that only the serialising is timed.
    const std::vector<Scenario> scenarios = largeAnalysis();
    const EV_FE_TabState tab = tabState();
    for (auto _ : state)
        benchmark::DoNotOptimize(analysisXml(scenarios, 3, tab));
}
BENCHMARK(BM_SnapshotAnalysis)->Unit(benchmark::kMillisecond);

void BM_RestoreAnalysis(benchmark::State& state)
{
    // Written once, outside the timing; its size is reported so that the time can be related to
    // it.
    const std::string xml = analysisXml(largeAnalysis(), 3, tabState());
    state.counters["bytes"] = static_cast<double>(xml.size());
    for (auto _ : state) {
        // A stream is used up by reading, so each pass needs a new one. Copying the text into it
        // and destroying the analysis read are part of the measured time.
        std::istringstream in(xml);
        AnalysisData analysis;
        std::string error;
        if (!readAnalysisXml(in, analysis, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(analysis.scenarios.size());
    }
}
BENCHMARK(BM_RestoreAnalysis)->Unit(benchmark::kMillisecond);

// 200 range changes, each in the next scenario, recorded as the window records them; 9 scenarios make 1.3 MB of XML,
// 20 make 2.9 MB. Counters: the analysis's size, what the history stores, and how much the process grew while it
// recorded (all in bytes).
void BM_HistoryOf200Changes(benchmark::State& state)
{
    std::vector<Scenario> scenarios = largeAnalysis(int(state.range(0)));
    const EV_FE_TabState tab = tabState();
    const std::size_t analysisBytes = analysisXml(scenarios, 0, tab).size();
    const char* const ranges[] = {"AA,KK", "QQ-99,AKs", "AQs-ATs,KQs", "88-55", "AKo,AQo", "T9s,98s,87s", "22+"};
    std::size_t stored = 0;
    double grown = 0;
    for (auto _ : state) {
        // Taken before the history exists, so the growth includes its starting snapshot as well as
        // the 200 recorded ones.
        const double before = residentBytes();
        AnalysisHistory history;
        history.reset(AnalysisSnapshot("", analysisXml(scenarios, 0, tab)));
        for (int change = 0; change < 200; ++change) {
            // Scenarios and ranges rotate with different periods. With 9 scenarios, change 9
            // returns to scenario 0 but takes range 9 % 7 = 2 where change 0 took range 0. With 20
            // scenarios, change 20 takes range 6. A scenario visited again thus gets another text
            // than the last time, as long as the scenario count is no multiple of 7.
            Scenario& scenario = scenarios[std::size_t(change) % scenarios.size()];
            LineAction& action = scenario.lines.front().LineVariants.front().LineActions.front();
            action.range->GetRange().FromString(ranges[std::size_t(change) % std::size(ranges)]);
            history.record(AnalysisSnapshot("Action Line Changed", analysisXml(scenarios, 0, tab)));
        }
        // Both figures must be read while the history is still alive; it is destroyed at the end
        // of the pass.
        stored = history.storedBytes();
        grown = residentBytes() - before;
        benchmark::DoNotOptimize(history.getEntries().size());
    }
    state.counters["analysisBytes"] = double(analysisBytes);
    state.counters["historyBytes"] = double(stored);
    state.counters["residentGrowth"] = grown;
}
// One pass only: a second could reuse memory the first had freed, and its growth would read too
// low. The counters also keep just the last pass's figures.
BENCHMARK(BM_HistoryOf200Changes)->Arg(9)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
