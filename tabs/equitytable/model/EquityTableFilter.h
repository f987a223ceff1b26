#pragma once
// What the equity table shows of one win evaluation by hand: the records inside the equity and percentile bounds,
// summed by class, with the combinations they stand for.

#include "tabs/equitytable/model/HandClassAggregation.h"

#include "tallyforge/Tallyforge.h"

#include <cstdint>
#include <string>

// The four spin boxes, in percent.
struct EquityTableBounds
{
    double equityLower = 0;
    double equityUpper = 100;
    double percentileLower = 0;
    double percentileUpper = 100;
};

// The inputs the records were evaluated with: the board, the dead cards and the range they were evaluated against.
struct EquityTableInputs
{
    std::string board;
    std::string dead;
    std::string opponentRange;
};

struct EquityTableSelection
{
    WinEvaluationsByHand filtered; // best equity first
    AggregatedHands aggregated;
    DisplayedHands displayed;
    std::uint32_t totalCombinations = 0;
};

// Keeps the records whose equity lies within the equity bounds (an upper bound below the lower one becomes the
// lower one; a record with total 0 never stays), sorts them best first and keeps the percentile band of them.
// On a board every record is one combination and the band is cut by record count; preflop each record weighs the
// combinations it stands for. Preflop the combinations are then counted again against the dead cards and the cards
// that every combination of the opponent's range holds.
EquityTableSelection applyFilters(const WinEvaluationsByHand& records, const EquityTableBounds& bounds,
                                  const EquityTableInputs& inputs);

// Preflop, each class counts the combinations of its records that hold no excluded card; the total is their sum.
std::uint32_t recountPreflopCombinations(const WinEvaluationsByHand& filtered, AggregatedHands& aggregated,
                                         BoardType excludedCards);

// The dead cards and the cards that every combination of the opponent's range holds. Text that is no card text
// excludes nothing: the evaluation of such inputs has no records to count.
BoardType preflopExcludedCards(const std::string& dead, const std::string& opponentRange);
