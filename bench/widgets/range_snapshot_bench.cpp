// One undo step of the range editor, which it records after every change of the edited range and restores on undo
// and redo: a player's range with 16 groups (four of them nested one level deeper), and a bare range. Target:
// recording and restoring under 10 ms each.

#include "input/model/RangeEditorSnapshot.h"

#include "Range/text/RangeText.h"
#include "Range/tree/Tree.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

// Each benchmark builds one before its loop, so the cost of filling the tree stays out of the
// measured time.
struct PlayerRange
{
    PlayerRange()
    {
        full = tree.AddRange(Range::topLevelParentId, "Full Range", false, RangeColor(), Range::appendPosition);
        HandRangeStringManipulator(&full->GetRange())
            .SetChecked("22+,A2s+,K5s+,Q8s+,J8s+,T8s+,97s+,86s+,75s+,64s+,"
                        "54s,A8o+,KTo+,QTo+,JTo");
        // The twelve texts share no hand and all lie within the full range above, so no group
        // takes a hand from a sibling in overwrite mode.
        const std::array<const char*, 12> texts{"AA,KK",   "QQ,JJ",   "TT,99",   "88-66",   "55-22",       "AKs,AQs",
                                                "AJs-A8s", "A7s-A2s", "KQs,KJs", "QJs,JTs", "T9s,98s,87s", "AKo,AQo"};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            addGroup(full->GetId(), i, texts[i]);
        }
        const std::array<const char*, 4> nested{"AA", "QQ", "TT", "AKs"};
        for (std::size_t i = 0; i < nested.size(); ++i) {
            // Parents are given by id, 1 to 4, so the nesting depends on the ids the tree handed
            // out above. Numbering goes on after the twelve: i = 0 passes 12 and names "Group 13".
            addGroup(static_cast<std::uint32_t>(1 + i), texts.size() + i, nested[i]);
        }
    }

    void addGroup(std::uint32_t parentId, std::size_t number, const char* text)
    {
        Range::TreeRangeNode* group =
            tree.AddExclusiveRange(parentId, "Group " + std::to_string(number + 1), Range::insertModeOverwrite, true,
                                   RangeColor(), Range::appendPosition);
        HandRangeStringManipulator(&group->GetRange()).SetChecked(text);
    }

    Range::Tree tree;
    Range::TreeRangeNode* full = nullptr;
};

void BM_RecordNodeStep(benchmark::State& state)
{
    PlayerRange player;
    for (auto _ : state) {
        // Keeps the unused snapshot from being optimized away; freeing it is part of the measured
        // time.
        benchmark::DoNotOptimize(snapshotOfNode(*player.full, 3));
    }
}

void BM_RestoreNodeStep(benchmark::State& state)
{
    PlayerRange player;
    const RangeEditorSnapshot step = snapshotOfNode(*player.full, 3);
    for (auto _ : state) {
        // The tree already matches the step on each pass, so this measures a restore that has
        // nothing to change.
        restoreSnapshot(step, *player.full);
    }
}

void BM_RecordAndRestoreRangeStep(benchmark::State& state)
{
    PlayerRange player;
    Range::HandRange& range = player.full->GetRange();
    for (auto _ : state) {
        // The snapshot is a temporary restored at once, so the figure is the sum of recording and
        // restoring. Only the range is passed, not its node or groups.
        restoreSnapshot(snapshotOfRange(range), range);
    }
}

BENCHMARK(BM_RecordNodeStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreNodeStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordAndRestoreRangeStep)->Unit(benchmark::kMillisecond);

} // namespace
