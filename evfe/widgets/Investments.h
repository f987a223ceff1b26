#pragma once

#include <QString>

// The money fields' rules of the EV/FE tab, apart from the widgets: what the last-investment captions say for the
// first action, and how small or large the pot and the sizes may be.
namespace Investments {
// The captions of the two players' last investments ("P1" or "P2" + suffix), by the verb of the first action.
struct Captions
{
    bool shown = false;           // all six widgets; none for a bet or a check
    bool firstActorShown = false; // the first actor's three widgets
    QString firstActorSuffix;     // e.g. "'s Raise Size:"
    QString otherPlayerSuffix;
};
Captions captionsFor(const QString& firstVerb, bool preflop);

// The pot before the first action holds at least both last investments.
double deadMoneyMinimum(double lastInvestment1, double lastInvestment2);

// A bet or raise of the first actor at least doubles what the other player has put in.
double firstSizeMinimum(bool player1First, double lastInvestment1, double lastInvestment2);

// A re-raise at least doubles the first action's size, less what the reacting player has in already.
double reactionSizeMinimum(double firstSize, double reactingPlayersLastInvestment);

// No one bets more than the smaller stack including what is in already.
double sizeMaximum(double stack1, double lastInvestment1, double stack2, double lastInvestment2);
} // namespace Investments
