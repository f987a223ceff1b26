/*
 * Decides from plain values whether a training may start and how the turn and river entries
 * behave. Both functions depend only on their arguments and change nothing, so they can be called
 * again after any change of input.
 */
#include "tabs/training/model/TrainingStartChecks.h"

namespace TrainingStartChecks {

std::optional<Problem> firstProblem(const Input& input)
{
    if (input.heroText.isEmpty() || input.heroCombos == 0)
        return Problem{QStringLiteral("Hero's Range is empty."), QStringLiteral("Please specify a range for Hero.")};
    if (input.villain1Text.isEmpty() || input.villain1Combos == 0)
        return Problem{QStringLiteral("Villain's Range1 is empty."),
                       QStringLiteral("Please specify at least Villain's range1.")};
    // Six characters are three cards, so without randomness at least a full flop is needed.
    if (input.randomness == RandomNone && input.board.size() < 6)
        return Problem{QStringLiteral("Board is empty"),
                       QStringLiteral("Please specify a flop or tick a random cards radio button.")};
    // A turn or river card cannot stand beside a random flop card either.
    if (input.randomness == RandomPartialFlop && input.board.size() >= 6)
        return Problem{QStringLiteral("Flop is given"),
                       QStringLiteral("Please remove at least one flop card or choose no randomness.")};
    return std::nullopt;
}

StreetStates streetStates(EquityTrainingRandomness randomness, int flopCards, int turnCards)
{
    // Every flag starts false, so a street left unset below is disabled, unmarked and not cleared.
    StreetStates states;
    switch (randomness) {
    case RandomPartialFlop:
    case RandomTurn:
        states.turnMarked = states.clearTurn = true;
        states.riverMarked = states.clearRiver = true;
        break;
    case RandomRiver:
        states.turnEnabled = flopCards == 3;
        states.riverMarked = states.clearRiver = true;
        break;
    default:
        states.turnEnabled = flopCards == 3;
        // The river waits for a turn card here, just as the turn waits for three flop cards.
        states.riverEnabled = turnCards == 1;
        break;
    }
    return states;
}

} // namespace TrainingStartChecks
