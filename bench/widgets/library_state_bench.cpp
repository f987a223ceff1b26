// The saved-range library's state, which the range editor captures after every change of the library (its undo
// step) and restores on undo and redo, encoded and decoded when it is stored: a library of 1,000 ranges in 50
// folders, shown in its tree view with the folders expanded. Target: the four steps together under 10 ms.

#include "input/library/HandSelectionTree.h"
#include "input/library/HandSelectionTreeModel.h"
#include "input/library/HandSelectionTreeState.h"

#include "Range/text/RangeText.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <random>
#include <string>

namespace {

struct ShownLibrary
{
    // Built in a tree of its own and then restored into the shown one, as the editor reads its library from the
    // settings into an empty tree.
    ShownLibrary()
    {
        Range::Tree content;
        HandSelectionTreeModel contentModel(nullptr, &content);
        contentModel.createDefaultTree();
        std::mt19937 random(7);
        const Range::HandRange emptyRange;
        const std::vector<unsigned> empty = emptyRange.GetSelections();
        std::vector<unsigned> possible;
        for (const Range::Element& element : emptyRange.GetElements()) {
            possible.push_back(element.suitSelection.possibleSuitPairs);
        }
        for (int folder = 0; folder < 50; ++folder) {
            contentModel.addCategory(contentModel.index(1, 0), "Folder " + std::to_string(folder));
            const std::uint32_t folderId = content.GetNodeCount() - 1;
            for (int range = 0; range < 20; ++range) {
                Range::TreeRangeNode* node = content.AddRange(folderId, "Range " + std::to_string(range), false,
                                                              RangeColor(), Range::appendPosition);
                std::vector<unsigned> selections = empty;
                for (std::size_t k = 0; k < selections.size(); ++k) {
                    selections[k] = random() % 3 == 0 ? possible[k] & random() : 0;
                }
                node->GetRange().SetSelections(selections);
            }
        }
        model.restoreTreeFromRecords(content.CreateInternalMemento(Range::wholeTreeId));
        view.setModel(&model);
        view.resize(300, 600);
        view.show();
        view.expandAll();
        QApplication::processEvents();
    }

    Range::Tree tree;
    HandSelectionTreeModel model{nullptr, &tree};
    HandSelectionTree view{nullptr};
};

std::unique_ptr<ShownLibrary> shownLibrary;

// Built on first use and freed while the application still exists: its widgets must not outlive it.
ShownLibrary& library()
{
    if (!shownLibrary) {
        shownLibrary = std::make_unique<ShownLibrary>();
        qAddPostRoutine([] { shownLibrary.reset(); });
    }
    return *shownLibrary;
}

void BM_Capture(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(captureTreeState(&library().view, &library().tree));
    }
}

void BM_Encode(benchmark::State& state)
{
    const HandSelectionTreeState captured = captureTreeState(&library().view, &library().tree);
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeTreeState(captured));
    }
    state.counters["bytes"] = static_cast<double>(writeTreeState(captured).size());
}

void BM_Decode(benchmark::State& state)
{
    const QByteArray bytes = writeTreeState(captureTreeState(&library().view, &library().tree));
    for (auto _ : state) {
        benchmark::DoNotOptimize(readTreeState(bytes));
    }
}

void BM_Restore(benchmark::State& state)
{
    const HandSelectionTreeState captured = captureTreeState(&library().view, &library().tree);
    for (auto _ : state) {
        restoreTreeState(captured, &library().view);
    }
}

// The range model's share of restoring: the tree rebuilt from its records, without model or view.
void BM_RestoreRecordsOnly(benchmark::State& state)
{
    const std::vector<Range::TreeNodeRecord> records = library().tree.CreateInternalMemento(Range::wholeTreeId);
    Range::Tree tree;
    for (auto _ : state) {
        tree.RestoreInternalMemento(records, Range::wholeTreeId);
    }
}

void BM_CaptureEncodeDecodeRestore(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray bytes = writeTreeState(captureTreeState(&library().view, &library().tree));
        restoreTreeState(readTreeState(bytes), &library().view);
    }
}

BENCHMARK(BM_Capture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreRecordsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureEncodeDecodeRestore)->Unit(benchmark::kMillisecond);

} // namespace
