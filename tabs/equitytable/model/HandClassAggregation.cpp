/*
 * Maps hand texts to class keys and sums evaluation records under them. handClassOf reduces a
 * combination or a class token to its key, aggregateHands adds each record to the entry of that
 * key, and toDisplayedHands turns the sums into one equity per class.
 */
#include "tabs/equitytable/model/HandClassAggregation.h"

#include "Range/CardOrder.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Counts reach a float through double, the one conversion every equity of the tabs uses.
float toFloat(std::uint64_t count)
{
    return static_cast<float>(static_cast<double>(count));
}

DisplayedHand keyOf(char higher, char lower, bool suited)
{
    DisplayedHand key;
    if (higher == lower) {
        key.first = higher;
        key.second = lower;
        key.kind = "P";
    } else if (suited) {
        // The key's order compares ranks and not the kind, so the swapped ranks are what keeps AKs
        // (K, A) apart from AKo (A, K). In the same order both would be summed as one class.
        key.first = lower;
        key.second = higher;
        key.kind = "S";
    } else {
        key.first = higher;
        key.second = lower;
        key.kind = "O";
    }
    return key;
}

} // namespace

float equityOf(const WinEvaluationByHand& record)
{
    return (toFloat(record.wins) + toFloat(record.ties) * 0.5f) / toFloat(record.total);
}

DisplayedHand handClassOf(const std::string& handText)
{
    if (handText.size() == 4) {
        std::string hand = handText;
        // KdAs becomes AsKd, so both ways of writing a combination lead to one key.
        if (isHigherValueThan(hand[2], hand[0]))
            hand = hand.substr(2, 2) + hand.substr(0, 2);
        return keyOf(hand[0], hand[2], hand[1] == hand[3]);
    }
    if (handText.size() == 2 || handText.size() == 3) {
        char higher = handText[0];
        char lower = handText[1];
        if (isHigherValueThan(lower, higher))
            std::swap(higher, lower);
        // Only a lower-case s makes a class suited; two different ranks without a suffix, such as
        // AK, count as offsuit.
        return keyOf(higher, lower, handText.size() == 3 && handText[2] == 's');
    }
    throw std::runtime_error("Invalid value description.");
}

AggregatedHands aggregateHands(const WinEvaluationsByHand& records, std::uint32_t& total)
{
    AggregatedHands aggregated;
    total = 0;
    for (const WinEvaluationByHand& record : records) {
        // A class met for the first time is created here with all counts at 0.
        AggregatedCounts& counts = aggregated[handClassOf(record.hand)];
        counts.wins += record.wins;
        counts.splits += record.ties;
        counts.losses += record.losses;
        ++counts.combinations;
        ++total;
    }
    return aggregated;
}

DisplayedHands toDisplayedHands(AggregatedHands aggregated)
{
    DisplayedHands displayed;
    for (const auto& [key, counts] : aggregated) {
        DisplayedHand hand = key;
        const float sum = toFloat(counts.wins + counts.splits + counts.losses);
        hand.equity = (toFloat(counts.wins) + toFloat(counts.splits) * 0.5f) / sum;
        // The map and the set share one order, so each key belongs at the end and the hint spares
        // the search.
        displayed.insert(displayed.end(), hand);
    }
    return displayed;
}

std::uint32_t combinationsOfHandText(const std::string& handText, BoardType excludedCards)
{
    std::vector<std::pair<BoardType, BoardType>> combinations;
    try {
        getCardsFromSingleHand(handText, combinations, excludedCards);
    } catch (const std::exception&) {
        return 0;
    }
    return static_cast<std::uint32_t>(combinations.size());
}

bool hasHigherEquity(const WinEvaluationByHand& a, const WinEvaluationByHand& b)
{
    // An equity that is not a number would break the strict ordering a sort relies on;
    // applyFilters removes such records before it sorts.
    return equityOf(a) > equityOf(b);
}
