/*
 * Holds pure calculations on verbs, investments and stacks, without any widget. The minimum and
 * maximum functions give the limits that SizeBounds can carry; SizeBounds then tests, clamps and
 * widens values by them, always through effectiveMaximum so that a maximum below the minimum does
 * no harm.
 */
#include "evfe/widgets/Investments.h"

#include <algorithm>

namespace Investments {
Captions captionsFor(const QString& verb, bool preflop)
{
    Captions captions;
    if (verb == "bet" || verb.startsWith("check"))
        return captions;
    captions.shown = true;
    captions.firstActorShown = true;
    if (verb == "raise") {
        // Before the flop a raise answers posts; after it, a raise answers a bet, and the first
        // actor has no caption.
        if (preflop) {
            captions.firstActorSuffix = captions.otherPlayerSuffix = "'s Post Size:";
        } else {
            captions.firstActorShown = false;
            captions.otherPlayerSuffix = "'s Bet Size:";
        }
        return captions;
    }
    // Before the flop the level below the raise is a post, not a bet, so the general rule further
    // down does not fit.
    if (verb == "3-bet" && preflop) {
        captions.firstActorSuffix = "'s Post Size:";
        captions.otherPlayerSuffix = "'s Raise Size:";
        return captions;
    }
    const int n = verb.isEmpty() || !verb[0].isDigit() ? 0 : verb[0].digitValue();
    if (n < 3) // no first action the templates make; nothing was invested that the captions could name
        return Captions();
    const auto word = [](int level) {
        return level == 1 ? QString("Bet") : level == 2 ? QString("Raise") : QString("%1-Bet").arg(level);
    };
    // The first actor's last step lies two levels below his verb, the other player's one: "4-bet"
    // gives "Raise" and "3-Bet", a postflop "3-bet" gives "Bet" and "Raise".
    captions.firstActorSuffix = "'s " + word(n - 2) + " Size:";
    captions.otherPlayerSuffix = "'s " + word(n - 1) + " Size:";
    return captions;
}

double deadMoneyMinimum(double lastInvestment1, double lastInvestment2)
{
    return lastInvestment1 + lastInvestment2;
}

double firstSizeMinimum(bool player1First, double lastInvestment1, double lastInvestment2)
{
    // With Player1 first, 1 in from him and 3 from the other, the minimum is 2 * 3 - 1 = 5. A
    // negative result becomes 0.
    return player1First ? std::max(0.0, 2 * lastInvestment2 - lastInvestment1)
                        : std::max(0.0, 2 * lastInvestment1 - lastInvestment2);
}

double reactionSizeMinimum(double firstSize, double reactingPlayersLastInvestment)
{
    // Against a first size of 6 with 2 already in, this gives 10.
    return std::max(0.0, 2 * firstSize - reactingPlayersLastInvestment);
}

double sizeMaximum(double stack1, double lastInvestment1, double stack2, double lastInvestment2)
{
    // Stacks of 100 and 80 with 0.5 and 1 already in give min(100.5, 81) = 81.
    return std::min(stack1 + lastInvestment1, stack2 + lastInvestment2);
}

double sizeLeavingChipsMaximum(double sizeMaximum)
{
    constexpr double cent = 0.01;
    return sizeMaximum - cent;
}

double SizeBounds::effectiveMaximum() const
{
    // The result is never below the minimum, which std::clamp in clamped() requires. Minimum 2
    // with maximum 0 gives 9999.
    return maximum < minimum ? std::max(boxMaximum, minimum) : maximum;
}

bool SizeBounds::contains(double value) const
{
    constexpr double halfCent = 0.005;
    // Half a cent absorbs rounding: for a minimum of 2, 1.996 passes and 1.99 does not.
    return value > minimum - halfCent && value < effectiveMaximum() + halfCent;
}

double SizeBounds::clamped(double value) const
{
    return std::clamp(value, minimum, effectiveMaximum());
}

std::pair<double, double> SizeBounds::boxRange(double value) const
{
    // Bounds of 2 to 10 around a value of 15 give 2 to 15.
    return {std::min(minimum, value), std::max(effectiveMaximum(), value)};
}
} // namespace Investments
