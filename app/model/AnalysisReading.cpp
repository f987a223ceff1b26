#include "app/model/AnalysisReading.h"

#include "app/model/Scenario.h"

#include "evfe/LineVariant.h"

#include "Range/Tree.h"

namespace {

// The window shows node 0 of each player's tree as his range, so it must be a range.
bool holdsFullRange(const std::vector<Range::TreeNodeRecord>& snapshot)
{
    return !snapshot.empty() && snapshot.front().isRange;
}

Range::HandRange fullRangeOf(const std::vector<Range::TreeNodeRecord>& snapshot)
{
    Range::Tree tree;
    tree.RestoreInternalMemento(snapshot, Range::wholeTreeId);
    return Range::HandRange(tree.GetRange(0));
}

} // namespace

FullRanges fullRangesOf(const Scenario& scenario)
{
    if (!holdsFullRange(scenario.player1Snapshot) || !holdsFullRange(scenario.player2Snapshot))
        throw AnalysisReadError("A scenario's lines come before both players' ranges.");
    return FullRanges{fullRangeOf(scenario.player1Snapshot), fullRangeOf(scenario.player2Snapshot)};
}

void createTopRanges(LineVariant& variant, const FullRanges& fullRanges)
{
    const bool player1First = variant.forPlayer == "Player1";
    variant.createTopRange(true);
    variant.createTopRange(false);
    variant.getTopRange(true) = player1First ? fullRanges.player1 : fullRanges.player2;
    variant.getTopRange(false) = player1First ? fullRanges.player2 : fullRanges.player1;
}

void checkScenariosComplete(const std::vector<Scenario>& scenarios)
{
    if (scenarios.empty())
        throw AnalysisReadError("The file holds no scenario.");
    for (const Scenario& scenario : scenarios) {
        if (!holdsFullRange(scenario.player1Snapshot) || !holdsFullRange(scenario.player2Snapshot))
            throw AnalysisReadError("The scenario \"" + scenario.name + "\" lacks a player's range.");
    }
}
