#include "tabs/equitytable/model/EquityTableOrdering.h"

#include "Range/CardOrder.h"

namespace {

// A hand text taken apart: the ranks and suits of a combination, or the ranks and kind of a class.
struct HandParts
{
    bool valid = false;
    bool combination = false;
    char ranks[2] = {};
    char suits[2] = {}; // a class keeps its kind ('s', 'o', none) in suits[0]
};

bool isRank(char c)
{
    return QStringLiteral("AKQJT98765432").contains(QLatin1Char(c));
}

HandParts partsOf(const QString& text)
{
    HandParts parts;
    const QByteArray bytes = text.toLatin1();
    if (bytes.size() == 4) {
        parts.combination = true;
        parts.ranks[0] = bytes[0];
        parts.ranks[1] = bytes[2];
        parts.suits[0] = bytes[1];
        parts.suits[1] = bytes[3];
    } else if (bytes.size() == 2 || bytes.size() == 3) {
        parts.ranks[0] = bytes[0];
        parts.ranks[1] = bytes[1];
        parts.suits[0] = bytes.size() == 3 ? bytes[2] : '\0';
    } else {
        return parts;
    }
    parts.valid = isRank(parts.ranks[0]) && isRank(parts.ranks[1]);
    return parts;
}

} // namespace

float percentCellValue(const QString& text)
{
    return text.left(text.size() - 2).toFloat(); // toFloat gives 0 for no number
}

bool handTextLess(const QString& a, const QString& b)
{
    const HandParts left = partsOf(a);
    const HandParts right = partsOf(b);
    if (!left.valid || !right.valid)
        return false;
    for (int i = 0; i < 2; ++i) {
        if (left.ranks[i] != right.ranks[i])
            return isLowerValueThan(left.ranks[i], right.ranks[i]);
    }
    if (left.combination && right.combination) {
        for (int i = 0; i < 2; ++i) {
            if (isLowerSuitThan(left.suits[i], right.suits[i]))
                return true;
            if (isHigherSuitThan(left.suits[i], right.suits[i]))
                return false;
        }
        return false;
    }
    if (!left.combination && !right.combination)
        return left.suits[0] == 'o' && right.suits[0] == 's';
    return false;
}
