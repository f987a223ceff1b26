/*
 * Shortens a comma-separated list of plain tokens by sorting it and joining neighbouring values
 * into runs. The sort key puts the members of a run next to each other, highest first, and a
 * single pass then holds one run open as its first (highest) and last (lowest) token until a token
 * comes that does not continue it. Closed runs are appended with a trailing comma, and the final
 * comma is cut off at the end. Repeated tokens are not merged.
 */
#include "Range/text/RangeTextCompression.h"

#include "Range/PlayingCard.h"

#include <boost/algorithm/string/split.hpp>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

// Looks at the first two characters only; a combination such as "AhAd" does not match, because its
// second character is a suit.
bool isPairLike(const std::string& token)
{
    return token.size() >= 2 && token[0] == token[1];
}

bool isCombination(const std::string& token)
{
    // Four characters ending in "+" are a class form such as "A2s+", not two cards.
    return token.size() == 4 && token[3] != '+';
}

char suffixOf(const std::string& token)
{
    return token.size() >= 3 ? token[2] : '\0';
}

// The next lower value, or '\0' below the deuce.
char nextLowerValue(char value)
{
    // Indices rise as values fall, up to 12 for the deuce, so one index up is one value down.
    const int index = cardValueFromChar(value);
    return index >= 12 ? '\0' : cardValueToChar(index + 1);
}

// Pairs first, then two-character classes, suited classes, offsuit classes, single combinations;
// higher values first in each group.
std::tuple<int, int, int, int> compressionKey(const std::string& token)
{
    if (isPairLike(token))
        return {0, 0, cardValueFromChar(token[0]), 0};
    if (token.size() == 2)
        return {1, 0, cardValueFromChar(token[0]), cardValueFromChar(token[1])};
    if (isCombination(token))
        return {3, 0, cardValueFromChar(token[0]), cardValueFromChar(token[2])};
    return {2, suffixOf(token) == 's' ? 0 : 1, cardValueFromChar(token[0]), cardValueFromChar(token[1])};
}

class RunWriter
{
public:
    explicit RunWriter(std::string& text) : m_text(text) {}

    void WritePairRun(const std::string& first, const std::string& last)
    {
        if (first == last)
            m_text += first + ",";
        else if (first == "AA")
            m_text += last + "+,";
        else
            m_text += last + "-" + first + ",";
    }

    void WriteClassRun(const std::string& first, const std::string& last)
    {
        // AKs down to ATs starts right below the ace and becomes "ATs+"; A5s down to A2s becomes
        // "A2s-A5s".
        if (first == last)
            m_text += first + ",";
        else if (nextLowerValue(first[0]) == first[1])
            m_text += last + "+,";
        else
            m_text += last + "-" + first + ",";
    }

    void WriteRun(const std::string& first, const std::string& last)
    {
        if (isCombination(first))
            m_text += first + ",";
        else if (isPairLike(last))
            WritePairRun(first, last);
        else
            WriteClassRun(first, last);
    }

private:
    // The main loop appends to this same string directly, so both must write in token order.
    std::string& m_text;
};

} // namespace

std::string compressRangeString(const std::string& plainText)
{
    if (plainText.empty())
        return std::string();
    std::vector<std::string> tokens;
    boost::algorithm::split(tokens, plainText, [](char c) { return c == ','; });
    // Tokens too short to have two values cannot be compressed or compared; they carry no combination.
    tokens.erase(std::remove_if(tokens.begin(), tokens.end(), [](const std::string& t) { return t.size() < 2; }),
                 tokens.end());
    if (tokens.empty())
        return std::string();
    // The key holds no suits, so combinations of equal values compare equal and the stable sort
    // keeps them in input order.
    std::stable_sort(tokens.begin(), tokens.end(),
                     [](const std::string& a, const std::string& b) { return compressionKey(a) < compressionKey(b); });

    std::string text;
    RunWriter writer(text);
    std::string first = tokens.front();
    std::string last = first;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string& current = tokens[i];
        // Combinations sort last, so from here on each token is one and needs no run. The first of
        // them stays in "first" and is written after the loop, behind the others.
        if (isCombination(first)) {
            text += current + ",";
        } else if (isPairLike(last)) {
            if (isPairLike(current) && current[0] == nextLowerValue(last[0])) {
                last = current;
            } else {
                writer.WritePairRun(first, last);
                first = last = current;
            }
        } else {
            if (isPairLike(current))
                throw std::runtime_error("String has to be sorted to be processed.");
            // A4s continues A5s, while K4s, A3s and A4o do not.
            const bool continues = !isCombination(current) && current[0] == last[0] &&
                                   current[1] == nextLowerValue(last[1]) && suffixOf(current) == suffixOf(last);
            if (continues) {
                last = current;
            } else {
                writer.WriteClassRun(first, last);
                first = last = current;
            }
        }
    }
    writer.WriteRun(first, last);
    // At least one token was written and each write ends in a comma, so there is a character to
    // remove.
    text.pop_back();
    return text;
}
