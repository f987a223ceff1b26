// Preflop equity, class by class.
//
// Without dead cards a pair of class tokens is one lookup in the class-pair table. A single combination
// against a class needs no boards either: renaming suits maps a class onto itself and any of its
// combinations onto any other, so each combination of class a holds exactly 1/|a| of the table entry.
// Only combination against combination is enumerated.
//
// With one dead card d and class tokens only, the boards without d are all boards minus those holding d:
// the all-board part comes from the table (less the share of the combinations holding d, again 1/|a| each),
// and only the 249,900 boards holding d are enumerated (a tenth of the boards without it).
// Everything else enumerates the boards without the dead cards. Enumerations play one board per
// suit-renaming class that the ranges and dead cards allow.

#include "boards.h"
#include "cancel.h"
#include "cards_internal.h"
#include "class_pair_table.h"
#include "equity_internal.h"
#include "hand_class.h"
#include "range_text.h"
#include "showdown_enumeration.h"
#include "suit_symmetry.h"

#include <algorithm>

namespace tallyforge {

namespace {

struct PreflopToken
{
    enum class Kind { Nothing, Class, Combination } kind = Kind::Nothing;
    int handClass = -1;
    int hand = -1; // Combination only
};

// Class tokens are checked here as the table needs them; a combination holding a dead card is no hand.
PreflopToken readToken(const std::string& token, BoardType dead)
{
    if (token.size() == 2 || token.size() == 3)
        return {PreflopToken::Kind::Class, classIndexOfToken(token), -1};
    if (token.size() != 4)
        return {}; // skipped, as in the range expansion
    std::vector<BoardType> hands;
    expandRangeToken(token, dead, hands);
    if (hands.empty())
        return {};
    const int hand = handNumberOfMask(hands.front());
    return {PreflopToken::Kind::Combination, handClassOfHand(hand), hand};
}

std::vector<PreflopToken> readTokens(const std::vector<std::string>& tokens, BoardType dead)
{
    std::vector<PreflopToken> read;
    read.reserve(tokens.size());
    for (const std::string& token : tokens)
        read.push_back(readToken(token, dead));
    return read;
}

// The table entry seen from class a.
ShowdownTally classPairTally(int a, int b)
{
    const ClassPairEntry& entry = classPairTable[classPairPosition(std::min(a, b), std::max(a, b))];
    ShowdownTally tally;
    tally.total = classPairComboCount(a, b) * kBoardsPerHandPair;
    tally.ties = entry.ties;
    const std::uint64_t other = tally.total - entry.wins - entry.ties;
    tally.wins1 = a <= b ? entry.wins : other;
    tally.wins2 = a <= b ? other : entry.wins;
    return tally;
}

ShowdownTally divided(ShowdownTally tally, std::uint64_t divisor)
{
    tally.total /= divisor;
    tally.wins1 /= divisor;
    tally.wins2 /= divisor;
    tally.ties /= divisor;
    return tally;
}

ShowdownTally scaled(ShowdownTally tally, std::uint64_t factor)
{
    tally.total *= factor;
    tally.wins1 *= factor;
    tally.wins2 *= factor;
    tally.ties *= factor;
    return tally;
}

// Unsigned counts: intermediate differences wrap, the final sums are exact.
ShowdownTally& subtract(ShowdownTally& from, const ShowdownTally& tally)
{
    from.total -= tally.total;
    from.wins1 -= tally.wins1;
    from.wins2 -= tally.wins2;
    from.ties -= tally.ties;
    return from;
}

ShowdownTally toTally(const HandTally& hand)
{
    ShowdownTally tally;
    tally.total = hand.total();
    tally.wins1 = hand.wins;
    tally.wins2 = hand.losses;
    tally.ties = hand.ties;
    return tally;
}

int comboCountOfClass(int handClass)
{
    return classComboCount(handClassAt(handClass));
}

// The hands of a token that hold no dead card.
std::vector<std::uint16_t> handsOfToken(const PreflopToken& token, BoardType dead)
{
    if (token.kind == PreflopToken::Kind::Combination)
        return {static_cast<std::uint16_t>(token.hand)};
    std::vector<std::uint16_t> hands;
    if (token.kind == PreflopToken::Kind::Class)
        for (std::uint16_t h : handsOfClass(token.handClass))
            if ((handCards(h).mask & dead) == 0)
                hands.push_back(h);
    return hands;
}

bool hasCombination(const std::vector<PreflopToken>& tokens)
{
    return std::any_of(tokens.begin(), tokens.end(),
                       [](const PreflopToken& t) { return t.kind == PreflopToken::Kind::Combination; });
}

// Enumerates the boards of `enumeration` between the tokens of both sides (only their combination tokens
// when asked) and adds, or subtracts, each side-1 token's share to its result (or the whole to results[0]).
void addEnumeratedTokens(const std::vector<PreflopToken>& tokens1, const std::vector<PreflopToken>& tokens2,
                         bool onlyCombinations, ShowdownEnumeration enumeration, BoardType dead, bool subtractResult,
                         bool splitByToken, std::vector<ShowdownTally>& results, volatile bool& stop)
{
    auto takes = [onlyCombinations](const PreflopToken& t) {
        return t.kind == PreflopToken::Kind::Combination || (!onlyCombinations && t.kind == PreflopToken::Kind::Class);
    };
    std::vector<std::uint16_t> fixedHands;
    bool any1 = false;
    bool any2 = false;
    for (const PreflopToken& t : tokens1) {
        if (!takes(t))
            continue;
        for (std::uint16_t h : handsOfToken(t, dead)) {
            ++enumeration.weights.weight1[h];
            any1 = true;
        }
        if (t.kind == PreflopToken::Kind::Combination)
            fixedHands.push_back(static_cast<std::uint16_t>(t.hand));
    }
    for (const PreflopToken& t : tokens2) {
        if (!takes(t))
            continue;
        for (std::uint16_t h : handsOfToken(t, dead)) {
            ++enumeration.weights.weight2[h];
            any2 = true;
        }
    }
    if (!any1 || !any2)
        return;
    if (!splitByToken) {
        enumeration.symmetries = findSuitSymmetries(enumeration.weights, {dead, enumeration.requireCard}, {});
        const ShowdownTally whole = enumerateShowdowns(enumeration, allBoards(), stop).tally;
        if (subtractResult)
            subtract(results[0], whole);
        else
            results[0] += whole;
        return;
    }
    // Per-token results need every token's hands mapped onto themselves by the renamings.
    enumeration.symmetries = findSuitSymmetries(enumeration.weights, {dead, enumeration.requireCard}, fixedHands);
    enumeration.countPerHand = true;
    const ShowdownEnumerationResult played = enumerateShowdowns(enumeration, allBoards(), stop);
    for (std::size_t i = 0; i < tokens1.size(); ++i) {
        if (!takes(tokens1[i]))
            continue;
        for (std::uint16_t h : handsOfToken(tokens1[i], dead)) {
            if (subtractResult)
                subtract(results[i], toTally(played.perHand[h]));
            else
                results[i] += toTally(played.perHand[h]);
        }
    }
}

// Token by token, or everything summed into one result.
std::vector<ShowdownTally> preflopShowdowns(const std::vector<std::string>& classes1,
                                            const std::vector<std::string>& classes2, BoardType dead, bool splitByToken,
                                            volatile bool& stop)
{
    const std::vector<PreflopToken> tokens1 = readTokens(classes1, dead);
    const std::vector<PreflopToken> tokens2 = readTokens(classes2, dead);
    std::vector<ShowdownTally> results(splitByToken ? tokens1.size() : 1);
    auto resultOf = [&](std::size_t token) -> ShowdownTally& { return results[splitByToken ? token : 0]; };
    using Kind = PreflopToken::Kind;
    if (dead == 0) {
        for (std::size_t i = 0; i < tokens1.size(); ++i) {
            const PreflopToken& t1 = tokens1[i];
            for (const PreflopToken& t2 : tokens2) {
                if (t1.kind == Kind::Nothing || t2.kind == Kind::Nothing)
                    continue;
                if (t1.kind == Kind::Class && t2.kind == Kind::Class)
                    resultOf(i) += classPairTally(t1.handClass, t2.handClass);
                else if (t1.kind == Kind::Class)
                    resultOf(i) += divided(classPairTally(t1.handClass, t2.handClass), comboCountOfClass(t2.handClass));
                else if (t2.kind == Kind::Class)
                    resultOf(i) += divided(classPairTally(t1.handClass, t2.handClass), comboCountOfClass(t1.handClass));
            }
        }
        if (hasCombination(tokens1) && hasCombination(tokens2))
            addEnumeratedTokens(tokens1, tokens2, true, ShowdownEnumeration{}, dead, false, splitByToken, results,
                                stop);
        return results;
    }

    if (cardCount(dead) == 1 && !hasCombination(tokens1) && !hasCombination(tokens2)) {
        for (std::size_t i = 0; i < tokens1.size(); ++i) {
            if (tokens1[i].kind != Kind::Class)
                continue;
            const int a = tokens1[i].handClass;
            const int withDeadA = static_cast<int>(handsOfClass(a).size() - handsOfToken(tokens1[i], dead).size());
            for (const PreflopToken& t2 : tokens2) {
                if (t2.kind != Kind::Class)
                    continue;
                const int b = t2.handClass;
                const int withDeadB = static_cast<int>(handsOfClass(b).size() - handsOfToken(t2, dead).size());
                const ShowdownTally all = classPairTally(a, b);
                ShowdownTally withoutDead = all;
                subtract(withoutDead, scaled(divided(all, comboCountOfClass(a)), withDeadA));
                subtract(withoutDead, scaled(divided(all, comboCountOfClass(b)), withDeadB));
                resultOf(i) += withoutDead;
            }
        }
        ShowdownEnumeration boardsWithDead;
        boardsWithDead.requireCard = dead;
        addEnumeratedTokens(tokens1, tokens2, false, boardsWithDead, dead, true, splitByToken, results, stop);
        return results;
    }

    ShowdownEnumeration boardsWithoutDead;
    boardsWithoutDead.avoidCards = dead;
    addEnumeratedTokens(tokens1, tokens2, false, boardsWithoutDead, dead, false, splitByToken, results, stop);
    return results;
}

} // namespace

std::vector<ShowdownTally> preflopShowdownsByToken(const std::vector<std::string>& classes1,
                                                   const std::vector<std::string>& classes2, BoardType dead,
                                                   volatile bool& stop)
{
    return preflopShowdowns(classes1, classes2, dead, true, stop);
}

} // namespace tallyforge

using namespace tallyforge;

EquityEvaluation<unsigned long long> getEquity(const std::string& range1, const std::string& range2,
                                               const std::string& deadCards, volatile bool& stop)
{
    allBoards(); // built once per process, before anything else
    const BoardType dead = parseDeadCards(deadCards);
    return toEvaluation(preflopShowdowns(splitRangeClasses(range1), splitRangeClasses(range2), dead, false, stop)[0]);
}
