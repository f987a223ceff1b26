#pragma once

#include <QMetaType>
#include <QString>

#include <vector>

// Which board cards every deal of a training completes at random: the given cards stay, random ones fill the board up
// to 3 (flop), 4 (turn) or 5 (river) cards. Any other value leaves the board as given.
enum EquityTrainingRandomness { RandomNone = 0, RandomPartialFlop = 1, RandomTurn = 2, RandomRiver = 3 };

// One solved deal. All numbers are equities in percent (0 to 100); the second half describes the guess against villain
// range 2 and holds guess 50, correct 50 and difference 0 when the training has no second villain range.
struct EquityTrainingItemResult
{
    QString heroHandText;      // four characters, rank-suit-rank-suit
    QString villainRangeText1; // as the range line shows it
    QString villainRangeText2; // empty without a second villain range
    float guess1;
    float guess2;
    float correct1; // to two decimals, as the correct spin box keeps it
    float correct2;
    float absDiff1; // |guess - correct| in percentage points
    float absDiff2;
};

// The solved deals of one training, first deal first.
using EquityTrainingItemResults = std::vector<EquityTrainingItemResult>;

Q_DECLARE_METATYPE(EquityTrainingRandomness)
Q_DECLARE_METATYPE(EquityTrainingItemResult)
Q_DECLARE_METATYPE(EquityTrainingItemResults)
