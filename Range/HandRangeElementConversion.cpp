#include "Range/HandRangeElementConversion.h"

#include "Range/Element.h"
#include "Range/HandRange.h"
#include "Range/RangeAssert.h"
#include "Range/SuitSelection.h"

#include <cstring>

namespace {

constexpr char valuesLowToHigh[] = "23456789TJQKA";
constexpr char suitLetters[] = "dhsc";
constexpr char suitPairTexts[] = "dddhdsdchdhhhshcsdshsssccdchcscc";
constexpr BoardType oneSuit = 0x1FFF;
constexpr BoardType oneValueInEverySuit = 1ULL | 1ULL << 13 | 1ULL << 26 | 1ULL << 39;

// The pair combinations that contain a suit: d, h, s, c.
constexpr unsigned pairCombosWithSuit[4] = {0x000E, 0x00C2, 0x0844, 0x0888};

int suitIndex(char suit)
{
    const char* found = suit != '\0' ? std::strchr(suitLetters, suit) : nullptr;
    return found ? static_cast<int>(found - suitLetters) : -1;
}

unsigned suitRanks(BoardType cards, int suit)
{
    return static_cast<unsigned>((cards >> (13 * suit)) & oneSuit);
}

int highestBit(unsigned mask)
{
    return 31 - __builtin_clz(mask);
}

int lowestBit(unsigned mask)
{
    return __builtin_ctz(mask);
}

} // namespace

unsigned valueCharToMask(char value)
{
    const char* found = value != '\0' ? std::strchr(valuesLowToHigh, value) : nullptr;
    if (!found) {
        RANGE_ASSERT("Value char not between 2 and A." && false);
        return 0;
    }
    return 1u << (found - valuesLowToHigh);
}

unsigned possibleSuitPairs(unsigned suitClass)
{
    switch (suitClass) {
    case Range::suitClassOffsuit:
        return Range::offsuitSuitPairs;
    case Range::suitClassSuited:
        return Range::suitedSuitPairs;
    case Range::suitClassPair:
        return Range::pairSuitPairs;
    default:
        RANGE_ASSERT("Suit char not o or s." && false);
        return 0;
    }
}

unsigned suitClassFromChar(char suitClass)
{
    switch (suitClass) {
    case 'o':
        return Range::suitClassOffsuit;
    case 's':
        return Range::suitClassSuited;
    case 'p':
        return Range::suitClassPair;
    default:
        RANGE_ASSERT("suit class invalid." && false);
        return 0;
    }
}

unsigned suitPairTextToMask(const std::string& suitPair)
{
    const int first = suitPair.size() == 2 ? suitIndex(suitPair[0]) : -1;
    const int second = suitPair.size() == 2 ? suitIndex(suitPair[1]) : -1;
    if (first < 0 || second < 0) {
        RANGE_ASSERT("suits invalid." && false);
        return 0;
    }
    return 1u << (4 * first + second);
}

unsigned suitPairsOfText(const std::string& suitText)
{
    unsigned mask = 0;
    for (std::size_t i = 0; i < suitText.size(); i += 2)
        mask |= suitPairTextToMask(suitText.substr(i, 2));
    return mask;
}

std::string valueMaskToText(unsigned valueMask)
{
    std::string text;
    for (int value = 12; value >= 0; --value)
        if (valueMask & (1u << value))
            text += valuesLowToHigh[value];
    if (text.size() == 1)
        text += text;
    return text;
}

std::string suitMaskToText(unsigned suitPairs, bool listAlways)
{
    if (!listAlways) {
        if (suitPairs == Range::offsuitSuitPairs)
            return "o";
        if (suitPairs == Range::suitedSuitPairs)
            return "s";
        if (suitPairs == Range::pairSuitPairs)
            return std::string();
    }
    std::string text;
    for (int bit = 0; bit < 16; ++bit)
        if (suitPairs & (1u << bit))
            text.append(suitPairTexts + 2 * bit, 2);
    return text;
}

std::string selectionSuitText(unsigned selected, unsigned possible, unsigned suitClass)
{
    if (selected != 0) {
        if (suitClass == Range::suitClassOffsuit && selected == (possible & Range::offsuitSuitPairs))
            return "o";
        if (suitClass == Range::suitClassSuited && selected == (possible & Range::suitedSuitPairs))
            return "s";
        if (suitClass == Range::suitClassPair && selected == (possible & Range::pairSuitPairs))
            return std::string();
    }
    return suitMaskToText(selected, true);
}

std::pair<BoardType, BoardType> suitToBinaryMask(unsigned suitPairBit)
{
    if (suitPairBit == 0 || suitPairBit > 0xFFFF || (suitPairBit & (suitPairBit - 1)) != 0) {
        RANGE_ASSERT("Invalid value in suitToBinaryMask." && false);
        return {0, 0};
    }
    const int bit = lowestBit(suitPairBit);
    return {oneSuit << (13 * (bit / 4)), oneSuit << (13 * (bit % 4))};
}

std::pair<BoardType, BoardType> valuesToBinaryMasks(unsigned valueMask)
{
    valueMask &= 0x1FFF;
    if (valueMask == 0) {
        RANGE_ASSERT("value in valuesToBinaryMasks does not contain a value." && false);
        return {0, 0};
    }
    return {oneValueInEverySuit << highestBit(valueMask), oneValueInEverySuit << lowestBit(valueMask)};
}

void comboMasks(unsigned valueMask, unsigned selected, std::vector<BoardType>& combinations)
{
    if (selected == 0)
        return;
    const auto values = valuesToBinaryMasks(valueMask);
    for (unsigned rest = selected & 0xFFFF; rest != 0; rest &= rest - 1) {
        const auto suits = suitToBinaryMask(rest & (~rest + 1));
        combinations.push_back((values.first & suits.first) | (values.second & suits.second));
    }
}

unsigned cardMaskValues(BoardType cards)
{
    return suitRanks(cards, 0) | suitRanks(cards, 1) | suitRanks(cards, 2) | suitRanks(cards, 3);
}

unsigned comboSuitPair(BoardType combination)
{
    int present[4];
    int presentCount = 0;
    for (int suit = 0; suit < 4; ++suit)
        if (suitRanks(combination, suit) != 0)
            present[presentCount++] = suit;
    if (presentCount == 1)
        return 1u << (5 * present[0]);
    if (presentCount == 0) {
        RANGE_ASSERT("Invalid suits." && false);
        return 0;
    }
    const int x = present[0];
    const int y = present[1];
    if (suitRanks(combination, x) < suitRanks(combination, y))
        return 1u << (4 * y + x);
    return 1u << (4 * x + y);
}

unsigned comboSuitClass(BoardType combination)
{
    return __builtin_popcount(cardMaskValues(combination)) == 1 ? Range::suitClassPair : Range::suitClassOffsuit;
}

unsigned blockedSuitPairs(const Range::Element& element, BoardType card)
{
    const unsigned cardValues = cardMaskValues(card);
    if ((cardValues & element.valueMask) == 0)
        return 0;
    int suit = 0;
    while (suit < 3 && suitRanks(card, suit) == 0)
        ++suit;
    const unsigned selected = element.suitSelection.selectedSuitPairs;
    if (element.IsPair())
        return selected & pairCombosWithSuit[suit];
    if (cardValues & (1u << highestBit(element.valueMask)))
        return selected & (0x000Fu << (4 * suit));
    return selected & (0x1111u << suit);
}

std::vector<BoardType> cardTextToMasks(const std::string& cards, const Range::HandRange* range)
{
    std::vector<BoardType> masks;
    for (std::size_t i = 0; i < cards.size(); i += 2)
        masks.push_back(getIndexByCards(cards.substr(i, 2)));
    if (range) {
        const std::vector<BoardType> combinations = range->GetCombos();
        if (!combinations.empty()) {
            BoardType common = combinations.front();
            for (std::size_t i = 1; i < combinations.size() && common != 0; ++i)
                common &= combinations[i];
            for (int bit = 0; bit < 52; ++bit)
                if (common & (BoardType{1} << bit))
                    masks.push_back(BoardType{1} << bit);
        }
    }
    return masks;
}

BoardType cardTextToMask(const std::string& cards, const Range::HandRange* range)
{
    BoardType mask = 0;
    for (BoardType card : cardTextToMasks(cards, range))
        mask |= card;
    return mask;
}
