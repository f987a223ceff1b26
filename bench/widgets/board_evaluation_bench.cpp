// A refresh of the two-player board hits tab: the library's hit evaluation of two full ranges on a flop and the
// rebuild of the table. Targets: under 30 ms with the rows as at start, under 60 ms with every row unfolded.
#include "tabs/boardevaluation/TwoPlayerBoardHitsTab.h"

#include "Range/HandRange.h"
#include "Range/text/RangeTextReader.h"
#include "handstrength/HandGroupSchema.h"
#include "tabs/boardevaluation/BoardHitEvaluationTable.h"
#include "tabs/boardevaluation/HandStrengthLabel.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string kFlop = "Kd7c2h";

std::string fullRange()
{
    const Range::HandRange full = Range::HandRange::CreateFull();
    return HandRangeStringReader(&full).ToString();
}

void unfoldEveryRow(HandGroupSchema& schema)
{
    auto& groups = schema.getGroups();
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (int i = 0; i < static_cast<int>(groups[g].entries.size()); ++i)
            if (groups[g].hasChildren(i) && !groups[g].areChildrenShown(i))
                schema.toggleChildren(static_cast<int>(g), i);
}

// Shown, as the main window refreshes only the visible tab; the replaced tables are deleted between refreshes,
// as the event loop does, outside the timing.
void refresh(benchmark::State& state, bool unfolded)
{
    const std::string range = fullRange();
    TwoPlayerBoardHitsTab tab;
    tab.resize(900, 640);
    tab.show();
    if (unfolded)
        unfoldEveryRow(*tab.getSchema());
    tab.DoRefresh(range, range, kFlop, "", true);
    QApplication::processEvents();
    for (auto _ : state) {
        tab.DoRefresh(range, range, kFlop, "", true);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = tab.getTable()->findChildren<HandStrengthLabel*>().size();
}

void BM_TwoPlayerRefreshAsAtStart(benchmark::State& state)
{
    refresh(state, false);
}
BENCHMARK(BM_TwoPlayerRefreshAsAtStart)->Unit(benchmark::kMillisecond);

void BM_TwoPlayerRefreshEveryRowUnfolded(benchmark::State& state)
{
    refresh(state, true);
}
BENCHMARK(BM_TwoPlayerRefreshEveryRowUnfolded)->Unit(benchmark::kMillisecond);

// The library's part alone.
void BM_TwoPlayerHitEvaluation(benchmark::State& state)
{
    const std::string range = fullRange();
    HandGroupSchema schema;
    for (auto _ : state)
        schema.evaluateHitsForTwoPlayers(range, range, kFlop, "", false);
}
BENCHMARK(BM_TwoPlayerHitEvaluation)->Unit(benchmark::kMillisecond);

} // namespace
