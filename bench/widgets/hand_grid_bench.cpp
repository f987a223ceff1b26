// The hand grid's redraws: a full group-mode redraw must fit well within a frame (16 ms) even with 16 groups sharing
// every class, and a stroke repaints only its cells.
#include "input/grid/HandSelectionTable.h"

#include "Range/HandRangeElementConversion.h"
#include "Range/text/RangeText.h"
#include "Range/tree/Tree.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Every combination of the full range goes to one of 16 groups by class and suit pair, so every class shows stripes.
struct SixteenGroups
{
    SixteenGroups()
    {
        Range::TreeRangeNode* full =
            tree.AddRange(Range::topLevelParentId, "Full Range", false, RangeColor(), Range::appendPosition);
        full->GetRange().Fill(true);
        std::vector<std::vector<unsigned>> selections(16, std::vector<unsigned>(Range::handClassCount, 0));
        std::size_t position = 0;
        for (const Range::Element& element : full->GetRange().GetElements()) {
            for (unsigned bit = 0; bit < 16; ++bit)
                if (element.suitSelection.possibleSuitPairs & (1u << bit))
                    selections[(position + bit) % 16][position] |= 1u << bit;
            ++position;
        }
        for (std::size_t group = 0; group < 16; ++group) {
            Range::TreeRangeNode* node =
                tree.AddExclusiveRange(full->GetId(), "Group " + std::to_string(group + 1), Range::insertModeOverwrite,
                                       true, RangeColor(), Range::appendPosition);
            node->GetRange().SetSelections(selections[group]);
            groups.push_back(node);
        }
    }

    Range::Tree tree;
    std::vector<Range::TreeRangeNode*> groups;
};

void BM_GroupModeRedraw16Groups(benchmark::State& state)
{
    SixteenGroups player;
    HandSelectionTable grid;
    grid.setNode(player.groups[0]);
    grid.setGroupMode(true);
    grid.setBlockedCards(cardTextToMasks("AhKd7c"));
    for (auto _ : state)
        grid.redraw();
}
BENCHMARK(BM_GroupModeRedraw16Groups)->Unit(benchmark::kMillisecond);

void BM_PlainRedraw(benchmark::State& state)
{
    Range::HandRange range;
    HandRangeStringManipulator(&range).SetChecked("22+,A2s+,K9s+,Q9s+,J9s+,T8s+,98s,87s,76s,A9o+,KTo+,QTo+,JTo");
    HandSelectionTable grid;
    grid.setRange(&range);
    grid.setBlockedCards(cardTextToMasks("AhKd7c"));
    for (auto _ : state)
        grid.redraw();
}
BENCHMARK(BM_PlainRedraw)->Unit(benchmark::kMillisecond);

// Shift and Ctrl on T9s, alternately selecting and unselecting: 27 cells of row and column changed and repainted.
void strokeRowAndColumn(benchmark::State& state, HandSelectionTable& grid)
{
    const QPoint middleOfT9s(1 + 33 * 5 + 16, 1 + 33 * 4 + 16);
    bool left = true;
    for (auto _ : state) {
        const Qt::MouseButton button = left ? Qt::LeftButton : Qt::RightButton;
        QMouseEvent press(QEvent::MouseButtonPress, middleOfT9s, middleOfT9s, button, button,
                          Qt::ShiftModifier | Qt::ControlModifier);
        QApplication::sendEvent(&grid, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, middleOfT9s, middleOfT9s, button, Qt::NoButton, {});
        QApplication::sendEvent(&grid, &release);
        left = !left;
    }
}

void BM_RowAndColumnStroke(benchmark::State& state)
{
    Range::HandRange range;
    HandSelectionTable grid;
    grid.setRange(&range);
    strokeRowAndColumn(state, grid);
}
BENCHMARK(BM_RowAndColumnStroke)->Unit(benchmark::kMillisecond);

// Most of this is the range tree: every class a group in overwrite mode gains is taken from its 15 siblings.
void BM_RowAndColumnStrokeInGroupMode(benchmark::State& state)
{
    SixteenGroups player;
    HandSelectionTable grid;
    grid.setNode(player.groups[0]);
    grid.setGroupMode(true);
    strokeRowAndColumn(state, grid);
}
BENCHMARK(BM_RowAndColumnStrokeInGroupMode)->Unit(benchmark::kMillisecond);

} // namespace
