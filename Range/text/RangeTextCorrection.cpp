/*
 * Repairs typed range text in place and reports the tokens it cannot read. White space goes first,
 * then the text is split at commas and each token is sent by its length to one check. A changed
 * token is checked again in its new form, so a check may repair one thing and leave the rest to
 * the next pass. Forms that cover both suited and offsuit hands are replaced by two halves in a
 * side list, which joins the kept tokens without another check. If nothing but white space
 * changed, the typed order stays.
 */
#include "Range/text/RangeTextCorrection.h"

#include <boost/algorithm/string/join.hpp>
#include <boost/algorithm/string/split.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr char valueCharacters[] = "AKQJT98765432";

char upper(char c)
{
    // The cast keeps a negative char from reaching std::toupper, where it would be undefined
    // behaviour.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// A value letter in either case; the wildcard "X" is not a value here.
bool isValue(char c)
{
    // std::strchr also finds the terminating zero, so '\0' has to be ruled out first.
    return c != '\0' && std::strchr(valueCharacters, upper(c)) != nullptr;
}

bool isValueOrWildcard(char c)
{
    return isValue(c) || upper(c) == 'X';
}

bool isSuitOrWildcard(char c)
{
    return c != '\0' && std::strchr("dhscx", lower(c)) != nullptr;
}

bool isSuffix(char c)
{
    return c == 's' || c == 'o' || c == 'S' || c == 'O';
}

bool isWhiteSpace(char c)
{
    // A fixed set, so the result does not depend on the locale as std::isspace would.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A class written in any case: two values and, with three characters, a suffix.
bool isClassInAnyCase(const std::string& part)
{
    if (part.size() != 2 && part.size() != 3)
        return false;
    return isValue(part[0]) && isValue(part[1]) && (part.size() == 2 || isSuffix(part[2]));
}

// Values upper case, suffix lower case, higher value first.
std::string normalisedClass(std::string part)
{
    // Both characters must already be known as values. Case is raised before the comparison, so
    // "kaS" becomes "AKs".
    part[0] = upper(part[0]);
    part[1] = upper(part[1]);
    if (part.size() == 3)
        part[2] = lower(part[2]);
    if (isHigherValueThan(part[1], part[0]))
        std::swap(part[0], part[1]);
    return part;
}

// Valid keeps the token, Removed takes it out (perhaps with halves put in its place), and Changed
// asks for another check of the returned text.
enum class Verdict { Valid, Removed, Changed };

struct TokenCheck
{
    // The token beside it is read only when the verdict is Changed.
    Verdict verdict;
    std::string token;
};

// Repairs a span step by step, one Changed verdict at a time: "5as-a2S" first becomes "A5s-A2s",
// then "A2s-A5s", and the third pass finds it valid. The order of the tests matters, since those
// after the normal form compare characters directly and rely on upper case values with the higher
// one first.
TokenCheck checkSpan(const std::string& token, std::vector<std::string>& added)
{
    const std::size_t dash = token.find('-');
    if (dash == std::string::npos || token.find('-', dash + 1) != std::string::npos)
        return {Verdict::Removed, {}};
    const std::string first = token.substr(0, dash);
    const std::string last = token.substr(dash + 1);
    if (first.size() < 2 || first.size() > 3 || !isClassInAnyCase(first) || !isClassInAnyCase(last))
        return {Verdict::Removed, {}};
    const std::string normalFirst = normalisedClass(first);
    const std::string normalLast = normalisedClass(last);
    if (normalFirst != first || normalLast != last)
        return {Verdict::Changed, normalFirst + "-" + normalLast};
    // A span of one class shrinks to that class, "AKs-AKs" to "AKs", which the next pass checks as
    // a class.
    if (first == last)
        return {Verdict::Changed, first};
    // Both ends need the same length and suffix, so "A2-A5s" and "A2s-A5o" are refused.
    if (first.size() != last.size() || (first.size() == 3 && first[2] != last[2]))
        return {Verdict::Removed, {}};
    const bool firstIsPair = first[0] == first[1];
    const bool lastIsPair = last[0] == last[1];
    if (firstIsPair || lastIsPair) {
        // A pair can only run to another pair, and neither end may carry a suffix.
        if (!(firstIsPair && lastIsPair && first.size() == 2))
            return {Verdict::Removed, {}};
    } else if (first[0] != last[0]) {
        // A class run keeps its higher value fixed, so "A2s-K5s" names no run.
        return {Verdict::Removed, {}};
    }
    // The lower end must come first, because expansion climbs from the first end to the last. For
    // pairs the second character serves as well: "55-22" becomes "22-55".
    if (isHigherValueThan(first[1], last[1]))
        return {Verdict::Changed, last + "-" + first};
    if (first.size() == 2 && !firstIsPair) {
        // "A2-A5" becomes "A2s-A5s" and "A2o-A5o". Both ends are in normal form by now, so the
        // halves need no further check.
        added.push_back(first + "s-" + last + "s");
        added.push_back(first + "o-" + last + "o");
        return {Verdict::Removed, {}};
    }
    return {Verdict::Valid, token};
}

TokenCheck checkClassPlus(const std::string& token)
{
    // Equal values are refused because a pair has no suited or offsuit form; they are compared in
    // upper case so that "aAs+" is caught too.
    if (token[3] != '+' || !isValue(token[0]) || !isValue(token[1]) || upper(token[0]) == upper(token[1]) ||
        !isSuffix(token[2]))
        return {Verdict::Removed, {}};
    const std::string corrected = normalisedClass(token.substr(0, 3)) + "+";
    return {corrected == token ? Verdict::Valid : Verdict::Changed, corrected};
}

TokenCheck checkCombination(const std::string& token)
{
    if (!isValueOrWildcard(token[0]) || !isSuitOrWildcard(token[1]) || !isValueOrWildcard(token[2]) ||
        !isSuitOrWildcard(token[3]))
        return {Verdict::Removed, {}};
    // Case tells the wildcards apart from here on: "X" stands for a value and "x" for a suit.
    std::string corrected{upper(token[0]), lower(token[1]), upper(token[2]), lower(token[3])};
    // Puts the higher card first, "KhAd" becoming "AdKh". With equal values the suits are brought
    // into one order, so a pair typed either way round gives the same text.
    if (isHigherValueThan(corrected[2], corrected[0]))
        corrected = corrected.substr(2, 2) + corrected.substr(0, 2);
    else if (corrected[0] == corrected[2] && isHigherSuitThan(corrected[1], corrected[3]))
        std::swap(corrected[1], corrected[3]);
    return {corrected == token ? Verdict::Valid : Verdict::Changed, corrected};
}

TokenCheck checkPlus(const std::string& token, std::vector<std::string>& added)
{
    if (token[2] != '+' || !isValue(token[0]) || !isValue(token[1]))
        return {Verdict::Removed, {}};
    const std::string values = normalisedClass(token.substr(0, 2));
    // "77+" stays whole, while "qk+" is split into "KQs+" and "KQo+".
    if (values[0] != values[1]) {
        added.push_back(values + "s+");
        added.push_back(values + "o+");
        return {Verdict::Removed, {}};
    }
    const std::string corrected = values + "+";
    return {corrected == token ? Verdict::Valid : Verdict::Changed, corrected};
}

TokenCheck checkClass(const std::string& token)
{
    if (!isValue(token[0]) || !isValue(token[1]) || upper(token[0]) == upper(token[1]) || !isSuffix(token[2]))
        return {Verdict::Removed, {}};
    const std::string corrected = normalisedClass(token);
    return {corrected == token ? Verdict::Valid : Verdict::Changed, corrected};
}

TokenCheck checkTwoCharacters(const std::string& token)
{
    if (!isValue(token[0]) || !isValue(token[1]))
        return {Verdict::Removed, {}};
    // Unlike its span and "+" forms, a two-character class is not split: "ka" is kept as "AK".
    const std::string corrected = normalisedClass(token);
    return {corrected == token ? Verdict::Valid : Verdict::Changed, corrected};
}

TokenCheck checkToken(const std::string& token, std::vector<std::string>& added)
{
    const bool hasPlus = token.find('+') != std::string::npos;
    // The checks read fixed positions without testing the size, so each may only be called for the
    // lengths listed here. Lengths 5 and 7 fit "22-55" and "A2s-A5s"; a span of 6 has ends of
    // unequal length.
    switch (token.size()) {
    case 2:
        return checkTwoCharacters(token);
    case 3:
        return hasPlus ? checkPlus(token, added) : checkClass(token);
    case 4:
        return hasPlus ? checkClassPlus(token) : checkCombination(token);
    case 5:
    case 6:
    case 7:
        return checkSpan(token, added);
    default:
        return {Verdict::Removed, {}};
    }
}

int valueIndex(char value)
{
    return cardValueFromChar(value);
}

// Sort key of corrected text: pair-like tokens, two-character classes, other classes, combinations;
// higher values first in each group, suited before offsuit.
std::tuple<int, int, int, int> sortKey(const std::string& token)
{
    // Each token has passed a check or was built by one, so it has at least two characters. A span
    // is placed by its first, lower end.
    if (token[0] == token[1])
        return {0, valueIndex(token[0]), 0, 0};
    if (token.size() == 2)
        return {1, valueIndex(token[0]), valueIndex(token[1]), 0};
    if (token.size() == 4 && token[3] != '+')
        return {3, valueIndex(token[0]), valueIndex(token[2]), 0};
    return {2, valueIndex(token[0]), valueIndex(token[1]), token[2] == 's' ? 0 : 1};
}

// Foreign characters are looked for first, so "A2z-A5z" is reported as NotCards and not as
// BrokenSpan.
DroppedRangeToken::Reason reasonOfDrop(const std::string& token)
{
    const auto known = [](char c) {
        return isValueOrWildcard(c) || isSuitOrWildcard(c) || isSuffix(c) || c == '+' || c == '-';
    };
    if (!std::all_of(token.begin(), token.end(), known))
        return DroppedRangeToken::Reason::NotCards;
    if (token.find('-') != std::string::npos)
        return DroppedRangeToken::Reason::BrokenSpan;
    return DroppedRangeToken::Reason::NoHandForm;
}

} // namespace

std::vector<DroppedRangeToken> correctRangeStringReporting(std::string& text)
{
    std::vector<DroppedRangeToken> dropped;
    if (text.empty())
        return dropped;
    // White space inside a token goes too, so "A K s" is read as "AKs".
    text.erase(std::remove_if(text.begin(), text.end(), isWhiteSpace), text.end());

    std::vector<std::string> tokens;
    boost::algorithm::split(tokens, text, [](char c) { return c == ','; });
    std::vector<std::string> added;
    std::vector<std::string> kept;
    kept.reserve(tokens.size());
    bool changed = false;
    // A corrected token is examined again until it is valid or removed.
    for (std::string& token : tokens) {
        // Corrections overwrite the token, so a copy is kept for the report.
        const std::string typed = token;
        for (;;) {
            // A split and a refusal both give Removed; only the growth of the side list tells them
            // apart.
            const std::size_t addedBefore = added.size();
            TokenCheck check = checkToken(token, added);
            if (check.verdict == Verdict::Valid) {
                kept.push_back(std::move(token));
                break;
            }
            changed = true;
            if (check.verdict == Verdict::Removed) {
                // A token split into halves lives on in them.
                if (added.size() == addedBefore && !typed.empty())
                    dropped.push_back({typed, reasonOfDrop(typed)});
                break;
            }
            token = std::move(check.token);
        }
    }
    tokens = std::move(kept);
    tokens.insert(tokens.end(), added.begin(), added.end());
    if (!changed)
        return dropped;
    std::stable_sort(tokens.begin(), tokens.end(),
                     [](const std::string& a, const std::string& b) { return sortKey(a) < sortKey(b); });
    text = boost::algorithm::join(tokens, ",");
    return dropped;
}

void correctRangeString(std::string& text)
{
    correctRangeStringReporting(text);
}
