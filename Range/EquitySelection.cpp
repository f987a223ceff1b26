/*
 * Narrows a list of hand records by equity and turns records into card masks. selectByEquity runs
 * its steps in a fixed order: drop the records outside the equity window, sort the rest best
 * first, then cut a slice by share. The sort and the slice each rely on the step before them.
 * appendHandMasksOfRecords is a separate step that expands records into two-card masks and leaves
 * out combinations with blocked cards.
 */
#include "Range/EquitySelection.h"

#include <algorithm>
#include <bitset>
#include <stdexcept>
#include <string>
#include <utility>

namespace EquitySelection {

namespace {

bool isWholeClass(const std::string& hand)
{
    return hand.size() == 2 || (hand.size() == 3 && (hand[2] == 'o' || hand[2] == 's'));
}

} // namespace

float equityOf(const WinEvaluationByHand& record)
{
    // A tie counts as half a win: 40 wins and 20 ties out of 100 give 0.5.
    return (static_cast<float>(record.ties) * 0.5f + static_cast<float>(record.wins)) /
           static_cast<float>(record.total);
}

unsigned combinationsOf(const WinEvaluationByHand& record)
{
    const std::string& hand = record.hand;
    if (hand.size() == 2)
        return 6;
    if (hand.size() == 3 && hand[2] == 's')
        return 4;
    if (hand.size() == 3 && hand[2] == 'o')
        return 12;
    return hand.size() == 4 ? 1 : 0;
}

void removeHandsOutsideEquityRange(std::vector<WinEvaluationByHand>& records, float minEquity, float maxEquity)
{
    const auto outside = [&](const WinEvaluationByHand& record) {
        // Tested first because an equity that is not a number fails both comparisons below, so the
        // record would be kept and reach the sort, which needs comparable values.
        if (record.total == 0)
            return true;
        const float equity = equityOf(record);
        return equity < minEquity || equity > maxEquity;
    };
    records.erase(std::remove_if(records.begin(), records.end(), outside), records.end());
}

void orderByEquity(std::vector<WinEvaluationByHand>& records)
{
    std::stable_sort(records.begin(), records.end(), [](const WinEvaluationByHand& a, const WinEvaluationByHand& b) {
        return equityOf(a) > equityOf(b);
    });
}

Slice sliceByShares(const std::vector<WinEvaluationByHand>& ordered, float lowerShare, float upperShare)
{
    const std::size_t n = ordered.size();
    const bool anyClass = std::any_of(ordered.begin(), ordered.end(),
                                      [](const WinEvaluationByHand& record) { return isWholeClass(record.hand); });
    Slice slice;
    if (!anyClass) {
        // The cast cuts off the fraction: 10 records with shares 0.25 and 0.5 give 2 and 5,
        // keeping positions 2 to 4.
        slice.first = static_cast<std::size_t>(lowerShare * static_cast<float>(n));
        slice.last = static_cast<std::size_t>(upperShare * static_cast<float>(n));
    } else {
        // The total ends above 0, since at least one record is a whole class and weighs 4 or more.
        unsigned total = 0;
        for (const WinEvaluationByHand& record : ordered)
            total += combinationsOf(record);
        slice.first = n;
        slice.last = n;
        bool firstFound = false;
        unsigned before = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // The share counts what lies before the record. With AA, AKs and AKo (6, 4 and 12 of
            // 22) and an upper share of 0.3, AKs starts at 6/22 = 0.27 and is kept, while AKo
            // starts at 10/22 = 0.45 and ends the slice. A lower share of 0.3 starts at AKo, so
            // adjoining slices do not overlap.
            const float share = static_cast<float>(before) / static_cast<float>(total);
            if (!firstFound && share >= lowerShare) {
                slice.first = i;
                firstFound = true;
            }
            if (share >= upperShare) {
                slice.last = i;
                break;
            }
            before += combinationsOf(ordered[i]);
        }
    }
    // Keeps first <= last <= n for the iterators built from the slice; a lower share above the
    // upper one gives an empty slice.
    slice.last = std::min(slice.last, n);
    slice.first = std::min(slice.first, slice.last);
    return slice;
}

std::vector<WinEvaluationByHand> selectByEquity(std::vector<WinEvaluationByHand> records, const Bounds& bounds)
{
    removeHandsOutsideEquityRange(records, bounds.minEquity, bounds.maxEquity);
    orderByEquity(records);
    const Slice slice = sliceByShares(records, bounds.lowerShare, bounds.upperShare);
    return std::vector<WinEvaluationByHand>(std::make_move_iterator(records.begin() + slice.first),
                                            std::make_move_iterator(records.begin() + slice.last));
}

void appendHandMasksOfRecords(const std::vector<WinEvaluationByHand>& records, BoardType blocked,
                              std::vector<BoardType>& masks)
{
    std::vector<std::pair<BoardType, BoardType>> combinations;
    for (const WinEvaluationByHand& record : records) {
        if (isWholeClass(record.hand)) {
            combinations.clear();
            getCardsFromSingleHand(record.hand, combinations, blocked);
            for (const auto& [first, second] : combinations)
                masks.push_back(first | second);
        } else if (record.hand.size() == 4) {
            BoardType cards = 0;
            try {
                cards = getIndexByCards(record.hand.substr(0, 2)) | getIndexByCards(record.hand.substr(2, 2));
            } catch (const std::exception&) {
                // A card text that getIndexByCards rejects drops this record only.
                continue;
            }
            cards &= ~blocked;
            // A blocked card has lost its bit, and a card named twice has only one, so both fail
            // this count.
            if (std::bitset<64>(cards).count() == 2)
                masks.push_back(cards);
        }
    }
}

} // namespace EquitySelection
