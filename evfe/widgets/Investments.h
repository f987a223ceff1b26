#pragma once

#include <QString>

#include <utility>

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

// A size that must leave both players chips behind stays a cent below that maximum.
double sizeLeavingChipsMaximum(double sizeMaximum);

// What the user may give a size. A maximum below the minimum (a stack left at 0) is no bound; the size box's own
// range tops it. Sizes that came from a hand or a file are shown as they are, however they stand to the bounds.
struct SizeBounds
{
    static constexpr double boxMaximum = 9999.0;
    double minimum = 0.0;
    double maximum = boxMaximum;

    double effectiveMaximum() const;
    // To the box's two decimals.
    bool contains(double value) const;
    double clamped(double value) const;
    // The box's range: the bounds, widened to hold the value it shows.
    std::pair<double, double> boxRange(double value) const;
};
} // namespace Investments
