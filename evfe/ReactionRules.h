#pragma once
// Which reactions of a line can happen, by the chips the two players have on the street: what each has in front of
// him already (his last investment) and what he has behind (his stack).

#include "evfe/LineCodes.h"

class LineAction;
class LineVariant;

struct StreetChips
{
    float stack = 0.0f; // behind; 0 or less is unknown and rules nothing out
    float lastInvestment = 0.0f;

    bool isKnown() const { return stack > 0.0f; }
    float total() const { return lastInvestment + stack; }
};

namespace ReactionRules {
// Whether putting `amount` in front of him on the street takes all the player's chips. Chip counts are single
// precision, so an amount within a rounding step of the total takes it all.
bool takesAllChips(const StreetChips& player, float amount);

// The other player can raise the bet: it leaves both players chips behind. Against a bettor who is all in, or
// with no more than the bet himself, he can only fold or call.
bool canRaise(const StreetChips& bettor, const StreetChips& reacting, float bet);

// The bettor can shove over a re-raise to `reraise` and the re-raiser can still fold: the re-raise leaves both of
// them chips behind. A re-raise that is all in, or that covers the bettor, leaves nobody a shove to fold to.
bool canFoldToShove(const StreetChips& bettor, const StreetChips& reraiser, float reraise);

// The reactions that answer the first action with a raise.
bool isReraise(ActionType code);

// Whether the size of this action of the variant must leave both players chips for the variant's rows to stay
// possible: a bet the variant lets the other player raise, a re-raise the bettor shoves over and the re-raiser
// folds to, a bet the first actor check-raises.
bool sizeMustLeaveChips(const LineVariant& variant, const LineAction& action);
} // namespace ReactionRules
