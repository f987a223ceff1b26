/*
 * Orders card characters by value and by suit, and tests two card texts for a common card; each
 * lower-than test mirrors its higher-than test.
 */
#include "Range/CardOrder.h"

bool isHigherValueThan(char a, char b)
{
    // The smaller number from cardValueFromChar counts as the higher card, hence the less-than
    // sign.
    return cardValueFromChar(a) < cardValueFromChar(b);
}

bool isLowerValueThan(char a, char b)
{
    return cardValueFromChar(a) > cardValueFromChar(b);
}

bool isHigherSuitThan(char a, char b)
{
    if (a == b)
        return false;
    if (a == 'c')
        return true;
    if (b == 'c')
        return false;
    if (a == 's')
        return true;
    if (b == 's')
        return false;
    if (a == 'h')
        return true;
    if (b == 'h')
        return false;
    return a != 'x' && b == 'x';
}

bool isLowerSuitThan(char a, char b)
{
    return isHigherSuitThan(b, a);
}

bool sharesCard(const std::string& first, const std::string& second)
{
    // Steps of 2 compare whole cards only: "AhKd" and "QsAh" match on Ah.
    for (std::size_t i = 0; i < first.size(); i += 2)
        for (std::size_t j = 0; j < second.size(); j += 2)
            if (first.compare(i, 2, second, j, 2) == 0)
                return true;
    return false;
}

bool haveCommonCard(const std::string& first, const std::string& second)
{
    return sharesCard(first, second);
}
