/*
 * Judges by the players' chips which raises and folds remain possible, with takesAllChips as the
 * shared test, and by a variant's action codes which sizes must leave chips behind.
 */
#include "evfe/ReactionRules.h"

#include "evfe/LineVariant.h"

#include <algorithm>

namespace {
constexpr float kRelativeChipTolerance = 1e-5f;
} // namespace

namespace ReactionRules {
bool takesAllChips(const StreetChips& player, float amount)
{
    if (!player.isKnown())
        return false;
    const float chips = player.total();
    // The tolerance grows with the total but never drops below that of one chip. At 100 chips it
    // is about 0.001, so 99.9995 counts as all in.
    return amount >= chips - kRelativeChipTolerance * std::max(1.0f, chips);
}

bool canRaise(const StreetChips& bettor, const StreetChips& reacting, float bet)
{
    return !takesAllChips(bettor, bet) && !takesAllChips(reacting, bet);
}

bool canFoldToShove(const StreetChips& bettor, const StreetChips& reraiser, float reraise)
{
    return !takesAllChips(reraiser, reraise) && !takesAllChips(bettor, reraise);
}

bool isReraise(ActionType code)
{
    return code == ActionType::RaiseFold || code == ActionType::RaiseCall || code == ActionType::RaiseShipFold ||
           code == ActionType::RaiseShipCall;
}

bool sizeMustLeaveChips(const LineVariant& variant, const LineAction& action)
{
    // A first bet is bound only when some reaction re-raises it; with just fold and call as
    // answers it may take all chips.
    if (action.firstToAct)
        return action.action == ActionType::Bet &&
               std::any_of(variant.LineActions.begin(), variant.LineActions.end(),
                           [](const LineAction& reaction) { return isReraise(reaction.action); });
    return action.action == ActionType::RaiseShipFold || action.action == ActionType::BetRaiseFold;
}
} // namespace ReactionRules
