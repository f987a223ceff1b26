// Equity table: the display update that every step of a bound's spin box runs (filters, matrix, table refill and
// its repaint), for one record per starting hand: 1,326 combination rows, or 169 class rows.

#include "tabs/equitytable/EquityMatrixTable.h"
#include "tabs/equitytable/EquityTableTab.h"

#include "calculation/ThreadPool.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Every two-card combination with counts that spread the equities over the whole range.
WinEvaluationsByHand allCombinations()
{
    const std::string ranks = "AKQJT98765432";
    const std::string suits = "dhsc";
    std::string cards[52];
    for (int i = 0; i < 52; ++i)
        cards[i] = std::string{ranks[static_cast<std::size_t>(i / 4)], suits[static_cast<std::size_t>(i % 4)]};
    WinEvaluationsByHand records;
    for (int i = 0; i < 52; ++i) {
        for (int j = i + 1; j < 52; ++j) {
            WinEvaluationByHand record(cards[i] + cards[j]);
            record.wins = static_cast<std::uint64_t>((i * 7919 + j * 104729) % 1000);
            record.ties = static_cast<std::uint64_t>((i + j) % 50);
            record.losses = 1000 - record.wins;
            record.total = record.wins + record.ties + record.losses;
            records.push_back(record);
        }
    }
    return records;
}

// A shown tab holding the records as the result of its own request.
struct Fixture
{
    Fixture()
    {
        tab.setThreadPool(&pool);
        tab.resize(1233, 655);
        tab.show();
        tab.startCalculation("AA", "KK", "2c7d9h", "");
        auto* loading = tab.findChild<QLabel*>("loadingLeftLabel");
        while (!loading->text().isEmpty())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The tab's request is the last one the pool created before this probe.
        const WinEvaluationByHandHandle probe = pool.createWinEvaluationByHandHandle();
        emit pool.WinEvaluationByHandFinished(ThreadHandle(&pool, probe.id() - 1), allCombinations());
        QApplication::processEvents();
    }

    ThreadPool pool;
    EquityTableTab tab;
};

void runDisplayUpdates(benchmark::State& state, bool combinations)
{
    Fixture fixture;
    fixture.tab.findChild<QCheckBox*>("showCombinationsFlag")->setChecked(combinations);
    auto* lowerBound = fixture.tab.findChild<QDoubleSpinBox*>("equityLowerBound");
    bool up = false;
    for (auto _ : state) {
        up = !up;
        lowerBound->setValue(up ? 1 : 0);
        QApplication::processEvents(); // the repaint of what changed
    }
    state.counters["combinations"] = fixture.tab.findChild<QLabel*>("resultingCombinations")->text().toDouble();
}

void BM_DisplayUpdateCombinationRows(benchmark::State& state)
{
    runDisplayUpdates(state, true);
}
BENCHMARK(BM_DisplayUpdateCombinationRows)->Unit(benchmark::kMillisecond);

void BM_DisplayUpdateClassRows(benchmark::State& state)
{
    runDisplayUpdates(state, false);
}
BENCHMARK(BM_DisplayUpdateClassRows)->Unit(benchmark::kMillisecond);

// The matrix alone: blanking every cell and painting all 169 classes.
void BM_MatrixSetRange(benchmark::State& state)
{
    std::uint32_t total = 0;
    const DisplayedHands hands = toDisplayedHands(aggregateHands(allCombinations(), total));
    EquityMatrixTable matrix;
    for (auto _ : state)
        matrix.SetRange(hands);
    state.counters["classes"] = static_cast<double>(hands.size());
}
BENCHMARK(BM_MatrixSetRange)->Unit(benchmark::kMillisecond);

} // namespace
