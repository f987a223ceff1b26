/*
 * Turns summed counts or single records into the display texts of a table row. classRow and
 * combinationRow each divide by their own number of showdowns and hand fractions of one to
 * toPercentString, while the share of the range is taken from the combination count and the total
 * the caller passes in.
 */
#include "tabs/equitytable/model/EquityTableRows.h"

#include "common/Formatting.h"

#include "Range/CardOrder.h"

#include <utility>

namespace {

float toFloat(std::uint64_t count)
{
    return static_cast<float>(static_cast<double>(count));
}

// No combinations left means no rows; the guard keeps a share from becoming "nan %" all the same.
QString shareOfRange(std::uint32_t combinations, std::uint32_t totalCombinations)
{
    if (totalCombinations == 0)
        return toPercentString(0);
    // Both casts are needed: an integer division would give 0 for every share below the whole.
    return toPercentString(static_cast<float>(combinations) / static_cast<float>(totalCombinations));
}

} // namespace

QString classHandText(const DisplayedHand& key)
{
    char higher = key.first;
    char lower = key.second;
    // A suited key holds its lower rank first, so K, A with kind "S" is swapped here and reads
    // "AKs".
    if (isHigherValueThan(lower, higher))
        std::swap(higher, lower);
    QString text = QString(QChar(higher)) + QChar(lower);
    if (key.kind != "P")
        text += QString::fromStdString(key.kind).toLower();
    return text;
}

QString combinationHandText(const std::string& hand)
{
    // Only a strictly higher second card moves to the front, so a pair such as AdAs keeps its
    // order. A text of another length passes through unchanged.
    if (hand.size() == 4 && isHigherValueThan(hand[2], hand[0]))
        return QString::fromStdString(hand.substr(2, 2) + hand.substr(0, 2));
    return QString::fromStdString(hand);
}

EquityTableRow classRow(const DisplayedHand& key, const AggregatedCounts& counts, std::uint32_t totalCombinations)
{
    const float showdowns = toFloat(counts.wins + counts.splits + counts.losses);
    EquityTableRow row;
    row.hand = classHandText(key);
    row.wins = toPercentString(toFloat(counts.wins) / showdowns);
    row.splits = toPercentString(toFloat(counts.splits) / showdowns);
    row.losses = toPercentString(toFloat(counts.losses) / showdowns);
    // A split counts half: 45 wins, 10 splits and 45 losses give (45 + 5) / 100, an equity of 50
    // %.
    row.equity = toPercentString((toFloat(counts.wins) + toFloat(counts.splits) * 0.5f) / showdowns);
    row.combinations = counts.combinations;
    row.shareOfRange = shareOfRange(counts.combinations, totalCombinations);
    return row;
}

EquityTableRow combinationRow(const WinEvaluationByHand& record, std::uint32_t totalCombinations)
{
    const float total = toFloat(record.total);
    EquityTableRow row;
    row.hand = combinationHandText(record.hand);
    row.wins = toPercentString(toFloat(record.wins) / total);
    row.splits = toPercentString(toFloat(record.ties) / total);
    row.losses = toPercentString(toFloat(record.losses) / total);
    row.equity = toPercentString(equityOf(record));
    row.combinations = 1;
    row.shareOfRange = shareOfRange(1, totalCombinations);
    return row;
}
