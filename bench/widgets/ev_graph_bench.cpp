// EV plot series: one recomputation of the largest series a plot holds, and a window showing it.
#include "evfe/LineTemplates.h"
#include "evfe/widgets/GraphData.h"
#include "evfe/widgets/GraphForm.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

LineVariant shoveLine()
{
    LineVariant variant = makeBaseLineVariant(ActionSequence::BetShip, "Player1", "Main Variant");
    variant.deadmoney = 10.0f;
    for (LineAction& action : variant.LineActions) {
        action.deadmoney = 10.0f;
        action.previousMoney = 6.0f;
        action.player1sEffectiveStackSizeBeforeAction = action.player2sEffectiveStackSizeBeforeAction = 100.0f;
        action.equityP1 = 0.45f;
        action.equityP2 = 0.55f;
        action.rakePercentage = 0.05f;
        action.rakeCap = 3.0f;
        action.effectiveCombinations = 25.0f;
        if (action.needsOwnSize)
            action.size = 18.0f;
    }
    return variant;
}

// 2,001 points, the most a series holds, varying the first action's size (every reaction recomputed per point).
void BM_SeriesOf2001Points(benchmark::State& state)
{
    LineVariant variant = shoveLine();
    GraphData data(variant, GraphData::firstSizeInput, GraphData::variantEvP1Output, 0.0f, 100.0f, 0.05f);
    for (auto _ : state) {
        data.computeSeries();
        benchmark::DoNotOptimize(data.values().data());
    }
    state.counters["points"] = data.keys().size();
}
BENCHMARK(BM_SeriesOf2001Points)->Unit(benchmark::kMillisecond);

// The window's answer to a new upper key bound: resample, hand the curve its points, redraw.
void BM_GraphFormNewUpperBound(benchmark::State& state)
{
    LineVariant variant = shoveLine();
    GraphForm form;
    form.resize(803, 399);
    form.addGraphData(new GraphData(variant, 0, GraphData::variantEvP1Output, 0.0f, 99.0f, 0.05f));
    double upper = 99.0;
    for (auto _ : state) {
        upper = upper == 99.0 ? 98.0 : 99.0;
        form.updateUpperDisplayKeyRangeValue(upper);
    }
}
BENCHMARK(BM_GraphFormNewUpperBound)->Unit(benchmark::kMillisecond);

} // namespace
