/*
 * Creates and copies line actions and turns showdown counts into equities. An action points to a
 * range node it does not own, so each constructor is given the node to refer to, and that node has
 * to outlive the action. Copying carries over the values and the selection, but never the pointer.
 */
#include "evfe/LineAction.h"

#include "Range/tree/TreeRangeNode.h"

#include <utility>

LineAction::LineAction(bool firstToAct, bool player1FirstToAct, std::string verb, ActionType action,
                       std::string addition, Range::TreeRangeNode& range, bool needsOwnSize)
    : firstToAct(firstToAct), player1FirstToAct(player1FirstToAct), needsOwnSize(needsOwnSize), verb(std::move(verb)),
      action(action), range(&range), addition(std::move(addition))
{
}

LineAction::LineAction(Range::TreeRangeNode& range) : range(&range) {}

// Each field is listed by hand, so a new one has to be added here or copies will silently hold its
// default. The combination counts and shares are taken over as they are, not counted again for the
// new node.
LineAction::LineAction(const LineAction& source, Range::TreeRangeNode& range)
    : firstToAct(source.firstToAct), player1FirstToAct(source.player1FirstToAct), needsOwnSize(source.needsOwnSize),
      verb(source.verb), action(source.action), range(&range), rangePercentage(source.rangePercentage),
      parentRangePercentage(source.parentRangePercentage), effectiveCombinations(source.effectiveCombinations),
      rangeCombinations(source.rangeCombinations), size(source.size), addition(source.addition),
      equityP1(source.equityP1), equityP2(source.equityP2), EV_P1(source.EV_P1), EV_P2(source.EV_P2),
      rakePercentage(source.rakePercentage), rakeCap(source.rakeCap), deadmoney(source.deadmoney),
      previousMoney(source.previousMoney),
      player1sEffectiveStackSizeBeforeAction(source.player1sEffectiveStackSizeBeforeAction),
      player2sEffectiveStackSizeBeforeAction(source.player2sEffectiveStackSizeBeforeAction),
      player1sLastInvestmentBeforeAction(source.player1sLastInvestmentBeforeAction),
      player2sLastInvestmentBeforeAction(source.player2sLastInvestmentBeforeAction), explanation(source.explanation)
{
    // Through the new node's filter: a copy never holds what its own tree refuses.
    if (source.range)
        range.GetRange().SetSelections(source.range->GetRange().GetSelections());
}

void LineAction::setEquities(const LongedEvaluation& evaluation)
{
    // Single precision throughout; a total of 0 gives not-a-number, which the variant's weighting tolerates.
    const float total = static_cast<float>(evaluation.total);
    // A tie splits the pot, so each player gets half of it. With 60 wins, 30 losses and 10 ties
    // out of 100, Player1 has 0.65 and Player2 0.35.
    const float halfTies = static_cast<float>(evaluation.ties) * 0.5f;
    equityP1 = (static_cast<float>(evaluation.wins1) + halfTies) / total;
    equityP2 = (static_cast<float>(evaluation.wins2) + halfTies) / total;
}
