/*
 * Replaces each shortened form in corrected range text by the plain tokens it covers. A token is
 * sent to one expansion by the characters it holds, with wildcards tested before spans and spans
 * before "+" forms; a token with none of these is kept as it is. Expanded tokens collect in a side
 * list that goes behind the kept ones, so the order of the text changes and duplicates can remain.
 * The code relies on upper case values and on spans that start at their lower end.
 */
#include "Range/text/RangeTextExpansion.h"

#include "Range/CardOrder.h"
#include "Range/RangeAssert.h"

#include <boost/algorithm/string/join.hpp>
#include <boost/algorithm/string/split.hpp>

#include <cstring>
#include <unordered_set>
#include <vector>

namespace {

// Kept in rising order, because the next higher value is read as the following character.
constexpr char valuesLowToHigh[] = "23456789TJQKA";
constexpr char wildcardSuits[] = "dhcs";

bool isValue(char c)
{
    return c != '\0' && std::strchr(valuesLowToHigh, c) != nullptr;
}

// The next higher value; '\0' above the ace (and for anything that is not a value).
char nextHigherValue(char value)
{
    const char* found = isValue(value) ? std::strchr(valuesLowToHigh, value) : nullptr;
    // After the ace comes the terminating zero, which ends the loops that climb through the
    // values.
    return found && found[1] != '\0' ? found[1] : '\0';
}

// A fixed position becomes a string of one character, so the same four loops serve any mix of
// wildcards. "AhKx" gives 4 tokens and "XxXx" gives 52 * 52 = 2704, repeats included.
void expandWildcard(const std::string& token, std::vector<std::string>& added)
{
    if (token.size() != 4)
        return;
    const std::string firstValues = token[0] == 'X' ? valuesLowToHigh : std::string(1, token[0]);
    const std::string firstSuits = token[1] == 'x' ? wildcardSuits : std::string(1, token[1]);
    const std::string secondValues = token[2] == 'X' ? valuesLowToHigh : std::string(1, token[2]);
    const std::string secondSuits = token[3] == 'x' ? wildcardSuits : std::string(1, token[3]);
    for (char firstValue : firstValues)
        for (char firstSuit : firstSuits)
            for (char secondValue : secondValues)
                for (char secondSuit : secondSuits) {
                    std::string combination{firstValue, firstSuit, secondValue, secondSuit};
                    if (!isValue(firstValue) || !isValue(secondValue))
                        continue;
                    // A wildcard can put the higher card second: "KhXx" reaches the ace as "KhAd",
                    // which is turned into "AdKh". Equal values get their suits ordered by the
                    // same rule as in correction.
                    if (isHigherValueThan(secondValue, firstValue))
                        combination = combination.substr(2, 2) + combination.substr(0, 2);
                    else if (firstValue == secondValue && isHigherSuitThan(firstSuit, secondSuit))
                        std::swap(combination[1], combination[3]);
                    added.push_back(combination);
                }
}

// Pairs from the first to the last pair of "22-55", lower first.
void expandPairSpan(const std::string& token, std::vector<std::string>& added)
{
    if (token.size() != 5 || !isValue(token[0]) || !isValue(token[3]))
        return;
    // "22-55" gives 22, 33, 44 and 55. With the ends reversed the climb would miss its stop and
    // run on to the ace.
    for (char value = token[0]; value != '\0'; value = nextHigherValue(value)) {
        added.push_back(std::string(2, value));
        if (value == token[3])
            break;
    }
}

// Classes of "A2s-A5s": the second value raised step by step up to the last class.
void expandClassSpan(const std::string& token, std::vector<std::string>& added)
{
    // In "A2s-A5s" positions 1 and 5 hold the values that differ. The first value and the suffix
    // are taken from the first end alone, so both ends must agree on them.
    if (token.size() != 7 || !isValue(token[1]) || !isValue(token[5]))
        return;
    for (char value = token[1]; value != '\0'; value = nextHigherValue(value)) {
        added.push_back(std::string{token[0], value, token[2]});
        if (value == token[5])
            break;
    }
}

void expandPlus(const std::string& token, std::vector<std::string>& added)
{
    if (token.size() == 3) {
        // "TT+" gives TT, JJ, QQ, KK and AA.
        for (char value = token[0]; value != '\0'; value = nextHigherValue(value))
            added.push_back(std::string(2, value));
    } else if (token.size() == 4) {
        // Up to the class whose second value lies right below the first value.
        for (char value = token[1]; value != '\0' && value != token[0]; value = nextHigherValue(value))
            added.push_back(std::string{token[0], value, token[2]});
    }
}

} // namespace

std::string expandRangeString(const std::string& correctedText)
{
    if (correctedText.find("Group") != std::string::npos) {
        // The literal only carries the message; the condition is false whatever it says. If
        // execution goes on, the whole text expands to nothing.
        RANGE_ASSERT("str is corrupted with a group." && false);
        return std::string();
    }
    if (correctedText.empty())
        return std::string();

    std::vector<std::string> tokens;
    boost::algorithm::split(tokens, correctedText, [](char c) { return c == ','; });
    std::vector<std::string> kept;
    std::vector<std::string> added;
    // A repeated wildcard, span or "+" form adds nothing new; skipping it keeps pasted text from growing
    // thousands of times over.
    std::unordered_set<std::string> expanded;
    for (const std::string& token : tokens) {
        const bool expands = token.find_first_of("xX-+") != std::string::npos;
        // The insertion fails for a form seen before. Plain tokens are not tracked, so their
        // repeats stay.
        if (expands && !expanded.insert(token).second)
            continue;
        if (token.find_first_of("xX") != std::string::npos)
            expandWildcard(token, added);
        else if (token.find('-') != std::string::npos)
            token.size() == 5 ? expandPairSpan(token, added) : expandClassSpan(token, added);
        else if (token.find('+') != std::string::npos)
            expandPlus(token, added);
        else
            kept.push_back(token);
    }
    kept.insert(kept.end(), added.begin(), added.end());
    return boost::algorithm::join(kept, ",");
}
