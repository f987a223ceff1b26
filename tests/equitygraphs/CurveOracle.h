#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// The curves of the equity graph worked out slowly and obviously, for the tests: hand tokens read by walking all
// 1,326 two-card combinations, without the library's range code, and every combination drawn as a step of its own.
namespace CurveOracle {

inline std::string cardText(int card)
{
    return {"23456789TJQKA"[card % 13], "dhsc"[card / 13]};
}

inline bool sameCards(const std::string& a, const std::string& b)
{
    return a == b || a == b.substr(2, 2) + b.substr(0, 2);
}

// `token`: a class ("AA", "AKs", "AKo") or a four-character combination.
inline bool names(const std::string& token, const std::string& combination)
{
    if (token.size() == 4)
        return sameCards(token, combination);
    const char rank1 = combination[0];
    const char rank2 = combination[2];
    const bool ranksMatch = (rank1 == token[0] && rank2 == token[1]) || (rank1 == token[1] && rank2 == token[0]);
    if (!ranksMatch)
        return false;
    const bool suited = combination[1] == combination[3];
    if (token.size() == 3)
        return token[2] == 's' ? suited : !suited;
    return true;
}

inline bool holdsAnyCard(const std::string& combination, const std::string& cards)
{
    for (std::size_t i = 0; i + 1 < cards.size(); i += 2)
        if (combination.compare(0, 2, cards, i, 2) == 0 || combination.compare(2, 2, cards, i, 2) == 0)
            return true;
    return false;
}

// The combinations `token` names that hold none of `excluded`, as four-character texts.
inline std::vector<std::string> combinationsOf(const std::string& token, const std::string& excluded)
{
    std::vector<std::string> combinations;
    for (int first = 0; first < 52; ++first)
        for (int second = first + 1; second < 52; ++second) {
            const std::string combination = cardText(second) + cardText(first);
            if (names(token, combination) && !holdsAnyCard(combination, excluded))
                combinations.push_back(combination);
        }
    return combinations;
}

// The heights of a curve drawn combination by combination from (equity, hand number) for every combination, all of
// equal width, sorted by equity with equal ones in hand order. Cumulated, a combination shows the share of the whole
// equity held from the first combination of its hand to the right, as a hand is one step.
inline std::vector<double> curveHeights(std::vector<std::pair<double, int>> combinations, bool cumulate)
{
    std::stable_sort(combinations.begin(), combinations.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<double> heights;
    double whole = 0;
    for (const auto& combination : combinations)
        whole += combination.first;
    for (std::size_t i = 0; i < combinations.size(); ++i) {
        if (!cumulate) {
            heights.push_back(combinations[i].first);
            continue;
        }
        std::size_t handStart = i;
        while (handStart > 0 && combinations[handStart - 1].second == combinations[i].second)
            --handStart;
        double right = 0;
        for (std::size_t j = handStart; j < combinations.size(); ++j)
            right += combinations[j].first;
        heights.push_back(whole > 0 ? right / whole : 0);
    }
    return heights;
}

} // namespace CurveOracle
