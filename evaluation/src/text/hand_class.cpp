#include "text/hand_class.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tallyforge {

namespace {

int rankOfCharacter(char c)
{
    static constexpr char kRanks[] = "23456789TJQKA";
    for (int i = 0; i < 13; ++i)
        if (kRanks[i] == c)
            return i;
    throw std::runtime_error("Invalid card.");
}

struct ClassHands
{
    std::array<std::int16_t, kHandCount> classOfHand{};
    std::array<std::vector<std::uint16_t>, kHandClassCount> handsOfClass;
};

const ClassHands& classHands()
{
    static const ClassHands tables = [] {
        ClassHands t;
        for (int h = 0; h < kHandCount; ++h) {
            const int first = handCards(h).first;
            const int second = handCards(h).second;
            const int r1 = first % 13;
            const int r2 = second % 13;
            const HandClassKind kind = r1 == r2                    ? HandClassKind::Pair
                                       : first / 13 == second / 13 ? HandClassKind::Suited
                                                                   : HandClassKind::Offsuit;
            const int index = handClassIndex({std::max(r1, r2), std::min(r1, r2), kind});
            t.classOfHand[h] = static_cast<std::int16_t>(index);
            t.handsOfClass[index].push_back(static_cast<std::uint16_t>(h));
        }
        return t;
    }();
    return tables;
}

} // namespace

int handClassOfHand(int hand)
{
    return classHands().classOfHand[hand];
}

const std::vector<std::uint16_t>& handsOfClass(int classIndex)
{
    return classHands().handsOfClass[classIndex];
}

namespace {

constexpr int countComboPairs(int classA, int classB)
{
    const HandClass a = handClassAt(classA);
    const HandClass b = handClassAt(classB);
    const int p = classComboCount(a);
    const int q = classComboCount(b);
    const bool aPair = a.kind == HandClassKind::Pair;
    const bool bPair = b.kind == HandClassKind::Pair;
    const int shared = (a.highRank == b.highRank) + (a.highRank == b.lowRank) + (a.lowRank == b.highRank) +
                       (a.lowRank == b.lowRank);
    if (shared == 0)
        return p * q;
    if (aPair && bPair)
        return 6; // the same pair: each combination leaves exactly one other
    if (aPair || bPair)
        return p * q / 2;
    if (a.highRank == b.highRank && a.lowRank == b.lowRank) {
        if (a.kind == HandClassKind::Offsuit && b.kind == HandClassKind::Offsuit)
            return p * q * 7 / 12;
        if (a.kind == b.kind)
            return p * q * 3 / 4;
        return p * q / 2;
    }
    return p * q * 3 / 4;
}

// Read for every pair of tokens of a request: computed at compile time, not per call.
struct ComboPairCounts
{
    std::array<std::uint16_t, kHandClassCount * kHandClassCount> value{};
};

constexpr ComboPairCounts buildComboPairCounts()
{
    ComboPairCounts counts;
    for (int a = 0; a < kHandClassCount; ++a)
        for (int b = 0; b < kHandClassCount; ++b)
            counts.value[static_cast<std::size_t>(a * kHandClassCount + b)] =
                static_cast<std::uint16_t>(countComboPairs(a, b));
    return counts;
}

constexpr ComboPairCounts kComboPairCounts = buildComboPairCounts();

// The hands of a class holding `card`: none without its rank, else one of a suited class, three of a pair or an
// offsuit class.
int handsHolding(int classIndex, int card)
{
    const HandClass c = handClassAt(classIndex);
    const int rank = card % 13;
    if (rank != c.highRank && rank != c.lowRank)
        return 0;
    return c.kind == HandClassKind::Suited ? 1 : 3;
}

} // namespace

// Every hand of a class meets as many hands of another as any other hand of it (renaming suits maps the classes
// onto themselves and a hand onto any other of its class), so the pairs holding the card are those of its hands
// holding it, each with its share of the pairs.
int classPairComboCountWithout(int classA, int classB, int card)
{
    const int pairs = classPairComboCount(classA, classB);
    const int sizeA = classComboCount(handClassAt(classA));
    const int sizeB = classComboCount(handClassAt(classB));
    return pairs - handsHolding(classA, card) * (pairs / sizeA) - handsHolding(classB, card) * (pairs / sizeB);
}

int classPairComboCount(int classA, int classB)
{
    return kComboPairCounts.value[static_cast<std::size_t>(classA * kHandClassCount + classB)];
}

int classIndexOfToken(const std::string& token)
{
    if (token.size() != 2 && token.size() != 3)
        throw std::runtime_error("Invalid card.");
    const int first = rankOfCharacter(token[0]);
    const int second = rankOfCharacter(token[1]);
    if (first == second)
        return handClassIndex({first, first, HandClassKind::Pair});
    const bool suited = token.size() == 3 && (token[2] == 's' || token[2] == 'S');
    return handClassIndex(
        {std::max(first, second), std::min(first, second), suited ? HandClassKind::Suited : HandClassKind::Offsuit});
}

} // namespace tallyforge
