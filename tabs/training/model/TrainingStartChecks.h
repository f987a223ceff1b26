#pragma once

#include "tabs/training/model/EquityTrainingTypes.h"

#include <QString>

#include <optional>

// What the start page checks before a training starts, and what its randomness does to the board entry.
namespace TrainingStartChecks {

struct Input
{
    QString heroText;
    unsigned heroCombos = 0;
    QString villain1Text;
    unsigned villain1Combos = 0;
    EquityTrainingRandomness randomness = RandomNone;
    QString board; // two characters per card
};

struct Problem
{
    QString title;
    QString text;
};

// The first failing check, in the order hero range, villain range 1, board. A range counts as empty when its line
// shows no text or it holds no combination.
std::optional<Problem> firstProblem(const Input& input);

// The turn and river parts of the board entry under a randomness: random streets are emptied, disabled and marked
// so that the card picker does not move on into them.
struct StreetStates
{
    bool turnEnabled = false;
    bool turnMarked = false;
    bool clearTurn = false;
    bool riverEnabled = false;
    bool riverMarked = false;
    bool clearRiver = false;
};

StreetStates streetStates(EquityTrainingRandomness randomness, int flopCards, int turnCards);

} // namespace TrainingStartChecks
