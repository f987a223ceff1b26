#pragma once
// The texts of the equity table's rows: one row per hand class, or one per combination.

#include "tabs/equitytable/model/HandClassAggregation.h"

#include "tallyforge/Tallyforge.h"

#include <QString>

#include <cstdint>
#include <string>

struct EquityTableRow
{
    QString hand;
    QString wins;
    QString splits;
    QString losses;
    QString equity;
    std::uint32_t combinations = 0;
    QString shareOfRange;
};

// The class as the user writes it, higher rank first: "AA", "AKs", "AKo".
QString classHandText(const DisplayedHand& key);
// The combination with the card of the higher rank first: KdAs gives AsKd.
QString combinationHandText(const std::string& hand);

// A class row: its shares of wins + splits + losses and its combinations out of all; rows of a class without any
// showdown are not shown, so callers skip them.
EquityTableRow classRow(const DisplayedHand& key, const AggregatedCounts& counts, std::uint32_t totalCombinations);
// A combination row: its shares of its total, one combination out of all.
EquityTableRow combinationRow(const WinEvaluationByHand& record, std::uint32_t totalCombinations);
