/*
 * Turns range text into two-card combinations. The text is cut at its commas, each token is
 * expanded by its length into one combination or a class of them, and those touching an excluded
 * card are dropped. The pair form of expandRangeToken does the work and the mask form joins its
 * two cards, so both give the same hands in the same order.
 */
#include "text/range_text.h"

#include "text/cards_internal.h"

#include <array>
#include <utility>

namespace tallyforge {

namespace {

constexpr std::array<char, 4> kSuitChars = {'d', 'h', 's', 'c'};

BoardType cardOf(char rank, char suit)
{
    return getIndexByCards(std::string{rank, suit});
}

enum class ClassKind { Pair, All, Suited, Offsuit };

// Without exclusions a pair gives 6 combinations, a suited class 4, an offsuit class 12 and All
// 16. The cards are built before the exclusion test, so an unknown rank character throws even when
// every card is excluded.
void expandClass(char first, char second, ClassKind kind, BoardType excluded, std::vector<CardPair>& out)
{
    for (std::size_t i = 0; i < kSuitChars.size(); ++i) {
        // A pair's first card takes the lower suit, so each of its six combinations comes once.
        for (std::size_t j = kind == ClassKind::Pair ? i + 1 : 0; j < kSuitChars.size(); ++j) {
            if ((kind == ClassKind::Suited && i != j) || (kind == ClassKind::Offsuit && i == j))
                continue;
            const BoardType firstCard = cardOf(first, kSuitChars[i]);
            const BoardType secondCard = cardOf(second, kSuitChars[j]);
            if (((firstCard | secondCard) & excluded) == 0)
                out.emplace_back(firstCard, secondCard);
        }
    }
}

} // namespace

std::vector<std::string> splitRangeTokens(const std::string& range)
{
    std::vector<std::string> tokens;
    if (range.empty())
        return tokens;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = range.find(',', start);
        // After a trailing comma, start equals the size, and substr then gives an empty last token
        // instead of throwing.
        tokens.push_back(range.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return tokens;
        start = comma + 1;
    }
}

void expandRangeToken(const std::string& token, BoardType excluded, std::vector<CardPair>& out)
{
    // Collected apart from the output, so a card that throws halfway leaves the caller's list as
    // it was.
    std::vector<CardPair> combinations;
    if (token.size() == 4) {
        const BoardType firstCard = getIndexByCards(token.substr(0, 2));
        const BoardType secondCard = getIndexByCards(token.substr(2, 2));
        // The same card twice, or a card that is out of play, cannot be dealt.
        if (firstCard != secondCard && ((firstCard | secondCard) & excluded) == 0)
            combinations.emplace_back(firstCard, secondCard);
    } else if (token.size() == 2 || token.size() == 3) {
        ClassKind kind = ClassKind::All;
        // Equal ranks are tested before the third character, so "AAs" is still the whole pair.
        if (token[0] == token[1])
            kind = ClassKind::Pair;
        else if (token.size() == 3)
            kind = token[2] == 's' || token[2] == 'S' ? ClassKind::Suited : ClassKind::Offsuit;
        expandClass(token[0], token[1], kind, excluded, combinations);
    }
    out.insert(out.end(), combinations.begin(), combinations.end());
}

void expandRangeToken(const std::string& token, BoardType excluded, std::vector<BoardType>& out)
{
    std::vector<CardPair> combinations;
    expandRangeToken(token, excluded, combinations);
    for (const CardPair& combination : combinations)
        out.push_back(combination.first | combination.second);
}

std::vector<std::string> splitRangeClasses(const std::string& range)
{
    std::vector<std::string> kept;
    std::vector<std::string> split;
    for (std::string& token : splitRangeTokens(range)) {
        // "AK,QQ" becomes "QQ", "AKo", "AKs": the results no longer stand in the order of the
        // text.
        if (token.size() == 2 && token[0] != token[1]) {
            split.push_back(token + "o");
            split.push_back(token + "s");
        } else {
            kept.push_back(std::move(token));
        }
    }
    kept.insert(kept.end(), split.begin(), split.end());
    return kept;
}

} // namespace tallyforge

using namespace tallyforge;

// Tokens that overlap are not merged: "AK,AKs" with nothing excluded gives 16 + 4 = 20 entries,
// the four suited hands twice.
std::vector<BoardType> getCardsInOne(const std::string& range, const BoardType& excluded)
{
    std::vector<BoardType> combinations;
    for (const std::string& token : splitRangeTokens(range))
        expandRangeToken(token, excluded, combinations);
    return combinations;
}

// The text is taken as one token and not cut at commas, so "AA,KK" has five characters and adds
// nothing.
void getCardsFromSingleHand(const std::string& hand, std::vector<std::pair<BoardType, BoardType>>& out,
                            const BoardType& excluded)
{
    expandRangeToken(hand, excluded, out);
}
