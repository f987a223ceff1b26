#pragma once
// One named situation of an analysis: both players' ranges with their groups, the board, the dead cards and the
// EV/FE lines analysed for it.

#include "evfe/Line.h"

#include "Range/tree/TreeNodeRecord.h"

#include <list>
#include <string>
#include <vector>

namespace Range {
class Tree;
class TreeRangeNode;
} // namespace Range

class Scenario
{
public:
    // Empty texts, empty snapshots and no lines; the file readers fill it in.
    Scenario() = default;
    // Keeps a snapshot of each whole tree; the trees stay with the caller. No lines.
    Scenario(std::string name, const Range::Tree* player1Tree, const Range::Tree* player2Tree, std::string board,
             std::string deadCards);

    Scenario(Scenario&&) = default;
    Scenario& operator=(Scenario&&) = default;
    // Lines refer into their own trees, so a scenario is moved, never copied.
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    std::string name;
    std::vector<Range::TreeNodeRecord> player1Snapshot;
    std::vector<Range::TreeNodeRecord> player2Snapshot;
    std::string board;
    std::string deadCards;
    std::list<Line> lines;
};

// Adds a player's top-level "Full Range" (empty, without colour) to the tree, after its other top-level nodes.
Range::TreeRangeNode& addFullRange(Range::Tree& tree);

// A scenario in which both players hold an empty "Full Range" and nothing else: what the add command creates.
Scenario emptyScenario(std::string name);
// The single scenario of a new analysis: emptyScenario named "Standard".
Scenario standardScenario();
