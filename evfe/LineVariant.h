#pragma once

#include "evfe/LineAction.h"
#include "evfe/LineCodes.h"

#include <memory>
#include <string>
#include <vector>

namespace Range {
class HandRange;
class Tree;
class TreeRangeNode;
} // namespace Range

// One concrete plan of a line: the first actor's action and the other player's reactions, with the money
// before the first action and the variant's EVs and fold equities.
//
// The variant owns two range trees: node 0 of each is a player's whole range, and below it lies one exclusive
// sub-range per action (the first action's in the first actor's tree, every reaction's in the other one), so
// a hand can belong to one reaction only.
class LineVariant
{
public:
    // Numbers and the sequence are left for a whole-variant assignment or a file reader to fill in.
    LineVariant();
    LineVariant(std::string name, ActionSequence actionSequence, std::string forPlayer);
    ~LineVariant();

    // Deep copy: the trees are rebuilt with their top ranges and one sub-range per action.
    LineVariant(const LineVariant& source);
    LineVariant& operator=(const LineVariant& source);
    // The source keeps no strings, no trees and no actions.
    LineVariant(LineVariant&& source) noexcept;
    LineVariant& operator=(LineVariant&& source) noexcept;

    // A top-level range without name and colour; on an empty tree it becomes node 0.
    Range::TreeRangeNode* createTopRange(bool firstActor);
    // An exclusive range in block mode under node 0, after its existing children.
    Range::TreeRangeNode* createSubRange(bool firstActor);
    Range::HandRange& getTopRange(bool firstActor);

    ActionSequence getActionSequence() const { return actionSequence; }
    void swapFirstToAct();

    // EV_P1, EV_P2, FE_P1, FE_P2 and explanation from the reactions' combinations and EVs.
    void computeEV();
    // The same numbers without building the explanation, which keeps its text (for plots of many points).
    void computeEVValues();

    // The trees are null only in a variant that has been moved from.
    Range::Tree* getFirstActorRanges() const { return firstActorRanges.get(); }
    Range::Tree* getOtherPlayerRanges() const { return otherPlayerRanges.get(); }

    std::string forPlayer;
    std::string name;
    float deadmoney = 0.0f;
    float player1sEffectiveStackSize = 0.0f;
    float player2sEffectiveStackSize = 0.0f;
    float player1sLastInvestment = 0.0f;
    float player2sLastInvestment = 0.0f;
    float FE_P1 = 0.0f;
    float FE_P2 = 0.0f;
    float EV_P1 = 0.0f;
    float EV_P2 = 0.0f;
    std::string explanation;
    std::vector<LineAction> LineActions;
    ActionSequence actionSequence = ActionSequence::CheckFold;

private:
    Range::Tree* treeOf(bool firstActor) const;
    Range::Tree& ownTree(bool firstActor);
    void copyNumbersFrom(const LineVariant& source);

    std::unique_ptr<Range::Tree> firstActorRanges;
    std::unique_ptr<Range::Tree> otherPlayerRanges;
};
