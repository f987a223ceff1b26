/*
 * Narrows win-evaluation records in two cuts and sums up what is left. applyFilters first drops
 * the records outside the equity band and sorts the rest best first, then cuts a band of indices
 * out of that order, so the percentiles refer to the records that passed the equity bounds and not
 * to all of them. What survives is summed by hand class, and with an empty board the combination
 * counts of those classes are replaced by a recount against the excluded cards.
 */
#include "tabs/equitytable/model/EquityTableFilter.h"

#include "Range/HandRange.h"
#include "Range/HandRangeElementConversion.h"
#include "Range/text/RangeTextManipulator.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace {

WinEvaluationsByHand keepEquityBand(const WinEvaluationsByHand& records, const EquityTableBounds& bounds)
{
    const float lower = static_cast<float>(bounds.equityLower / 100);
    // Bounds of 60 and 40 give 0.6 for both ends, so only an equity of exactly that float passes.
    const float upper = std::max(lower, static_cast<float>(bounds.equityUpper / 100));
    WinEvaluationsByHand kept;
    for (const WinEvaluationByHand& record : records) {
        const float equity = equityOf(record); // not a number at total 0, which fails both tests
        if (lower <= equity && equity <= upper)
            kept.push_back(record);
    }
    return kept;
}

// The first index whose records before it weigh at least `share` of all; the size when none does.
std::size_t firstIndexReaching(const std::vector<std::uint32_t>& weights, std::uint64_t total, float share)
{
    std::uint64_t before = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Weights 6, 4, 12 and a share of 0.4: the sums before the records are 0, 6 and 10 of 22,
        // and 10 / 22 = 0.45 is the first to reach it, so the index is 2. The caller rules out a
        // total of 0.
        if (static_cast<float>(before) / static_cast<float>(total) >= share)
            return i;
        before += weights[i];
    }
    return weights.size();
}

// The band [lower index, upper index) of the records sorted best first.
std::pair<std::size_t, std::size_t> percentileBand(const WinEvaluationsByHand& sorted, float lowerShare,
                                                   float upperShare, bool weighByCombinations, BoardType dead)
{
    const std::size_t n = sorted.size();
    if (weighByCombinations) {
        std::vector<std::uint32_t> weights;
        weights.reserve(n);
        std::uint64_t total = 0;
        for (const WinEvaluationByHand& record : sorted) {
            weights.push_back(combinationsOfHandText(record.hand, dead));
            total += weights.back();
        }
        // With no records, or with every combination blocked, the shares would be 0 / 0; the cut
        // then goes by record count.
        if (total > 0)
            return {firstIndexReaching(weights, total, lowerShare), firstIndexReaching(weights, total, upperShare)};
    }
    // The casts truncate: 10 records with shares 0.25 and 0.75 give the band [2, 7).
    return {static_cast<std::size_t>(static_cast<float>(n) * lowerShare),
            static_cast<std::size_t>(static_cast<float>(n) * upperShare)};
}

BoardType deadCardsOf(const std::string& dead)
{
    try {
        return cardTextToMask(dead);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

EquityTableSelection applyFilters(const WinEvaluationsByHand& records, const EquityTableBounds& bounds,
                                  const EquityTableInputs& inputs)
{
    EquityTableSelection selection;
    WinEvaluationsByHand kept = keepEquityBand(records, bounds);
    // Stable, so equal equities keep the library's order and every refresh shows the same table.
    std::stable_sort(kept.begin(), kept.end(), hasHigherEquity);

    const bool preflop = inputs.board.empty();
    const float lowerShare = static_cast<float>(bounds.percentileLower / 100);
    const float upperShare = static_cast<float>(bounds.percentileUpper / 100);
    auto [lowerIndex, upperIndex] = percentileBand(kept, lowerShare, upperShare, preflop, deadCardsOf(inputs.dead));
    // Crossed percentiles end in an empty band: indices 5 and 3 become 5 and 5. Both are also
    // capped at the size, so the iterators below never pass the end.
    upperIndex = std::min(std::max(upperIndex, lowerIndex), kept.size());
    lowerIndex = std::min(lowerIndex, upperIndex);
    selection.filtered.assign(kept.begin() + static_cast<std::ptrdiff_t>(lowerIndex),
                              kept.begin() + static_cast<std::ptrdiff_t>(upperIndex));

    selection.aggregated = aggregateHands(selection.filtered, selection.totalCombinations);
    selection.displayed = toDisplayedHands(selection.aggregated);
    // On a board the total stays the record count that aggregateHands wrote. Preflop one record
    // can stand for several combinations.
    if (preflop)
        selection.totalCombinations = recountPreflopCombinations(
            selection.filtered, selection.aggregated, preflopExcludedCards(inputs.dead, inputs.opponentRange));
    return selection;
}

std::uint32_t recountPreflopCombinations(const WinEvaluationsByHand& filtered, AggregatedHands& aggregated,
                                         BoardType excludedCards)
{
    // The counts so far are numbers of records, so they must go before combinations are added.
    for (auto& entry : aggregated)
        entry.second.combinations = 0;
    std::uint32_t total = 0;
    for (const WinEvaluationByHand& record : filtered) {
        const std::uint32_t combinations = combinationsOfHandText(record.hand, excludedCards);
        aggregated[handClassOf(record.hand)].combinations += combinations;
        total += combinations;
    }
    return total;
}

BoardType preflopExcludedCards(const std::string& dead, const std::string& opponentRange)
{
    Range::HandRange opponent;
    try {
        HandRangeStringManipulator(&opponent).SetChecked(opponentRange);
    } catch (const std::exception&) {
        // Whatever a failed parse may have left in the range must not exclude cards.
        opponent.Clear();
    }
    return deadCardsOf(dead) | cardTextToMask("", &opponent);
}
