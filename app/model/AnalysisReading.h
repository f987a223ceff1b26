#pragma once
// What the readers of both analysis forms share: their error, the players' whole ranges that every variant of a
// scenario starts from, and the test that an analysis is complete.

#include "Range/HandRange.h"

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

class LineVariant;
class Scenario;

class AnalysisReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The selections of both players' "Full Range" ranges (node 0 of their trees).
struct FullRanges
{
    std::vector<unsigned> player1;
    std::vector<unsigned> player2;
};

// Sets ranges from range texts, reading each distinct text once: an analysis repeats a few texts in many actions,
// and reading a text costs far more than setting a range from its selections.
class RangeTexts
{
public:
    using Read = void (*)(Range::HandRange& range, const std::string& text);
    explicit RangeTexts(Read read) : read(read) {}

    // The same as reading text into range, through the range's own filter.
    void assign(Range::HandRange& range, const std::string& text);

private:
    Read read;
    std::unordered_map<std::string, std::vector<unsigned>> selections;
};

// Throws AnalysisReadError when a player's snapshot has no range as its node 0.
FullRanges fullRangesOf(const Scenario& scenario);

// Creates the variant's two top ranges: the first actor's holds his player's whole range and the other player's
// the other's, by forPlayer ("Player1" or anything else for Player2). The variant's trees must be empty.
void createTopRanges(LineVariant& variant, const FullRanges& fullRanges);

// Throws AnalysisReadError unless there is at least one scenario and each holds both players' ranges and a board
// and dead cards of real cards.
void checkScenariosComplete(const std::vector<Scenario>& scenarios);
