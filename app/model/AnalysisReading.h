#pragma once
// What the readers of both analysis forms share: their error, the players' whole ranges that every variant of a
// scenario starts from, and the test that an analysis is complete.

#include "Range/HandRange.h"

#include <stdexcept>
#include <string>
#include <vector>

class LineVariant;
class Scenario;

class AnalysisReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Copies of both players' "Full Range" ranges (node 0 of their trees).
struct FullRanges
{
    Range::HandRange player1;
    Range::HandRange player2;
};

// Throws AnalysisReadError when a player's snapshot has no range as its node 0.
FullRanges fullRangesOf(const Scenario& scenario);

// Creates the variant's two top ranges: the first actor's holds his player's whole range and the other player's
// the other's, by forPlayer ("Player1" or anything else for Player2). The variant's trees must be empty.
void createTopRanges(LineVariant& variant, const FullRanges& fullRanges);

// Throws AnalysisReadError unless there is at least one scenario and each holds both players' ranges.
void checkScenariosComplete(const std::vector<Scenario>& scenarios);
