#pragma once
// Picking the hands of a candidate range by their equity against another range: the equity window, the order from
// the best hand down and the kept slice of that order, on the records of a win evaluation by hand.
//
// A record's hand is either a whole class ("AA", "AKs", "AKo": preflop results) or one combination ("AhKd": results
// on a board). When the records include a whole class, the slice counts combinations, each record weighing its real
// number of combinations (pair 6, suited 4, offsuit 12, single combination 1), so a quarter of a range is a quarter of
// its combinations; records of single combinations only are sliced by their number.

#include "tallyforge/Tallyforge.h"

#include <cstddef>
#include <vector>

namespace EquitySelection {

// Fractions from 0 to 1; both bounds of the window and of the slice are inclusive of their ends as stated below.
struct Bounds
{
    float minEquity = 0;
    float maxEquity = 1;
    float lowerShare = 0;
    float upperShare = 1;
};

// (ties / 2 + wins) / total in single precision; not a number at total 0.
float equityOf(const WinEvaluationByHand& record);

// The number of combinations a record's hand stands for: 6, 4 or 12 for a class, 1 for a combination, 0 for text
// that is neither.
unsigned combinationsOf(const WinEvaluationByHand& record);

// Removes the records with total 0 and those whose equity lies outside [minEquity, maxEquity]; keeps the order.
void removeHandsOutsideEquityRange(std::vector<WinEvaluationByHand>& records, float minEquity, float maxEquity);

// Highest equity first; records of equal equity keep their relative order.
void orderByEquity(std::vector<WinEvaluationByHand>& records);

// The kept slice [first, last) of records ordered by equity. By count: from ⌊lowerShare·n⌋ to ⌊upperShare·n⌋. By
// combinations (when a record is a whole class): from the first record whose combinations before it make up at least
// lowerShare of all, to the first one where they make up at least upperShare (n when there is none), so the record
// that crosses the upper share is kept.
struct Slice
{
    std::size_t first = 0;
    std::size_t last = 0;
};
Slice sliceByShares(const std::vector<WinEvaluationByHand>& ordered, float lowerShare, float upperShare);

// Window, order and slice in one: the records kept, best first.
std::vector<WinEvaluationByHand> selectByEquity(std::vector<WinEvaluationByHand> records, const Bounds& bounds);

// Appends the two-card masks of the records' combinations that hold no blocked card, record by record: every such
// combination of a class (in the library's order), a single combination when neither of its cards is blocked. Text
// that is neither adds nothing.
void appendHandMasksOfRecords(const std::vector<WinEvaluationByHand>& records, BoardType blocked,
                              std::vector<BoardType>& masks);

} // namespace EquitySelection
