/*
 * Builds scenarios from range trees. The constructor freezes each player's tree into a snapshot,
 * and the helpers supply trees holding one empty top-level range.
 */
#include "app/model/Scenario.h"

#include "Range/tree/Tree.h"

// Both trees must exist, as they are read at once; they are not kept, so callers may pass local
// ones.
Scenario::Scenario(std::string name, const Range::Tree* player1Tree, const Range::Tree* player2Tree, std::string board,
                   std::string deadCards)
    : name(std::move(name)), player1Snapshot(player1Tree->CreateInternalMemento(Range::wholeTreeId)),
      player2Snapshot(player2Tree->CreateInternalMemento(Range::wholeTreeId)), board(std::move(board)),
      deadCards(std::move(deadCards))
{
}

Range::TreeRangeNode& addFullRange(Range::Tree& tree)
{
    return *tree.AddRange(Range::topLevelParentId, "Full Range", false, RangeColor(), Range::appendPosition);
}

Scenario emptyScenario(std::string name)
{
    Range::Tree player1Tree;
    Range::Tree player2Tree;
    addFullRange(player1Tree);
    addFullRange(player2Tree);
    return Scenario(std::move(name), &player1Tree, &player2Tree, std::string(), std::string());
}

Scenario standardScenario()
{
    return emptyScenario("Standard");
}
