#pragma once
// Hand classes of win-evaluation records: the class key of a record, the sums of a range's records by class, the
// equities the matrix shows, and the number of combinations a hand text stands for.

#include "tallyforge/Tallyforge.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

// One hand class, stored so that its ranks alone place it: a pair has both ranks equal, an offsuit class has the
// higher rank first (A, K for AKo), a suited class the lower rank first (K, A for AKs).
struct DisplayedHand
{
    char first = 'A';
    char second = 'A';
    std::string kind; // "P", "S" or "O"; empty for the matrix's blank cells
    float equity = 0; // not a number when the class has no value

    // By first, then second rank character code; kind and equity take no part.
    bool operator<(const DisplayedHand& other) const
    {
        return first != other.first ? first < other.first : second < other.second;
    }
};

using DisplayedHands = std::set<DisplayedHand>;

// The sums of the records of one class.
struct AggregatedCounts
{
    std::uint64_t wins = 0;
    std::uint64_t splits = 0;
    std::uint64_t losses = 0;
    std::uint32_t combinations = 0;
};

using AggregatedHands = std::map<DisplayedHand, AggregatedCounts>;

// (wins + ties / 2) / total in single precision; not a number at total 0.
float equityOf(const WinEvaluationByHand& record);

// The class key (equity 0) of a class token (AA, AKs, KAs, AKo) or a four-character combination (AsKd, KdAs).
// Throws std::runtime_error "Invalid value description." for a text that is neither.
DisplayedHand handClassOf(const std::string& handText);

// The records summed by class; total becomes the number of records, and each class counts its records.
AggregatedHands aggregateHands(const WinEvaluationsByHand& records, std::uint32_t& total);

// One entry per class, in key order, with equity (wins + splits / 2) / (wins + splits + losses).
DisplayedHands toDisplayedHands(AggregatedHands aggregated);

// The combinations a hand text stands for that hold none of the excluded cards: up to 6 for a pair, 4 for a suited
// and 12 for an offsuit class, 1 for a four-character combination; 0 for a text that is no hand.
std::uint32_t combinationsOfHandText(const std::string& handText, BoardType excludedCards = 0);

// Whether record a has the greater equity; sorts records best first.
bool hasHigherEquity(const WinEvaluationByHand& a, const WinEvaluationByHand& b);
