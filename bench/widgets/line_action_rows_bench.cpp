// The rows of a five-action variant on the GUI thread: building them, wiring the first row's range into the reactions
// and a board change that counts every row's combinations and restarts the reactions' equity requests. Target: under
// 30 ms for building and refreshing.
#include "evfe/LineTemplates.h"
#include "evfe/widgets/LineActionWidget.h"

#include "Range/text/RangeTextManipulator.h"
#include "Range/tree/TreeRangeNode.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QThreadPool>

#include <memory>
#include <vector>

namespace {

const std::string river = "Kd7c2hTs4s";

// Bet/Ship: Player1 bets his whole range; Player2's whole range is split among his four reactions.
LineVariant shoveLineWithFullRanges()
{
    LineVariant variant = makeBaseLineVariant(ActionSequence::BetShip, "Player1", "Main Variant");
    variant.getTopRange(true) = Range::HandRange::CreateFull();
    variant.getTopRange(false) = Range::HandRange::CreateFull();
    auto& actions = variant.LineActions;
    actions[0].range->GetRange() = Range::HandRange::CreateFull();
    HandRangeStringManipulator(&actions[1].range->GetRange())
        .SetChecked("K2o+,Q2o+,J2o+,T2o+,92o+,82o+,72o+,62o+,52o+,42o+,32o");
    HandRangeStringManipulator(&actions[2].range->GetRange()).SetChecked("22+,A2s+,A2o+");
    HandRangeStringManipulator(&actions[3].range->GetRange()).SetChecked("K2s+,Q2s+,J2s+");
    actions[4].range->GetRange() = Range::HandRange::CreateFull(); // the rest, through the siblings' block
    return variant;
}

std::vector<std::unique_ptr<LineActionWidget>> buildRows(LineVariant& variant, ThreadPool& pool)
{
    std::vector<std::unique_ptr<LineActionWidget>> rows;
    for (LineAction& action : variant.LineActions)
        rows.push_back(std::make_unique<LineActionWidget>(action.firstToAct ? "Player1" : "Player2", nullptr, 6.0f,
                                                          100.0f, 100.0f, 5.0f, 3.0f, &action, &pool, true));
    const Range::HandRange& firstRange = variant.LineActions[0].range->GetRange();
    for (std::size_t i = 1; i < rows.size(); ++i)
        rows[i]->UpdateOtherRange(firstRange);
    return rows;
}

void BM_BuildAndRefreshFiveRows(benchmark::State& state)
{
    LineVariant variant = shoveLineWithFullRanges();
    ThreadPool pool;
    for (auto _ : state) {
        auto rows = buildRows(variant, pool);
        for (auto& row : rows)
            row->UpdateBoardConstraints(river, "");
        benchmark::DoNotOptimize(variant.LineActions[4].rangeCombinations);
    }
    QThreadPool::globalInstance()->waitForDone();
}
BENCHMARK(BM_BuildAndRefreshFiveRows)->Unit(benchmark::kMillisecond);

// A board change alone, on rows that exist.
void BM_RefreshFiveRows(benchmark::State& state)
{
    LineVariant variant = shoveLineWithFullRanges();
    ThreadPool pool;
    auto rows = buildRows(variant, pool);
    bool turn = false;
    for (auto _ : state) {
        turn = !turn;
        for (auto& row : rows)
            row->UpdateBoardConstraints(turn ? river.substr(0, 8) : river, "");
    }
    rows.clear();
    QThreadPool::globalInstance()->waitForDone();
}
BENCHMARK(BM_RefreshFiveRows)->Unit(benchmark::kMillisecond);

} // namespace
