/*
 * Looks after a variant's two range trees and the actions that refer to their nodes. A copy builds
 * new trees and ties each copied action to a new node, while a move hands over the trees together
 * with the actions. In both cases the old actions must go before the nodes they refer to. Changes
 * to a tree go through ownTree, which replaces a tree lost to a move.
 */
#include "evfe/LineVariant.h"

#include "Range/tree/Tree.h"

#include <utility>

LineVariant::LineVariant()
    : firstActorRanges(std::make_unique<Range::Tree>()), otherPlayerRanges(std::make_unique<Range::Tree>())
{
}

LineVariant::LineVariant(std::string name, ActionSequence actionSequence, std::string forPlayer)
    : forPlayer(std::move(forPlayer)), name(std::move(name)), player1sEffectiveStackSize(100.0f),
      player2sEffectiveStackSize(100.0f), actionSequence(actionSequence),
      firstActorRanges(std::make_unique<Range::Tree>()), otherPlayerRanges(std::make_unique<Range::Tree>())
{
}

LineVariant::~LineVariant() = default;

// Delegating first gives the object both trees and its default numbers before the assignment works
// on them.
LineVariant::LineVariant(const LineVariant& source) : LineVariant()
{
    *this = source;
}

LineVariant& LineVariant::operator=(const LineVariant& source)
{
    // Without this check the clearing below would destroy the very actions and ranges that are to
    // be copied.
    if (this == &source)
        return *this;
    copyNumbersFrom(source);
    forPlayer = source.forPlayer;
    name = source.name;
    explanation = source.explanation;

    // Actions refer to nodes of the trees, so they go before the nodes do.
    LineActions.clear();
    for (const bool firstActor : {true, false}) {
        ownTree(firstActor).Clear();
        Range::TreeRangeNode* top = createTopRange(firstActor);
        // Null when the source has been moved from; the copy then still gets its top range, just
        // without selections taken over.
        const Range::Tree* sourceTree = source.treeOf(firstActor);
        if (sourceTree && sourceTree->GetNodeCount() > 0 && sourceTree->GetNode(0)->IsRange())
            top->GetRange().SetSelections(sourceTree->GetRange(0).GetSelections());
    }

    // Created in action order, the block-mode sub-ranges keep a hand two reactions share in the earlier one only.
    LineActions.reserve(source.LineActions.size());
    for (std::size_t i = 0; i < source.LineActions.size(); ++i) {
        // Index 0 is the first actor's action, so its node goes into his tree and the nodes of the
        // reactions into the other one.
        Range::TreeRangeNode* node = createSubRange(i == 0);
        LineActions.emplace_back(source.LineActions[i], *node);
    }
    return *this;
}

// The trees start out null here and are filled by the assignment. Being noexcept lets a
// std::vector move variants instead of copying them when it grows.
LineVariant::LineVariant(LineVariant&& source) noexcept
{
    *this = std::move(source);
}

LineVariant& LineVariant::operator=(LineVariant&& source) noexcept
{
    if (this == &source)
        return *this;
    copyNumbersFrom(source);
    forPlayer = std::move(source.forPlayer);
    name = std::move(source.name);
    explanation = std::move(source.explanation);
    // The actions go first: they refer to nodes of the trees that are replaced here.
    LineActions = std::move(source.LineActions);
    firstActorRanges = std::move(source.firstActorRanges);
    otherPlayerRanges = std::move(source.otherPlayerRanges);
    // The standard leaves moved-from strings and vectors with unspecified contents, so clearing
    // them is what makes the source reliably empty.
    source.forPlayer.clear();
    source.name.clear();
    source.explanation.clear();
    source.LineActions.clear();
    return *this;
}

// Shared by copy and move assignment: a new number field has to be added here, or both would drop
// it.
void LineVariant::copyNumbersFrom(const LineVariant& source)
{
    deadmoney = source.deadmoney;
    player1sEffectiveStackSize = source.player1sEffectiveStackSize;
    player2sEffectiveStackSize = source.player2sEffectiveStackSize;
    player1sLastInvestment = source.player1sLastInvestment;
    player2sLastInvestment = source.player2sLastInvestment;
    FE_P1 = source.FE_P1;
    FE_P2 = source.FE_P2;
    EV_P1 = source.EV_P1;
    EV_P2 = source.EV_P2;
    actionSequence = source.actionSequence;
}

Range::TreeRangeNode* LineVariant::createTopRange(bool firstActor)
{
    return ownTree(firstActor)
        .AddRange(Range::topLevelParentId, std::string(), false, RangeColor(), Range::appendPosition);
}

// Needs node 0 as the parent, so createTopRange must have run on the same tree before.
Range::TreeRangeNode* LineVariant::createSubRange(bool firstActor)
{
    return ownTree(firstActor)
        .AddExclusiveRange(0, std::string(), Range::insertModeBlock, false, RangeColor(), Range::appendPosition);
}

Range::HandRange& LineVariant::getTopRange(bool firstActor)
{
    return ownTree(firstActor).GetRange(0);
}

void LineVariant::swapFirstToAct()
{
    for (LineAction& action : LineActions)
        action.setPlayer1FirstToAct(!action.isPlayer1FirstToAct());
}

// Gives null after a move, where ownTree would create a tree; that lets the copy read a const
// source unchanged.
Range::Tree* LineVariant::treeOf(bool firstActor) const
{
    return firstActor ? firstActorRanges.get() : otherPlayerRanges.get();
}

Range::Tree& LineVariant::ownTree(bool firstActor)
{
    // A variant that was moved from gets new trees when it is used again.
    std::unique_ptr<Range::Tree>& tree = firstActor ? firstActorRanges : otherPlayerRanges;
    if (!tree)
        tree = std::make_unique<Range::Tree>();
    return *tree;
}
